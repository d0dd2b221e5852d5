// A placed structure: its model, its HP and bar, the hit flash, falling, dismantling with its HP
// carried by the item, repair and healing, a door removed open, and the home tent going away.
#include "engine/anim/Animator.h"
#include "engine/nav/NavObstacle.h"
#include "engine/physics/Collider.h"
#include "engine/render/Renderer.h"
#include "engine/ui/RectTransform.h"
#include "game/core/player/HomeSystem.h"
#include "game/core/run/GameMngr.h"
#include "game/core/run/VDSystem.h"
#include "game/data/ItemDatabase.h"
#include "game/inventory/DropItemMngr.h"
#include "game/inventory/UIMngr.h"
#include "game/world/structures/BuildItem.h"
#include "game/world/structures/BuildMngr.h"
#include "support/ActionRun.h"
#include "support/Ground.h"

#include <gtest/gtest.h>

namespace vorrowdun {
namespace {

using engine::Vector3;
using testing::ActionRun;

constexpr Vector3 kAt{0.0f, 0.0f, 5.0f};

// A structure without a bar object counts as showing none, so this can be asked before the first
// hit.
bool BarShown(const BuildItem& s) {
    return s.hpBarObj && s.hpBarObj->ActiveSelf();
}

// The share of the maximum HP, from 0 to 1: a wall with 500 of 800 gives 0.625. The image is not
// checked for null, so the bar must exist by then.
float Fill(const BuildItem& s) {
    return s.hpBarImg->FillAmount();
}

// Each shows its own model as it was made, standing in its cell, once; a door's leaf swings on
// its hinge with the door's clip.
TEST(PlacedStructure, ItShowsItsModelAsMadeAndADoorsLeafSwingsWithItsClip) {
    ActionRun a;
    struct Row {
        int         id;
        const char* model;
    };
    const Row rows[] = {{60, "ItemOBJ/Wall_Wood"},
                        {54, "ItemOBJ/Door_Wood"},
                        {66, "ItemOBJ/ATower_Wood"},
                        {46, "ItemOBJ/Campfire"}};
    // Moved on by 2 before each placing, so the four stand at x = -2, 0, 2 and 4, each in a cell
    // of its own.
    float     x      = -4.0f;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.model);
        BuildItem& s = a.Structure(row.id, {x += 2.0f, 0.0f, 5.0f});
        // The whole model, or its body when it has parts that move.
        const auto isModel = [&](const engine::GameObject& o) {
            const std::string& mesh = o.GetComponent<engine::MeshFilter>()->Mesh();
            // The names must match in full: a moving part with a longer name after the # is not
            // taken for the model.
            return mesh == row.model || mesh == std::string(row.model) + "#";
        };
        // Fatal, because the next line dereferences it.
        ASSERT_TRUE(s.meshRender);
        engine::GameObject& model = s.meshRender->gameObject();
        EXPECT_TRUE(isModel(model));
        // No offset and no scaling between the structure and its model: the mesh is shown at the
        // size it was made.
        EXPECT_EQ(model.GetTransform().LocalPosition(), Vector3::Zero());
        EXPECT_EQ(model.GetTransform().LocalScale(), Vector3::One());
        int drawn = 0; // the model once: a tower's turning top adds no second one
        // Searches the whole structure and not just meshRender, so a second copy of the model
        // anywhere below it would make the count 2.
        for (const engine::Renderer* r : s.gameObject().GetComponentsInChildren<engine::Renderer>(true))
            drawn += isModel(r->gameObject()) ? 1 : 0;
        EXPECT_EQ(drawn, 1);
    }

    // Three units behind the row above, clear of the door already standing there.
    BuildItem&         door = a.Structure(54, {0.0f, 0.0f, 8.0f});
    engine::Transform* leaf = door.meshRender->transform().Find("Leaf");
    ASSERT_NE(leaf, nullptr);
    door.gameObject().GetComponent<engine::Animator>()->Play("Open");
    a.Frames(48); // 0.75 s: the clip of 0.5 s holds open
    EXPECT_NEAR(leaf->LocalEulerAngles().y, 95.0f, 1.0f);
}

