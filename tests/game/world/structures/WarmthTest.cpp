// Warm objects and the campfire: warming the player with a pause, the warmth and radius of each
// kind, and cooking what lies in the fire.
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "game/core/player/PlayerCtrl.h"
#include "game/inventory/DropItemMngr.h"
#include "game/inventory/DroppedItem.h"
#include "game/world/environment/WaterAndIce.h"
#include "game/world/structures/BuildItem.h"
#include "game/world/structures/BuildMngr.h"
#include "game/world/structures/Campfire.h"
#include "game/world/structures/WarmObject.h"
#include "support/ActionRun.h"
#include "support/Ground.h"

#include <gtest/gtest.h>

namespace vorrowdun {
namespace {

using engine::Vector3;
using testing::ActionRun;

constexpr Vector3 kFire{0.0f, 0.0f, 5.0f};

// A throw straight up from the middle of the fire, so that it lands in it again.
void DropInFire(int id) {
    engine::Random::ScriptFloats({0.0f, 150.0f, 0.0f});
    DropItemMngr::instance->DropItem(id, kFire + Vector3{0.0f, 0.5f, 0.0f});
}

TEST(Warmth, EachWarmObjectWarmsThePlayerAtMostOnceEveryFourSeconds) {
    ActionRun   a;
    PlayerCtrl& player   = a.Player();
    BuildItem&  campfire = a.Structure(46, kFire);
    BuildMngr::instance->OnTorchObject(90, {3.0f, 0.0f, 5.0f});
    WarmObject& fire  = *campfire.gameObject().GetComponent<WarmObject>();
    WarmObject& torch = *BuildMngr::instance->torchObjPool.front()->GetComponent<WarmObject>();
    EXPECT_EQ(fire.warmPower, 3.0f);
    EXPECT_EQ(fire.viewRadius, 1.0f);
    EXPECT_EQ(torch.warmPower, 1.5f);
    EXPECT_EQ(torch.viewRadius, 4.0f);

    player.heat       = 50.0f;
    const auto warmUp = [&](double seconds) {
        for (double t = 0.0; t < seconds; t += 0.25) {
            fire.CallPlayerHeatUp(); // as the view scan does, many times a pause
            torch.CallPlayerHeatUp();
            a.run.Frame(0.25);
        }
    };
    warmUp(0.25);
    EXPECT_FLOAT_EQ(player.heat, 54.5f) << "3 and 1.5";
    warmUp(3.5);
    EXPECT_FLOAT_EQ(player.heat, 54.5f) << "each pausing 4 s";
    warmUp(0.5);
    EXPECT_FLOAT_EQ(player.heat, 59.0f);
}

// A pool's frozen top lies at the ground; the campfire stands half a unit from its edge, the torch
// three units.
TEST(Warmth, WhereWaterFreezesWarmObjectsMeltTheFrozenPoolsWithinTheirReach) {
    constexpr int kWinter = 2;
    ActionRun     a(kWinter);
    WaterAndIce&  pool = *engine::FindWithTag("WATER")->GetComponent<WaterAndIce>();
    ASSERT_TRUE(pool.freeze);
    pool.maxHeat = 6.0f;
    const Vector3 edge =
        pool.transform().Position() + Vector3{pool.transform().LocalScale().x * 0.5f, 0.0f, 0.0f};
    BuildItem&  campfire = a.Structure(46, edge + Vector3{0.5f, 0.0f, 0.0f});
    WarmObject& fire     = *campfire.gameObject().GetComponent<WarmObject>();
    EXPECT_TRUE(fire.melting);
    a.run.Run(4.75);
    EXPECT_EQ(pool.curHeat, 0.0f) << "the first pass comes 5 s after the fire is lit";
    a.run.Run(0.5);
    EXPECT_EQ(pool.curHeat, 3.0f);
    a.run.Run(5.0);
    EXPECT_FALSE(pool.freeze);
    EXPECT_TRUE(a.run.Saw("pool thawed"));
    a.run.Run(5.0);
    EXPECT_FALSE(fire.melting) << "a pass that finds no ice ends the melting";

    // A torch lit beside water finds nothing to melt; the snow's end freezes the pools again and
    // the warm objects take up melting again.
    BuildMngr::instance->OffBuildObject(campfire.buildIndex);
    BuildMngr::instance->OnTorchObject(90, edge + Vector3{3.0f, 0.0f, 0.0f});
    WarmObject& torch = *BuildMngr::instance->torchObjPool.front()->GetComponent<WarmObject>();
    a.run.Run(5.25);
    EXPECT_FALSE(torch.melting) << "its pass found the pool water";
    pool.curHeat = 0.0f;
    pool.SetToIce();
    BuildMngr::instance->ReMeltWarmObject();
    EXPECT_TRUE(torch.melting);
    a.run.Run(5.25);
    EXPECT_EQ(pool.curHeat, 1.5f) << "a torch reaches 4 and gives 1.5";
}

TEST(Warmth, WhereWaterDoesNotFreezeNothingMelts) {
    ActionRun a;
    BuildMngr::instance->OnTorchObject(90, {3.0f, 0.0f, 5.0f});
    const WarmObject& torch = *BuildMngr::instance->torchObjPool.front()->GetComponent<WarmObject>();
    EXPECT_FALSE(torch.meltIce);
    EXPECT_FALSE(torch.melting);
    BuildMngr::instance->ReMeltWarmObject();
    EXPECT_FALSE(torch.melting);
}

TEST(Warmth, RawMeatInAnIdleFireIsCookedAtOnceAndTheFireGoesOnWhileAnythingLiesInIt) {
    ActionRun  a;
    BuildItem& campfire = a.Structure(46, kFire);
    Campfire&  fire     = *campfire.gameObject().GetComponentInChildren<Campfire>();
    a.Frames(2);
    EXPECT_EQ(fire.reloadTime, 0.5f) << "the campfire's speed";
    DropInFire(83);
    a.Frames(2);
    EXPECT_EQ(testing::GroundCount(83), 0);
    EXPECT_EQ(testing::GroundCount(84), 1) << "one cooked meat, thrown from where the raw lay";
    EXPECT_TRUE(a.run.Saw("cooked item 83"));
    EXPECT_EQ(ActionRun::EffectsShown(13), 1) << "smoke at the meat";
    a.Frames(160); // the cooked meat lands in the fire again: left as it is
    EXPECT_EQ(testing::GroundCount(84), 1);
    EXPECT_EQ(a.run.Count("cooked item"), 1);
    EXPECT_TRUE(fire.cooking) << "something still lies in the fire";

    for (auto& ground : DropItemMngr::instance->dropItemScriptPool)
        if (ground && ground->gameObject().ActiveSelf()) ground->gameObject().SetActive(false); // picked up
    a.Frames(70); // the pass that finds it gone, and its wait
    EXPECT_FALSE(fire.cooking) << "nothing left in the fire";
    DropInFire(85);
    a.Frames(2);
    EXPECT_EQ(testing::GroundCount(86), 1) << "a new pass at once";
}

} // namespace
} // namespace vorrowdun
