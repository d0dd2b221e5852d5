// The player's actions: what a swing's hit does by tool and target, dismantling and repair,
// fertilising, hits that land too late, scooping, fishing, the build grid and placing.
#include "engine/core/Random.h"
#include "game/core/player/PlayerCtrl.h"
#include "game/inventory/DropItemMngr.h"
#include "game/inventory/Inventory.h"
#include "game/world/creatures/CreatureBase.h"
#include "game/world/environment/Lava.h"
#include "game/world/environment/WaterAndIce.h"
#include "game/world/naturals/NaturalMngr.h"
#include "game/world/naturals/NaturalObject.h"
#include "game/world/naturals/PlantScript.h"
#include "game/world/structures/BuildItem.h"
#include "game/world/structures/BuildMngr.h"
#include "support/ActionRun.h"
#include "support/Ground.h"

#include <gtest/gtest.h>

namespace vorrowdun {
namespace {

using engine::Vector3;
using testing::ActionRun;
using PS = PlayerCtrl::PlayerState;

constexpr Vector3 kAhead{0.0f, 0.0f, 2.0f};

// A swing by `state` with the hand as it is, hitting `target`.
void Swing(ActionRun& a, engine::GameObject& target, PS state) {
    a.Aim(target);
    a.Player().PS          = state;
    a.Player().actBtnTouch = true;
    a.Hit();
}

int Dropped(int id) {
    return testing::GroundCount(id);
}

TEST(PlayerActions, AnAxeHeldOnTheButtonChopsTheTreeInFront) {
    ActionRun      a;
    NaturalObject& tree = a.Natural(0, kAhead, 100.0f);
    a.Hold(32);
    a.run.Run(0.25); // the view scan aims at the tree
    ASSERT_EQ(a.Player().targetObj.Get(), &tree.gameObject());
    a.Press();
    a.Frames(32); // the swing clip's hit comes 0.35 s into it
    EXPECT_FLOAT_EQ(tree.hp, 40.0f) << "20 of Cube's own and the axe's 40";
    EXPECT_EQ(a.Bag().HandItem().curDur, 119.0f);
    a.Frames(40); // the clip goes round: the next hit fells the tree
    EXPECT_FALSE(tree.gameObject().ActiveSelf());
    EXPECT_EQ(Dropped(5), 4) << "the big tree's wood";
    a.Release();
}

TEST(PlayerActions, ASwingHitsInFullWithTheRightToolAndATenthOfItsPowerOtherwise) {
    enum class Target { Tree, Rock, Creature };
    // Cube hits with 20 of its own; the item's power is added, times 0.1 when it is the wrong tool.
    const struct {
        int    hand; // -1: bare hands
        PS     state;
        Target target;
        float  damage;
        float  durAfter; // of the hand item
    } rows[] = {
        {-1, PS::ActionSwing, Target::Tree, 20.0f, 0.0f},
        {32, PS::ActionSwing, Target::Tree, 60.0f, 119.0f},     // iron axe on a tree
        {32, PS::ActionSwing, Target::Rock, 24.0f, 119.0f},     // iron axe on a rock: 20 + 40 x 0.1
        {38, PS::ActionSwing, Target::Rock, 60.0f, 119.0f},     // iron pickaxe
        {26, PS::ActionSwing, Target::Creature, 50.0f, 119.0f}, // iron sword
        {26, PS::ActionSwing, Target::Tree, 23.0f, 119.0f},
        {18, PS::ActionSwing, Target::Creature, 20.3f, 30.0f}, // a gold chest hits weakly and keeps
        {44, PS::Repair, Target::Creature, 20.0f, 149.0f},     // the wrench hits without power
        {42, PS::ActionSwing, Target::Tree, 20.1f, 14.0f},     // a rod swung on land
        {5, PS::ActionSwing, Target::Rock, 20.1f, -1.0f},      // wood has no durability
    };
    ActionRun a;
    for (const auto& r : rows) {
        a.Hold(r.hand);
        float*              hp  = nullptr;
        engine::GameObject* obj = nullptr;
        if (r.target == Target::Creature) {
            CreatureBase& c = a.Creature(kAhead);
            hp              = &c.hp;
            obj             = &c.gameObject();
        } else {
            NaturalObject& n = a.Natural(r.target == Target::Rock ? 12 : 0, kAhead);
            hp               = &n.hp;
            obj              = &n.gameObject();
        }
        Swing(a, *obj, r.state);
        EXPECT_NEAR(1000.0f - *hp, r.damage, 1e-3f) << "hand " << r.hand;
        EXPECT_EQ(a.Bag().HandItem().curDur, r.durAfter) << "hand " << r.hand;
        obj->SetActive(false); // out of the next row's way
    }
}

TEST(PlayerActions, StructuresAreHurtByWeaponsTakenApartByToolsAndRepairedByTheWrench) {
    {
        ActionRun  a;
        BuildItem& wall = a.Structure(60, kAhead); // wood wall, 800 HP
        a.Hold(26);                                // iron sword: 20 + 30 x 0.1
        Swing(a, wall.gameObject(), PS::ActionSwing);
        EXPECT_FLOAT_EQ(wall.hp, 777.0f);
        EXPECT_EQ(a.Bag().HandItem().curDur, 119.0f);
        a.Hold(44);
        Swing(a, wall.gameObject(), PS::Repair);
        EXPECT_FLOAT_EQ(wall.hp, 800.0f) << "15 % of the maximum, never above it";
        EXPECT_EQ(a.Bag().HandItem().curDur, 149.0f);
    }
    // The take-apart counter of 100 by the tool in hand; the structure comes back as its item.
    const struct {
        int hand;
        int swings;
        int durLost;
    } rows[] = {{133, 4, 4}, {134, 2, 2}, {-1, 10, 0}, {32, 10, 0}};
    for (const auto& r : rows) {
        ActionRun  a;
        BuildItem& tent = a.Structure(45, kAhead);
        a.Hold(r.hand);
        const float dur = a.Bag().HandItem().curDur;
        for (int i = 0; i < r.swings; ++i) {
            EXPECT_TRUE(tent.gameObject().ActiveSelf()) << "hand " << r.hand << ", swing " << i;
            Swing(a, tent.gameObject(), PS::ActionSwing);
        }
        EXPECT_FALSE(tent.gameObject().ActiveSelf()) << "hand " << r.hand;
        EXPECT_EQ(testing::ShownGroundIds(), std::vector<int>{45});
        EXPECT_EQ(dur - a.Bag().HandItem().curDur, static_cast<float>(r.durLost));
    }
}

TEST(PlayerActions, DungFertilisesABarePlotAndGrowsASaplingAtOnce) {
    ActionRun      a;
    NaturalObject& plot = a.Natural(NaturalMngr::instance->baseFarmID, kAhead);
    a.Hold(108, 3);
    Swing(a, plot.gameObject(), PS::Farming);
    EXPECT_FALSE(plot.gameObject().ActiveSelf()) << "farm step 1 takes the bare plot's place";
    EXPECT_EQ(plot.hp, 1000.0f);
    ASSERT_EQ(NaturalMngr::instance->farmScriptPool.size(), 2u);
    EXPECT_EQ(NaturalMngr::instance->farmScriptPool[1]->naturalID, 44);
    EXPECT_EQ(NaturalMngr::instance->farmScriptPool[1]->transform().Position(), kAhead);
    EXPECT_EQ(a.Bag().HandItem().itemValue, 2);

    NaturalObject& tree = a.Natural(5, kAhead);
    Swing(a, tree.gameObject(), PS::Farming);
    EXPECT_FLOAT_EQ(tree.hp, 980.0f) << "any other tree is hit like with any other item";
    EXPECT_EQ(a.Bag().HandItem().itemValue, 2);

    BuildMngr::instance->OnPlantObject(1, {1.0f, 0.0f, 2.0f}, 0);
    PlantScript& sapling = *BuildMngr::instance->plantObjPool.front(); // the first of the pool
    Swing(a, sapling.gameObject(), PS::Farming);
    EXPECT_FALSE(sapling.gameObject().ActiveSelf());
    ASSERT_FALSE(NaturalMngr::instance->userCreatedTreePool.empty());
    EXPECT_EQ(NaturalMngr::instance->userCreatedTreePool.back()->naturalID, 1) << "the sapling's tree";
    EXPECT_EQ(a.Bag().HandItem().itemValue, 1);
}

TEST(PlayerActions, TorchesAndSaplingsGoBackToTheGroundAsItems) {
    ActionRun a;
    a.Hold(32);
    BuildMngr::instance->OnTorchObject(90, kAhead);
    engine::GameObject& torch = *BuildMngr::instance->torchObjPool.front();
    Swing(a, torch, PS::ActionSwing);
    EXPECT_FALSE(torch.ActiveSelf());
    EXPECT_EQ(Dropped(90), 1);
    BuildMngr::instance->OnPlantObject(3, kAhead, 0);
    PlantScript& sapling = *BuildMngr::instance->plantObjPool.front(); // the first of the pool
    Swing(a, sapling.gameObject(), PS::ActionSwing);
    EXPECT_FALSE(sapling.gameObject().ActiveSelf());
    EXPECT_EQ(Dropped(3), 1);
    EXPECT_EQ(a.Bag().HandItem().curDur, 120.0f) << "no wear on torches and saplings";
}

TEST(PlayerActions, AHitThatLandsLateDoesNothing) {
    {
        ActionRun      a;
        NaturalObject& tree = a.Natural(6, kAhead, 30.0f);
        a.Hold(32); // 60 fells it at once
        Swing(a, tree.gameObject(), PS::ActionSwing);
        ASSERT_FALSE(tree.gameObject().ActiveSelf());
        EXPECT_EQ(Dropped(5), 2) << "the small tree's wood";
        // The next swing's hit comes before the scan has let go of the hidden, pooled tree.
        Swing(a, tree.gameObject(), PS::ActionSwing);
        EXPECT_EQ(Dropped(5), 2) << "a felled tree drops nothing twice";
        EXPECT_EQ(a.Bag().HandItem().curDur, 119.0f) << "no wear on nothing";
    }
    {
        ActionRun     a;
        CreatureBase& wolf = a.Creature(kAhead, 40.0f);
        a.Hold(26);
        Swing(a, wolf.gameObject(), PS::ActionSwing);
        ASSERT_FALSE(wolf.isLive);
        // The killed creature lies there a while before it goes back to its pool.
        Swing(a, wolf.gameObject(), PS::ActionSwing);
        EXPECT_EQ(a.Bag().HandItem().curDur, 119.0f);
    }
    {
        // The button was released before the hit: nothing at all.
        ActionRun      a;
        NaturalObject& rock = a.Natural(12, kAhead);
        a.Hold(38);
        a.Aim(rock.gameObject());
        a.Player().PS          = PS::ActionSwing;
        a.Player().actBtnTouch = false;
        a.Player().Action();
        EXPECT_EQ(rock.hp, 1000.0f);
        EXPECT_EQ(a.Bag().HandItem().curDur, 120.0f);
    }
}

TEST(PlayerActions, ABowlScoopsWaterAndABucketLava) {
    // The pool lies under the build pivot, 1.5 in front of the player.
    constexpr Vector3 kPool{0.0f, 0.0f, 1.5f};
    {
        ActionRun    a;
        WaterAndIce& pond = a.Water(kPool, 5.0f);
        a.Hold(91, 2);
        a.Player().PS = PS::ScoopUp;
        a.Hit();
        EXPECT_FLOAT_EQ(pond.curAmount, 4.0f) << "a bottle holds 1";
        EXPECT_EQ(a.Bag().HandItem().itemValue, 1);
        EXPECT_EQ(a.Bag().Items[1].itemID, 92) << "a dirty water bottle";
    }
    {
        ActionRun    a;
        WaterAndIce& pond = a.Water(kPool, 1.5f);
        a.Hold(94);
        a.Player().PS = PS::ScoopUp;
        a.Hit();
        EXPECT_FLOAT_EQ(pond.curAmount, 1.5f) << "a bucket needs 2";
        EXPECT_EQ(a.Bag().HandItem().itemID, 94);
        pond.curAmount = 5.0f;
        pond.freeze    = true;
        a.Hit();
        EXPECT_FLOAT_EQ(pond.curAmount, 5.0f) << "ice is not scooped";
    }
    {
        ActionRun a;
        Lava&     lava = a.LavaPool(kPool, 20.0f);
        a.Hold(94);
        a.Player().PS = PS::ScoopUp;
        a.Hit();
        EXPECT_FLOAT_EQ(lava.curAmount, 18.0f);
        EXPECT_EQ(a.Bag().HandItem().itemID, 97) << "a lava bucket";
        a.run.Run(1.0 + 2 * 0.5);
        EXPECT_FLOAT_EQ(lava.curAmount, 20.0f) << "it fills again by itself";
        a.Hold(91);
        a.Player().PS = PS::ScoopUp;
        a.Hit();
        EXPECT_EQ(a.Bag().HandItem().itemID, -1) << "a bottle is lost in lava";
        EXPECT_FLOAT_EQ(lava.curAmount, 20.0f);
    }
}

TEST(PlayerActions, FishingCatchesOnlyDuringABite) {
    constexpr Vector3 kPool{0.0f, 0.0f, 1.5f};
    ActionRun         a;
    PlayerCtrl&       player = a.Player();
    a.Water(kPool, 30.0f);
    a.Hold(42);
    engine::Random::ScriptFloats({5.0f, 5.0f});
    ASSERT_TRUE(player.StartFishing());
    EXPECT_TRUE(player.fishing);
    EXPECT_TRUE(player.floatObj->ActiveSelf());
    EXPECT_FALSE(player.StartFishing()) << "one line at a time";
    a.run.Run(4.75);
    EXPECT_FALSE(player.fishingChance);
    a.run.Run(0.5);
    EXPECT_TRUE(player.fishingChance) << "the bite comes 5 s after the cast";
    engine::Random::ScriptInts({47});
    player.CheckFishing();
    EXPECT_EQ(Dropped(85), 1) << "47 of 100 on a plain rod: a raw fish";
    EXPECT_EQ(a.Bag().HandItem().curDur, 14.0f);
    EXPECT_FALSE(player.fishing);
    EXPECT_FALSE(player.floatObj->ActiveSelf());

    // Reeled in while waiting: nothing caught, no wear.
    ASSERT_TRUE(player.StartFishing());
    a.run.Run(2.0);
    player.CheckFishing();
    int fish = Dropped(85);
    for (const Item& slot : a.Bag().Items) fish += slot.itemID == 85 ? slot.itemValue : 0;
    EXPECT_EQ(fish, 1) << "only the first fish, picked up from the ground meanwhile";
    EXPECT_EQ(testing::ShownGroundItems().size(), static_cast<std::size_t>(Dropped(85)));
    EXPECT_EQ(a.Bag().HandItem().curDur, 14.0f);
    EXPECT_FALSE(player.IsRoutineRunning("Fishing"));

    player.transform().SetPosition({10.0f, 0.0f, 10.0f});
    EXPECT_FALSE(player.StartFishing()) << "no water below: no line";
}

TEST(PlayerActions, ACatchIsDrawnFromOneToAHundred) {
    const struct {
        int rod, draw, catchID;
    } rows[] = {
        {43, 3, 98}, {43, 4, 113}, {43, 13, 113}, {43, 14, 89}, {43, 23, 89}, {43, 24, 85}, {43, 100, 85},
        {42, 1, 98}, {42, 2, 113}, {42, 6, 113},  {42, 7, 89},  {42, 46, 89}, {42, 47, 85},
    };
    ActionRun a;
    for (const auto& r : rows) {
        a.Hold(r.rod);
        engine::Random::ScriptInts({r.draw});
        EXPECT_EQ(a.Player().RandomFishing(), r.catchID) << "rod " << r.rod << ", draw " << r.draw;
    }
}

TEST(PlayerActions, TheBuildGridSnapsToWholeCellsHalvesToEven) {
    ActionRun   a;
    PlayerCtrl& player = a.Player();
    a.Hold(45);
    ASSERT_TRUE(player.checkingArea);
    const struct {
        float   x, z;
        Vector3 cell;
    } rows[] = {
        {2.5f, 3.5f, {2.0f, 0.0f, 4.0f}},
        {-2.5f, -3.5f, {-2.0f, 0.0f, -4.0f}},
        {2.51f, 0.49f, {3.0f, 0.0f, 0.0f}},
    };
    for (const auto& r : rows) {
        player.buildPivotTr->SetPosition({r.x, 2.5f, r.z});
        a.Frames(8); // the grid follows every 0.1 s
        EXPECT_EQ(player.buildGridTr->Position(), r.cell) << r.x << ", " << r.z;
    }
    player.building = true;
    player.buildPivotTr->SetPosition({7.0f, 2.5f, 7.0f});
    a.Frames(8);
    EXPECT_EQ(player.buildGridTr->Position(), rows[2].cell) << "held while a structure is placed";
    a.Hold(26);
    EXPECT_FALSE(player.checkingArea);
    EXPECT_FALSE(player.buildGridObj->ActiveSelf());
}

TEST(PlayerActions, PlacingNeedsAFreeCellAndEnoughElectricity) {
    ActionRun   a;
    PlayerCtrl& player = a.Player();
    BuildMngr&  build  = *BuildMngr::instance;
    a.Hold(69); // silver attack tower: 30 of the 20 there are
    a.Frames(8);
    ASSERT_TRUE(player.ableBuild);
    EXPECT_FALSE(player.ConstructBuilding());
    EXPECT_EQ(a.Bag().HandItem().itemID, 69) << "refused, the item stays";
    EXPECT_TRUE(a.run.Saw("notice 25:"));

    a.Hold(120); // a generator adds 20
    ASSERT_TRUE(player.ConstructBuilding());
    EXPECT_EQ(build.maxElec, 40.0f);
    EXPECT_EQ(a.Bag().HandItem().itemID, -1) << "the slot of a structure that does not stack empties";

    a.Hold(69);
    a.Frames(8); // the grid's check sees the generator on its cell
    EXPECT_FALSE(player.ableBuild);
    EXPECT_FALSE(player.ConstructBuilding()) << "the cell is taken";
    EXPECT_FALSE(player.building);
    player.buildPivotTr->SetPosition({3.0f, 2.5f, 3.0f});
    a.Frames(40);
    ASSERT_TRUE(player.ConstructBuilding());
    EXPECT_EQ(build.curElec, 30.0f);

    a.Hold(60, 5); // walls stack: one goes, with an item of its own
    player.buildPivotTr->SetPosition({-3.0f, 2.5f, 3.0f});
    a.Frames(40);
    ASSERT_TRUE(player.ConstructBuilding());
    EXPECT_EQ(a.Bag().HandItem().itemValue, 4);
    EXPECT_EQ(build.buildScriptPool.back()->item.itemValue, 1);
}

TEST(PlayerActions, SeedsSaplingsFlowersAndTorchesArePlantedOnTheCell) {
    const struct {
        int  hand;
        bool naturalPlaced; // else a sapling or a torch
        int  id;            // the natural id, the sapling's tree or the torch
    } rows[] = {{126, true, 43}, {2, false, 2}, {101, true, 29}, {90, false, 90}};
    for (const auto& r : rows) {
        ActionRun   a;
        PlayerCtrl& player = a.Player();
        a.Hold(r.hand, 2);
        a.Frames(8);
        ASSERT_TRUE(player.ConstructBuilding()) << r.hand;
        EXPECT_EQ(a.Bag().HandItem().itemValue, 1) << r.hand;
        const Vector3 cell = player.buildGridTr->Position();
        if (r.naturalPlaced) {
            // A farm plot stands in the farm pool, a flower among the planted trees.
            const NaturalMngr::Pool& placed = r.id == NaturalMngr::instance->baseFarmID
                                                  ? NaturalMngr::instance->farmScriptPool
                                                  : NaturalMngr::instance->userCreatedTreePool;
            ASSERT_EQ(placed.size(), 1u) << r.hand;
            EXPECT_EQ(placed[0]->naturalID, r.id);
            EXPECT_EQ(placed[0]->transform().Position(), cell);
        } else if (r.id == 90) {
            ASSERT_TRUE(BuildMngr::instance->torchObjPool[0]->ActiveSelf());
            EXPECT_EQ(BuildMngr::instance->torchObjPool[0]->GetTransform().Position(), cell);
        } else {
            ASSERT_TRUE(BuildMngr::instance->plantObjPool[0]->gameObject().ActiveSelf());
            EXPECT_EQ(BuildMngr::instance->plantObjPool[0]->outputTreeID, r.id);
        }
    }
}

} // namespace
} // namespace vorrowdun