TEST(PlacedStructure, HitsFlashShowTheBarAndAHitOfTheHpLeftBringsItDownWithOneWood) {
    ActionRun  a;
    BuildItem& wall   = a.Structure(60, kAt); // 800 HP
    // Taken before the first hit, as the flash swaps the material and the end of the flash is
    // judged against this one.
    const auto normal = wall.meshRender->GetMaterial();
    EXPECT_FALSE(BarShown(wall)) << "whole: no bar";
    EXPECT_TRUE(wall.Hurt(300.0f));
    EXPECT_EQ(wall.hp, 500.0f);
    ASSERT_TRUE(BarShown(wall));
    EXPECT_FLOAT_EQ(Fill(wall), 0.625f);
    // The gauge fills the bar over the wall, no more.
    const engine::Rect bar   = engine::RectTransform::Of(*wall.hpBarObj).LocalRect();
    const engine::Rect gauge = wall.hpBarImg->Rect().LocalRect();
    // Both corners are compared, so a gauge that is shifted or too large fails as well as one that
    // is too small.
    EXPECT_EQ(gauge.min, bar.min);
    EXPECT_EQ(gauge.max, bar.max);
    EXPECT_NE(wall.meshRender->GetMaterial(), normal) << "the flash";
    a.Frames(12); // 0.1875 s: the flash of 0.15 s is over
    EXPECT_EQ(wall.meshRender->GetMaterial(), normal);

    // Hurt answers false only for the hit that fells the structure: 800 - 300 leaves 500, and 500
    // more leaves nothing.
    EXPECT_FALSE(wall.Hurt(500.0f)) << "exactly the HP left fells it";
    EXPECT_FALSE(wall.gameObject().ActiveSelf());
    // Equality with a list of one also rules out that the wall itself or a second wood was
    // dropped.
    EXPECT_EQ(testing::ShownGroundIds(), std::vector<int>{5}) << "one wood, whatever it was built of";
    EXPECT_TRUE(a.run.Saw("structure item 60 fell"));
    // True although the wall is down, as this hit is not the one that felled it; the count below
    // shows that it drops no second wood.
    EXPECT_TRUE(wall.Hurt(50.0f)) << "a fallen structure takes no more";
    EXPECT_EQ(testing::GroundCount(5), 1);
    EXPECT_EQ(BuildMngr::instance->curElec, 0.0f);
}

TEST(PlacedStructure, TakenApartItGoesToTheGroundWithItsHpAndComesBackWithIt) {
    ActionRun  a;
    BuildItem& wall = a.Structure(60, kAt);
    wall.Hurt(300.0f);
    // Dismantling wears down keepHp, a counter apart from the HP: nine hits of 10 leave 10 of its
    // 100, and the tenth empties it. The HP stays at 500 throughout, which is what the item must
    // carry.
    for (int i = 0; i < 9; ++i) wall.KeepHpHurt(10);
    ASSERT_TRUE(wall.gameObject().ActiveSelf()) << "ten bare-handed hits";
    wall.KeepHpHurt(10);
    EXPECT_FALSE(wall.gameObject().ActiveSelf());
    EXPECT_TRUE(a.run.Saw("dismantled item 60"));
    const std::vector<Item> ground = testing::ShownGroundItems();
    ASSERT_EQ(ground.size(), 1u);
    EXPECT_EQ(ground[0].itemID, 60);
    EXPECT_EQ(ground[0].curHp, 500.0f);

    // The item from the ground is passed on with its curHp, so the wall returns with 500 HP and
    // not its full 800.
    BuildMngr::instance->OnBuildObject(ground[0], {2.0f, 0.0f, 5.0f});
    EXPECT_TRUE(wall.gameObject().ActiveSelf()) << "the hidden wall is reused";
    EXPECT_EQ(wall.hp, 500.0f);
    EXPECT_TRUE(BarShown(wall));
    EXPECT_FLOAT_EQ(Fill(wall), 0.625f);
    // The counter was at 0 when the wall was hidden. Left there, the reused wall would have no
    // hits left to take.
    EXPECT_EQ(wall.keepHp, 100.0f) << "a full counter whenever shown";
}

