// The anvil, repairing the hand tool paid or free after an ad with its cool-down, and the upgrade
// window, replacing a structure by its next level within the electricity budget.
#include "engine/audio/Speaker.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "game/core/run/VDSystem.h"
#include "game/data/ItemDatabase.h"
#include "game/inventory/AnvilWindow.h"
#include "game/inventory/Inventory.h"
#include "game/inventory/UIMngr.h"
#include "game/inventory/UpgradeWindow.h"
#include "game/meta/ads/RewardedAdScript.h"
#include "game/world/structures/BuildItem.h"
#include "game/world/structures/BuildMngr.h"
#include "support/BagRun.h"

#include <gtest/gtest.h>
#include <string>

namespace vorrowdun {
namespace {

using testing::BagRun;

// Item ids as the bag and the recipes use them. The expected log lines spell the ids out as
// numbers, so a changed id must be changed in those texts too.
constexpr int kWood = 5, kStone = 6, kIron = 9, kBone = 106;
constexpr int kWoodAxe = 30, kWoodSword = 24;

constexpr const char* kAnvil   = "Canvas/AnvilWindow";
constexpr const char* kUpgrade = "Canvas/UpgradeWindow";

// The recorder's count keeps running, so a test reads it before a press and compares the
// difference afterwards.
int Plays(const char* clip) {
    return engine::GetService<engine::AudioSystem>().Recorder()->Count(clip);
}

// An object that is not found reads as not shown, just like one that is inactive or sits under an
// inactive parent. The path must therefore match the hierarchy exactly for a false to mean hidden.
bool Shown(const std::string& path) {
    const engine::GameObject* obj = engine::Find(path);
    return obj && obj->ActiveInHierarchy();
}

std::string Under(const char* window, const char* child) {
    return std::string(window) + "/" + child;
}

// A run with an empty bag and `window` open beside structure `id`.
struct Beside {
    // Must stay the first member: members are initialised in declaration order, and the structure
    // is placed through b.a.
    BagRun     b;
    UIMngr&    ui;
    BuildItem* structure;

