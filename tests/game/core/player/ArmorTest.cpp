// The armour on the player: one chest and one pair of shoes shown at a time, and their bonus to
// the maximum HP and to the walking speed, on and off.
#include "game/core/player/ArmorSystem.h"
#include "game/core/player/PlayerCtrl.h"
#include "game/core/run/VDSystem.h"
#include "game/data/FindTagged.h"
#include "game/data/ItemDatabase.h"
#include "game/inventory/CharacterWindow.h"
#include "support/RunFixture.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>

namespace vorrowdun {
namespace {

using testing::RunFixture;

const Item& CatalogueItem(int id) {
    return *FindTagged<ItemDatabase>("ItemDatabase").ItemAt(id);
}

ArmorSystem& Armor() {
    return FindTagged<ArmorSystem>("ArmorSystem");
}

// The models shown, by name, in item order.
std::string Shown() {
    std::string shown;
    for (const auto& model : Armor().armorGroup)
        if (model && model->ActiveSelf()) shown += (shown.empty() ? "" : " ") + model->Name();
    return shown;
}

// Cube: 150 HP and speed 3 of its own; the chests add 50 to 300 HP, the shoes 0.5 to 3.
TEST(Armor, EachPieceShowsAloneOfItsKindAndGivesItsBonusWhileWorn) {
    RunFixture  run;
    PlayerCtrl& player = run.StartAwake();
    EXPECT_EQ(Armor().armorGroup.size(), 8u);
    const struct {
        const char*           step;
        std::function<void()> act;
        const char*           shown;
        float                 hpMax, hp, speed;
    } rows[] = {
        {"at start", [] {}, "", 150.0f, 150.0f, 3.0f},
        {"diamond chest on", [] { Armor().SetHideAmor(CatalogueItem(19), true); }, "Chest_Dia", 450.0f,
         150.0f, 3.0f},
        {"hp 400, chest off",
         [&] {
             player.hp = 400.0f;
             Armor().SetHideAmor(CatalogueItem(19), false);
         },
         "", 150.0f, 150.0f, 3.0f},
        {"iron shoes on", [] { Armor().SetHideAmor(CatalogueItem(20), true); }, "Shoes_Iron", 150.0f, 150.0f,
         3.5f},
        {"gold shoes on", [] { Armor().SetHideAmor(CatalogueItem(22), true); }, "Shoes_Gold", 150.0f, 150.0f,
         5.0f},
        {"iron chest on", [] { Armor().SetHideAmor(CatalogueItem(16), true); }, "Chest_Iron Shoes_Gold",
         200.0f, 150.0f, 5.0f},
        {"shoes break", [] { Armor().BreakAmor(1); }, "Chest_Iron", 200.0f, 150.0f, 3.0f},
        {"chest breaks", [] { Armor().BreakAmor(0); }, "", 150.0f, 150.0f, 3.0f},
        {"no chest to break", [] { Armor().BreakAmor(0); }, "", 150.0f, 150.0f, 3.0f},
        {"an apple is no armour", [] { Armor().SetHideAmor(CatalogueItem(87), true); }, "", 150.0f, 150.0f,
         3.0f},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.step);
        r.act();
        EXPECT_EQ(Shown(), r.shown);
        EXPECT_FLOAT_EQ(player.hp_Max, r.hpMax);
        EXPECT_FLOAT_EQ(player.hp, r.hp);
        EXPECT_FLOAT_EQ(player.speed_Cur, r.speed);
        EXPECT_FLOAT_EQ(player.speed, r.speed);
    }
}

TEST(Armor, ShoesPutOnWhilePoisonedSetTheNewSpeedAtOnceAndThePoisonsEndKeepsIt) {
    RunFixture  run;
    PlayerCtrl& player = run.StartAwake();
    player.AniSpeedDown(0.4f, 10.0f);
    EXPECT_FLOAT_EQ(player.speed, 1.2f);
    Armor().SetHideAmor(CatalogueItem(20), true);
    EXPECT_FLOAT_EQ(player.speed, 3.5f);
    run.Run(10.0);
    EXPECT_FALSE(player.takePoison);
    EXPECT_FLOAT_EQ(player.speed, 3.5f);
}

// The chest of a loaded run goes on after the player's start, so its HP is not cut; a hit wears
// it, and the hit that wears it out takes its bonus.
TEST(Armor, ALoadedRunWearsItsSavedChestUntilItBreaks) {
    RunFixture run;
    SaveData   slot = RunFixture::SavedRun(0);
    slot.hp         = 190.0f;
    slot.armorID    = {16, -1};
    slot.armorDur   = {2.0f, -1.0f};
    run.PutSlot(0, slot);
    run.Restart();
    run.StartRun(0, 0, true);
    PlayerCtrl& player = run.Player();
    EXPECT_EQ(Shown(), "Chest_Iron");
    EXPECT_FLOAT_EQ(player.hp_Max, 200.0f);
    EXPECT_FLOAT_EQ(player.hp, 190.0f);
    player.Hurt(10.0f, true);
    EXPECT_EQ(Shown(), "Chest_Iron");
    player.Hurt(10.0f, false);
    EXPECT_EQ(Shown(), "Chest_Iron") << "the dying damage wears nothing";
    player.Hurt(10.0f, true);
    EXPECT_EQ(Shown(), "");
    EXPECT_FLOAT_EQ(player.hp_Max, 150.0f);
    EXPECT_FLOAT_EQ(player.hp, 150.0f);
    EXPECT_EQ(VDSystem::Find()->characterWindow->Worn(0).itemID, -1);
}

} // namespace
} // namespace vorrowdun