TEST(PlacedStructure, RepairAndHealingNeverLiftItAboveItsMaximum) {
    ActionRun  a;
    BuildItem& wall = a.Structure(60, kAt);
    // 800 - 80 = 720. A repair gives 120, as the second one below shows, which would make 840; the
    // maximum cuts it to 800.
    wall.Hurt(80.0f); // 90 %
    wall.RepairBuild();
    EXPECT_EQ(wall.hp, 800.0f);
    EXPECT_FALSE(BarShown(wall));
    EXPECT_EQ(a.run.Count("repaired item 60"), 1);
    wall.RepairBuild();
    EXPECT_EQ(a.run.Count("repaired item 60"), 1) << "a whole wall only makes the sound";

    wall.Hurt(400.0f);
    // From 400 to 520: 15 % of the maximum HP, not of the HP left.
    wall.RepairBuild();
    EXPECT_FLOAT_EQ(wall.hp, 520.0f);
    EXPECT_FLOAT_EQ(Fill(wall), 0.65f);
    EXPECT_TRUE(BarShown(wall));
    // Healing counts from the maximum as well: 10 % of 800 is 80, so 520 becomes 600. The 50 %
    // after it would reach 1000 and stops at 800.
    wall.HealPercent(0.1f);
    EXPECT_FLOAT_EQ(wall.hp, 600.0f);
    wall.HealPercent(0.5f);
    EXPECT_EQ(wall.hp, 800.0f);
    EXPECT_FALSE(BarShown(wall));
}

TEST(PlacedStructure, ADoorRemovedOpenComesBackClosed) {
    ActionRun         a;
    BuildItem&        door     = a.Structure(54, kAt);
    engine::Collider& collider = *door.gameObject().GetComponent<engine::Collider>();
    auto&             obstacle = *door.gameObject().GetComponent<engine::NavObstacle>();
    // The open state is set by hand, on the two parts that closing has to put back: the collider
    // that blocks and the obstacle for path finding.
    collider.SetTrigger(true); // opened with the door button
    obstacle.SetEnabled(false);
    BuildMngr::instance->OffBuildObject(door.buildIndex);
    a.Structure(54, kAt);
    // Makes sure the same door came out of the pool; with a new one, the two checks below would
    // look at the hidden door.
    EXPECT_TRUE(door.gameObject().ActiveSelf());
    EXPECT_FALSE(collider.Trigger());
    EXPECT_TRUE(obstacle.Enabled());
}

TEST(PlacedStructure, TheHomeTentTakenApartTakesTheHomeAndItsPooledSuccessorIsNoHome) {
    ActionRun   a;
    HomeSystem& home  = *VDSystem::Find()->homeSystem;
    BuildItem&  other = a.Structure(45, {-3.0f, 0.0f, 5.0f});
    BuildItem&  tent  = a.Structure(45, kAt);
    // Set after both tents stand, so that only this one is the home.
    home.FixHome(tent.gameObject());
    // The other tent goes first, while the home still stands: taking down a tent must not clear a
    // home that is a different object.
    for (int i = 0; i < 10; ++i) other.KeepHpHurt(10);
    ASSERT_FALSE(other.gameObject().ActiveSelf());
    EXPECT_EQ(a.run.Notices(9), 0) << "another tent is no home";
    EXPECT_EQ(home.homeOBJ.Get(), &tent.gameObject());

    for (int i = 0; i < 10; ++i) tent.KeepHpHurt(10);
    ASSERT_FALSE(tent.gameObject().ActiveSelf());
    EXPECT_EQ(a.run.Notices(9), 1);
    EXPECT_FALSE(home.homeOBJ);
    EXPECT_FALSE(home.homeFlag->ActiveSelf());

    BuildItem& again = a.Structure(45, {3.0f, 0.0f, 5.0f});
    // Both tents are hidden in the pool by now and either may be reused. Even the former home must
    // come back as an ordinary tent.
    EXPECT_TRUE(&again == &other || &again == &tent) << "a pooled tent";
    EXPECT_FALSE(home.homeOBJ) << "until it is set";
    // The index is read from the save data, so the save has to be written first; -1 stands for no
    // home.
    BuildMngr::instance->SaveAll();
    EXPECT_EQ(GameMngr::LevelSaveData().homeIndex, -1);
}

} // namespace
} // namespace vorrowdun