    // The structure is announced to the UI before the window opens, because the window works on
    // the structure the player stands beside. The window thus opens over an empty bag, and a test
    // that adds items afterwards has to call ResetWindow.
    Beside(int id, bool anvil) : ui(*UIMngr::instance), structure(&b.a.Structure(id, {0.0f, 0.0f, 2.0f})) {
        // Clears each slot so that the unit counts checked later start from zero.
        for (int k = 0; k < Inventory::kSlotCount; ++k) b.bag.DeleteItem(k);
        ui.ShowButtonAddAct(id, structure->gameObject());
        anvil ? ui.ShowAnvilWindow() : ui.ShowUpgradeWindow();
        b.a.Frames(2);
    }
    // The hand slot holds item `id` worn down to `dur`.
    void Hold(int id, float dur) {
        // Slot 0 is the hand slot, and the wear is written straight into the item that Put
        // returns.
        b.Put(0, id).curDur = dur;
        b.bag.SelectActionSlot(0);
        // The window was drawn in the constructor, before this item was in the hand. Ingredients
        // put into the bag before Hold are counted by the same redraw.
        ui.anvilWindow->ResetWindow();
    }
    [[nodiscard]] const Item& Hand() const { return b.bag.HandItem(); }
};

// The paid button needs both wear and the full recipe, the free one only wear. At 60 of 80 the axe
// shows 75.0 %; with 4 wood instead of 5 it loses the paid button but keeps the free one, and the
// unworn sword gets neither.
TEST(Anvil, ShowsTheWearAndRepairsForTheRecipeOnlyWhatIsWorn) {
    struct Row {
        const char* what;
        int         id;
        float       dur;
        int         wood; // held besides
        const char* percent;
        bool        repair, free;
    };
    const Row rows[] = {
        {"a wood axe at 60 of 80 with its 5 wood", kWoodAxe, 60.0f, 5, "75.0 %", true, true},
        {"the same axe without the wood", kWoodAxe, 60.0f, 4, "75.0 %", false, true},
        {"a wood sword like new", kWoodSword, 80.0f, 5, "100.0 %", false, false},
        {"a wood axe at 30 of 80", kWoodAxe, 30.0f, 5, "37.5 %", true, true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        // A new run for each row, so no wear, wood or cool-down carries over from the row before.
        Beside at(119, true);
        if (r.wood > 0) at.b.Put(10, kWood, r.wood);
        at.Hold(r.id, r.dur);
        AnvilWindow& anvil = *at.ui.anvilWindow;
        EXPECT_EQ(anvil.durPer->String(), r.percent);
        EXPECT_EQ(Shown(Under(kAnvil, "RepairButton")), r.repair);
        EXPECT_EQ(Shown(Under(kAnvil, "NotRepairButton")), !r.repair);
        EXPECT_EQ(Shown(Under(kAnvil, "FreeButton")), r.free);
        const int errors = Plays("Error");
        // Presses whichever of the two buttons the row expects; the grey one takes the press as
        // well and answers with the error sound.
        at.b.a.finger.Click(Under(kAnvil, r.repair ? "RepairButton" : "NotRepairButton"));
        if (r.repair) {
            // The full 80 and the item 30 in the log text belong to the wood axe, which is the
            // tool in each row that repairs. A repaired row with another tool would need its own
            // values here.
            EXPECT_FLOAT_EQ(at.Hand().curDur, 80.0f);
            EXPECT_EQ(at.b.Units(kWood), r.wood - 5);
            EXPECT_TRUE(at.b.a.run.Saw("repaired item 30 at the anvil"));
            EXPECT_EQ(anvil.durPer->String(), "100.0 %");
        } else {
            EXPECT_EQ(Plays("Error"), errors + 1);
            EXPECT_FLOAT_EQ(at.Hand().curDur, r.dur);
            EXPECT_EQ(at.b.Units(kWood), r.wood);
        }
    }
}

TEST(Anvil, AnIngredientGoneSinceTheWindowCountedIsNotPaidWith) {
    Beside at(119, true);
    at.b.Put(10, kWood, 5);
    at.Hold(kWoodAxe, 60.0f);
    ASSERT_TRUE(Shown(Under(kAnvil, "RepairButton")));
    // The 5 wood become 2 without a ResetWindow, so the window still holds its old count when the
    // repair is called.
    at.b.bag.DeleteItem(10);
    at.b.Put(10, kWood, 2);
    const int errors = Plays("Error");
    // The repair has to count the bag again itself: 2 wood do not cover the 5 it needs, so neither
    // the axe nor the wood may change.
    at.ui.anvilWindow->RepairObject();
    EXPECT_EQ(Plays("Error"), errors + 1);
    EXPECT_FLOAT_EQ(at.Hand().curDur, 60.0f);
    EXPECT_EQ(at.b.Units(kWood), 2);
}

// The free repair after an ad, the 120 s it then cools down (shown while the window is open), and
// an ad that fails.
TEST(Anvil, TheFreeRepairAfterAnAdThenItsCoolDown) {
    Beside at(119, true);
    // There is no wood in the bag, so a repaired axe can only come from the ad.
    at.Hold(kWoodAxe, 20.0f);
    ASSERT_TRUE(Shown(Under(kAnvil, "FreeButton")));
    EXPECT_FALSE(Shown(Under(kAnvil, "CoolTime")));
    at.b.a.finger.Click(Under(kAnvil, "FreeButton"));
    EXPECT_EQ(engine::Time::Scale(), 0.0f) << "the game waits for the ad";
    // The test plays the ad's part and reports the result itself; the repair, the running clock
    // and the start of the cool-down all follow from this one call.
    RewardedAdScript::instance->AdSuccess();
    EXPECT_EQ(engine::Time::Scale(), 1.0f);
    EXPECT_FLOAT_EQ(at.Hand().curDur, 80.0f);
    EXPECT_FALSE(at.ui.anvilFreeAble);

    at.b.a.run.Run(30.0);
    // The axe is worn again because a whole one would hide the free button anyway. This way the
    // cool-down is what hides it.
    at.Hold(kWoodAxe, 20.0f);
    EXPECT_TRUE(Shown(Under(kAnvil, "CoolTime")));
    EXPECT_FALSE(Shown(Under(kAnvil, "FreeButton")));
    // After 30 of the 120 seconds 90 are left, and the bar shows the remaining share, 90 / 120 =
    // 0.75.
    EXPECT_NEAR(std::stof(at.ui.anvilWindow->coolTimeText->String()), 90.0f, 1.0f);
    EXPECT_NEAR(at.ui.anvilWindow->coolTimeBar->FillAmount(), 0.75f, 0.01f);
    // Pressed anyway (the button's look may lag), it asks for no ad.
    at.ui.anvilWindow->ShowAd_Anvil();
    EXPECT_FALSE(RewardedAdScript::instance->cfPlay);

    // 30 + 91 = 121 seconds, just past the cool-down. The test does not call ResetWindow, so the
    // window has to redraw by itself.
    at.b.a.run.Run(91.0);
    EXPECT_TRUE(at.ui.anvilFreeAble);
    EXPECT_FALSE(Shown(Under(kAnvil, "CoolTime")));
    EXPECT_TRUE(Shown(Under(kAnvil, "FreeButton"))) << "the window is redrawn when the free repair is back";

    at.b.a.finger.Click(Under(kAnvil, "FreeButton"));
    // Notice 26 is the one a failed ad raises.
    const int notices = at.b.a.run.Notices(26);
    RewardedAdScript::instance->AdFailed();
    EXPECT_EQ(engine::Time::Scale(), 1.0f);
    EXPECT_EQ(at.b.a.run.Notices(26), notices + 1);
    EXPECT_FLOAT_EQ(at.Hand().curDur, 20.0f);
    // After the failure the button is hidden although the free repair is still available, so the
    // button and the flag are separate states.
    EXPECT_FALSE(Shown(Under(kAnvil, "FreeButton")));
    EXPECT_TRUE(at.ui.anvilFreeAble) << "a failed ad costs no cool-down";
}

// Upgrades: the next level stands where the old one stood, paid with its recipe, the budget
// changed by the difference; too little electricity changes nothing.
TEST(Upgrade, TheNextLevelReplacesTheStructureWithinTheBudget) {
    struct Row {
        const char*                      what;
        int                              id;
        // Exactly one recipe's worth, so a finished upgrade must leave zero of each ingredient.
        std::vector<std::pair<int, int>> held;
        float                            room; // free electricity before
        bool                             done;
        float                            loadChange, maxChange;
    };
    // The stone tower draws 5 more than the wood one: 5 to spare is just enough and 4 is refused.
    // The door needs no extra power, and the power tower raises the maximum by 30 without adding
    // load.
    const Row rows[] = {
        {"a wood tower to stone with 5 to spare",
         66,
         {{kBone, 2}, {kWood, 6}, {kStone, 10}},
         5.0f,
         true,
         5.0f,
         0.0f},
        {"a wood tower to stone with 4 to spare",
         66,
         {{kBone, 2}, {kWood, 6}, {kStone, 10}},
         4.0f,
         false,
         0.0f,
         0.0f},
        {"a wood door to stone", 54, {{kWood, 3}, {kStone, 4}}, 0.0f, true, 0.0f, 0.0f},
        {"a power tower to its next phase", 120, {{kIron, 8}, {kStone, 8}}, 0.0f, true, 0.0f, 30.0f},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        Beside     at(r.id, false);
        BuildMngr& build = *BuildMngr::instance;
        for (std::size_t i = 0; i < r.held.size(); ++i)
            at.b.Put(static_cast<int>(i) + 10, r.held[i].first, r.held[i].second);
        // The call takes a change, not a new value. With a load of 20 and a maximum of 50, a room
        // of 5 gives 20 + 5 - 50 = -25, which brings the maximum to 25.
        build.AddMaxElecPower(build.curElec + r.room - build.maxElec);
        at.ui.upgradeWindow->ResetWindow();
        // Holds for the row with too little power as well: the button follows the ingredients, and
        // the electricity is tested when it is pressed.
        ASSERT_TRUE(Shown(Under(kUpgrade, "UpgradeButton")));
        const float           load = build.curElec, max = build.maxElec;
        // Copied before the press, since the old structure is taken down by it.
        const engine::Vector3 where = at.structure->transform().Position();
        const int             power = at.b.a.run.Notices(25);
        at.b.a.finger.Click(Under(kUpgrade, "UpgradeButton"));
        EXPECT_FLOAT_EQ(build.curElec, load + r.loadChange);
        EXPECT_FLOAT_EQ(build.maxElec, max + r.maxChange);
        if (!r.done) {
            // Notice 25 reports too little electricity.
            EXPECT_EQ(at.b.a.run.Notices(25), power + 1);
            EXPECT_TRUE(at.structure->gameObject().ActiveSelf());
            EXPECT_EQ(at.b.Units(r.held[0].first), r.held[0].second) << "nothing paid";
            continue;
        }
        // The old object is only switched off, so it can still be read here through the pointer.
        EXPECT_FALSE(at.structure->gameObject().ActiveSelf());
        ASSERT_TRUE(at.ui.nearStructureGO);
        const BuildItem* next = at.ui.nearStructureGO->GetComponent<BuildItem>();
        // The next level has the following id, such as 66 to 67 or 120 to 121.
        EXPECT_EQ(next->item.itemID, r.id + 1);
        EXPECT_EQ(at.ui.nearStructureID, r.id + 1);
        EXPECT_EQ(next->transform().Position(), where);
        for (const auto& [id, count] : r.held) EXPECT_EQ(at.b.Units(id), 0) << id;
        EXPECT_EQ(at.b.a.run.Notices(6), 1);
        EXPECT_TRUE(
            at.b.a.run.Saw("upgraded item " + std::to_string(r.id) + " to " + std::to_string(r.id + 1)));
        EXPECT_EQ(at.ui.upgradeWindow->curSelecObjectID, r.id + 1) << "the window shows the new level";
    }
}

// The power test uses the row after the structure's own, even when the window shows a lock instead
// of a next level.
TEST(Upgrade, ALastLevelShowsTheLockAndStillTestsThePowerFirst) {
    Beside         at(65, false);
    BuildMngr&     build   = *BuildMngr::instance;
    UpgradeWindow& upgrade = *at.ui.upgradeWindow;
    EXPECT_EQ(upgrade.afterImage->Sprite(), upgrade.lockImage);
    EXPECT_TRUE(upgrade.lockText->Enabled());
    EXPECT_EQ(upgrade.lockText->String(), "To Be Updated...");
    EXPECT_FALSE(upgrade.toolTip->Enabled());
    EXPECT_TRUE(Shown(Under(kUpgrade, "NotUpgradeButton")));
    // Row 66 needs 5 units more than the wall.
    build.AddMaxElecPower(build.curElec + 4.0f - build.maxElec);
    // 4 free units are fewer than the 5 needed, so the press ends at the power notice.
    upgrade.UpgradeObject();
    EXPECT_EQ(at.b.a.run.Notices(25), 1);
    // Now 4 + 10 = 14 units are free. The power test passes, and the refusal that follows is the
    // error sound without a second notice.
    build.AddMaxElecPower(10.0f);
    const int errors = Plays("Error");
    upgrade.UpgradeObject();
    EXPECT_EQ(Plays("Error"), errors + 1);
    EXPECT_EQ(at.b.a.run.Notices(25), 1);
    EXPECT_TRUE(at.structure->gameObject().ActiveSelf());
}

// A structure that fell while its window stayed open, or whose pooled object was placed again
// elsewhere, is not taken down a second time: the budget stays right.
TEST(Upgrade, AStructureGoneSinceTheWindowOpenedIsRefused) {
    for (const bool placedAgain : {false, true}) {
        SCOPED_TRACE(placedAgain ? "placed again elsewhere" : "fallen");
        Beside     at(66, false);
        BuildMngr& build = *BuildMngr::instance;
        at.b.Put(10, kBone, 2);
        at.b.Put(11, kWood, 6);
        at.b.Put(12, kStone, 10);
        // Ample power and a full recipe leave the missing structure as the reason for the refusal.
        build.AddMaxElecPower(100.0f);
        at.ui.upgradeWindow->ResetWindow();
        ASSERT_TRUE(at.ui.upgradeWindow->crafting);
        // Taken down through the manager, which gives back its electricity; the open window still
        // points at the object.
        build.OffBuildObject(at.structure->buildIndex);
        if (placedAgain) {
            // The pool has to hand out the very same object, otherwise this case would not test a
            // pointer that is active again but stands for another structure.
            ASSERT_EQ(&at.b.a.Structure(66, {5.0f, 0.0f, 5.0f}), at.structure);
        }
        // Read after the fall and the new placement, so the difference measures the refused press
        // alone.
        const float load = build.curElec, max = build.maxElec;
        const int   errors = Plays("Error");
        at.ui.upgradeWindow->UpgradeObject();
        EXPECT_GE(Plays("Error"), errors + 1);
        EXPECT_FLOAT_EQ(build.curElec, load);
        EXPECT_FLOAT_EQ(build.maxElec, max);
        EXPECT_EQ(at.b.Units(kStone), 10) << "nothing paid";
        // The structure placed again must stay up, and the fallen one must stay down.
        EXPECT_EQ(at.structure->gameObject().ActiveSelf(), placedAgain);
        EXPECT_FALSE(at.b.a.run.Saw("upgraded item"));
    }
}

} // namespace
} // namespace vorrowdun
