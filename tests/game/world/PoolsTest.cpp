// Water, ice and lava pools as the level maps hold them: scooping and the sinking surface, ice
// that melts and freezes with its layer, colliders and path obstacle, the saved state a loaded
// run restores, lava that fills again by itself and warms the player standing in it.
#include "engine/core/Engine.h"
#include "engine/core/World.h"
#include "engine/nav/NavWorld.h"
#include "engine/physics/Collider.h"
#include "game/core/feedback/EffectMngr.h"
#include "game/core/feedback/ObjectPool.h"
#include "game/core/player/PlayerCtrl.h"
#include "game/core/run/TimeMngr.h"
#include "game/world/environment/Lava.h"
#include "game/world/environment/LavaWarmObject.h"
#include "game/world/environment/WaterAndIce.h"
#include "support/RunFixture.h"

#include <gtest/gtest.h>

namespace vorrowdun {
namespace {

using testing::RunFixture;

// Level indexes, as StartRun, SavedRun and PutSlot take them.
constexpr int kForest = 0, kDesert = 1, kWinter = 2, kLava = 3;

// The tests pick pools by their place in this list. The pointers belong to the current run, so the
// list is asked for again once a run has been restarted.
std::vector<WaterAndIce*> WaterPools() {
    std::vector<WaterAndIce*> pools;
    for (engine::GameObject* obj : engine::FindAllWithTag("WATER"))
        pools.push_back(obj->GetComponent<WaterAndIce>());
    return pools;
}

// Needs a started level that has lava; the lookup is not checked.
Lava& FirstLava() {
    return *engine::FindWithTag("LAVA")->GetComponent<Lava>();
}

// Whether a creature may walk through the middle of the pool.
bool Walkable(const engine::Component& pool) {
    const engine::NavGrid&               grid = engine::GetService<engine::NavWorld>().Grid();
    // The pool's middle stands for the whole pool. A middle outside the grid has no cell and
    // counts as not walkable.
    const std::optional<engine::NavCell> cell = grid.CellAt(engine::Flat(pool.transform().Position()));
    return cell && grid.Walkable(*cell);
}

int HazesShown() {
    int n = 0;
    // Entry 19 of the effect list holds the hazes. Its places can be null, so that is tested
    // before the object is asked whether it is shown.
    for (const auto& haze : EffectMngr::instance->effectPoolList.at(19)->objectPool)
        n += haze && haze->ActiveSelf() ? 1 : 0;
    return n;
}

TEST(WaterPools, TheSurfaceSinksAsThePoolIsScoopedAndTheSmallMeshShowsNearTheBottom) {
    // A pool of 20 or less shows its small mesh from 4 left (surface -0.8), a larger one from 3 of
    // 30 (-0.9).
    const struct {
        int   level;
        float capacity;
        float left;
        bool  little;
    } rows[] = {{kDesert, 20.0f, 5.0f, false},
                {kDesert, 20.0f, 4.0f, true},
                {kForest, 30.0f, 4.0f, false},
                {kForest, 30.0f, 3.0f, true}};
    for (const auto& r : rows) {
        // A new run for each row, because the scoop below is worked out from a full pool.
        RunFixture run;
        run.StartRun(r.level, 0);
        WaterAndIce& pool = *WaterPools().at(0);
        ASSERT_EQ(pool.maxAmount, r.capacity);
        // Scooping the capacity less the rest leaves exactly the rest: 20 - 5 = 15 taken leaves 5.
        ASSERT_TRUE(pool.DownWaterAmount(r.capacity - r.left));
        EXPECT_EQ(pool.littleWaterMesh->Enabled(), r.little) << r.capacity << " with " << r.left << " left";
        EXPECT_EQ(pool.waterMesh->Enabled(), !r.little);
        // The surface lies at the filled share less one: 5 of 20 gives -0.75, still above the -0.8
        // where the small mesh takes over, and 4 of 30 gives about -0.87, still above -0.9.
        EXPECT_FLOAT_EQ(pool.waterTr->LocalPosition().y, r.left / r.capacity - 1.0f);
    }
}

TEST(WaterPools, ScoopingTheLastWaterEmptiesThePoolAndMoreThanIsLeftIsRefused) {
    RunFixture run;
    run.StartRun(kForest, 0);
    WaterAndIce& pool = *WaterPools().at(0); // 30
    EXPECT_FALSE(pool.DownWaterAmount(31.0f));
    EXPECT_EQ(pool.curAmount, 30.0f) << "a refused scoop takes nothing";
    // Leaves 2, so the next scoop of 3 is one too many while the scoop of exactly 2 is allowed.
    ASSERT_TRUE(pool.DownWaterAmount(28.0f));
    EXPECT_FALSE(pool.DownWaterAmount(3.0f));
    ASSERT_TRUE(pool.DownWaterAmount(2.0f));
    EXPECT_TRUE(pool.empty);
    EXPECT_EQ(pool.curAmount, 0.0f);
    // The share formula would end at -1.0; an empty pool is put lower than that.
    EXPECT_FLOAT_EQ(pool.waterTr->LocalPosition().y, -1.2f) << "an empty pool's surface lies at the bottom";
    EXPECT_TRUE(pool.littleWaterMesh->Enabled());
    EXPECT_FALSE(pool.DownWaterAmount(0.5f));
    pool.UpWaterAmount(45.0f);
    EXPECT_EQ(pool.curAmount, 30.0f) << "rain fills up to the capacity";
    EXPECT_FALSE(pool.empty);
    // Full again: 30 / 30 - 1 is 0.
    EXPECT_FLOAT_EQ(pool.waterTr->LocalPosition().y, 0.0f);
}

TEST(WaterPools, AWinterRunStartsFrozenAndPoolsStandInCreaturesWayOnlyAsWater) {
    RunFixture run;
    run.StartRun(kWinter, 0);
    ASSERT_EQ(WaterPools().size(), 2u);
    for (WaterAndIce* pool : WaterPools()) {
        EXPECT_TRUE(pool->freeze);
        EXPECT_EQ(pool->gameObject().Layer(), WaterAndIce::kIceLayer);
        EXPECT_EQ(pool->colliders.at(0)->Size().y, WaterAndIce::kIceHeight);
        EXPECT_TRUE(pool->iceMesh->Enabled());
        EXPECT_FALSE(pool->waterMesh->Enabled());
        EXPECT_TRUE(Walkable(*pool)) << "ice can be walked on";
        EXPECT_FALSE(pool->DownWaterAmount(1.0f)) << "ice is not scooped";
        // Written directly, since ice refuses scoops; 10 leaves room for the 1.5 so that the
        // capacity does not cut it.
        pool->curAmount = 10.0f;
        pool->UpWaterAmount(1.5f);
        EXPECT_EQ(pool->curAmount, 11.5f) << "snow still adds to it";
    }
    // The prefix matches both "pool froze" and "pool thawed".
    EXPECT_EQ(run.Count("pool "), 0) << "the state a run starts with is no change";
    EXPECT_EQ(
        WaterAndIce::Summary().dump(),
        R"([{"kind":"water","amount":11.5,"frozen":true},{"kind":"water","amount":11.5,"frozen":true}])")
        << "the pools as the weather saves them, with what snow added";

    WaterAndIce& pool = *WaterPools().at(0);
    // Sets amount and state together. Layer, collider height and path grid have to change with the
    // state, or creatures would be blocked by ice or walk over water.
    pool.ForceSetWater(20.0f, false);
    EXPECT_FALSE(Walkable(pool)) << "water stands in the way";
    EXPECT_EQ(pool.gameObject().Layer(), WaterAndIce::kWaterLayer);
    EXPECT_EQ(pool.colliders.at(0)->Size().y, WaterAndIce::kWaterHeight);
    pool.WaterFreeze();
    EXPECT_TRUE(Walkable(pool));
    // One report in all, so neither the frozen start nor the forced change to water wrote one.
    EXPECT_EQ(run.Count("pool froze"), 1);
    pool.WaterFreeze();
    EXPECT_EQ(run.Count("pool froze"), 1) << "a frozen pool freezes no further";
}

TEST(WaterPools, OnALevelWithoutFrostThePoolsAreWaterFromTheStart) {
    RunFixture run;
    run.StartRun(kForest, 0);
    for (WaterAndIce* water : WaterPools()) {
        EXPECT_FALSE(water->freeze);
        EXPECT_EQ(water->gameObject().Layer(), WaterAndIce::kWaterLayer);
        EXPECT_FALSE(Walkable(*water));
    }
}

TEST(WaterPools, IceMeltsOnTheHeatThatReachesItsMaximumAndKeepsItsWater) {
    RunFixture run;
    run.StartRun(kWinter, 0);
    WaterAndIce& pool = *WaterPools().at(0);
    // An amount that is neither empty nor full, so a thaw that reset the pool would show.
    pool.curAmount    = 17.0f;
    // Three warmings of 3 reach 9: the heat goes 3, 6, 9, and the pool melts on equality, without
    // having to pass the maximum.
    pool.maxHeat      = 9.0f;
    for (int step = 1; step <= 3; ++step) {
        EXPECT_TRUE(pool.freeze) << "step " << step;
        pool.DownWaterHeat(3.0f);
        // No frame runs between the warmings, so the earlier hazes are still shown and the count
        // equals the step.
        EXPECT_EQ(HazesShown(), step) << "a haze at every warming";
    }
    EXPECT_FALSE(pool.freeze) << "melted on the step that reached 9";
    // The heat stays at its maximum after the thaw; melting does not set it back.
    EXPECT_EQ(pool.curHeat, 9.0f);
    EXPECT_EQ(pool.curAmount, 17.0f);
    EXPECT_EQ(pool.gameObject().Layer(), WaterAndIce::kWaterLayer);
    EXPECT_FALSE(Walkable(pool));
    EXPECT_EQ(run.Count("pool thawed"), 1);
    pool.DownWaterHeat(3.0f);
    EXPECT_EQ(HazesShown(), 3) << "water takes no heat";
    EXPECT_TRUE(pool.DownWaterAmount(2.0f));
}

TEST(WaterPools, ALoadedRunRestoresEachPoolWithinItsBoundsWithoutReportingAChange) {
    RunFixture run;
    SaveData   record = RunFixture::SavedRun(kForest);
    // The save is outside input: amounts beyond a pool's bounds are held to them.
    record.waterList = {WaterData(-5.0f, false), WaterData(99.0f, true)};
    // The record goes into the slot before the restart, and the run is then started with true,
    // which loads it. The list has two entries because the level has two pools; a list of another
    // length would not be applied.
    run.PutSlot(kForest, record);
    run.Restart();
    run.StartRun(kForest, 0, true);
    const std::vector<WaterAndIce*> pools = WaterPools();
    ASSERT_EQ(pools.size(), 2u);
    // The saved -5 is raised to 0, and the pool then counts as empty, with its surface at the
    // empty depth.
    EXPECT_EQ(pools[0]->curAmount, 0.0f);
    EXPECT_TRUE(pools[0]->empty);
    EXPECT_FALSE(pools[0]->freeze);
    EXPECT_FLOAT_EQ(pools[0]->waterTr->LocalPosition().y, -1.2f);
    // The saved 99 is lowered to this pool's own capacity.
    EXPECT_EQ(pools[1]->curAmount, pools[1]->maxAmount);
    // This level does not freeze its pools at the start, so the ice can only come from the save.
    EXPECT_TRUE(pools[1]->freeze);
    EXPECT_EQ(pools[1]->curHeat, 0.0f);
    EXPECT_TRUE(Walkable(*pools[1]));
    EXPECT_EQ(run.Count("pool "), 0);
}

TEST(LavaPools, APoolFillsAgainOneUnitEveryHalfSecondASecondAfterTheScoopAndOnlyOnce) {
    RunFixture run;
    run.StartRun(kLava, 0);
    Lava& lava = FirstLava();
    ASSERT_EQ(lava.maxAmount, 20.0f);
    EXPECT_FALSE(lava.DownLavaAmount(21.0f));
    // A refused scoop must not start the refill either.
    EXPECT_FALSE(lava.filling);
    ASSERT_TRUE(lava.DownLavaAmount(20.0f));
    EXPECT_TRUE(lava.empty);
    EXPECT_FLOAT_EQ(lava.LavaTr->LocalPosition().y, -1.2f);
    EXPECT_TRUE(lava.littleLavaMesh->Enabled());
    // The first unit comes after a full second, the following ones after half a second each.
    run.Run(1.0);
    EXPECT_EQ(lava.curAmount, 1.0f);
    EXPECT_FALSE(lava.empty);
    // Units at 1.5 s and 2 s bring the 1 to 3.
    run.Run(1.0);
    EXPECT_EQ(lava.curAmount, 3.0f);
    ASSERT_TRUE(lava.DownLavaAmount(2.0f)) << "a scoop while it fills";
    // The scoop left 1 and this half second adds 1. A second refill started by that scoop would
    // have added more.
    run.Run(0.5);
    EXPECT_EQ(lava.curAmount, 2.0f) << "one refill, one unit a step";
    // 8.5 s are 17 steps: 2 + 17 = 19, one short of full.
    run.Run(8.5);
    EXPECT_EQ(lava.curAmount, 19.0f);
    run.Run(0.5);
    EXPECT_EQ(lava.curAmount, 20.0f);
    EXPECT_FLOAT_EQ(lava.LavaTr->LocalPosition().y, 0.0f);
    // The pool is full a step before the filling ends, so the flag is read half a second later.
    run.Run(0.5);
    EXPECT_FALSE(lava.filling);
}

TEST(LavaPools, StandingInLavaWarmsThePlayerOnceEveryFourSeconds) {
    RunFixture run;
    run.StartRun(kLava, 0);
    run.Clock().SetHeatAmount(0.0f); // no cold in between
    PlayerCtrl& player = run.Player();
    player.heat        = 50.0f;
    Lava& lava         = FirstLava();
    // Beside the pool's side, inside the warmth that reaches past it.
    player.transform().SetPosition(lava.transform().Position() + engine::Vector3{3.6f, 0.0f, 0.0f});
    constexpr double kFine = 1.0 / 64.0;
    // A single frame is enough for the first warming; the four seconds count from there.
    run.Run(kFine, kFine);
    // The strength is read from the component, so the test holds whatever its value is.
    const LavaWarmObject& warmth = *lava.gameObject().GetComponentInChildren<LavaWarmObject>();
    EXPECT_EQ(player.heat, 50.0f + warmth.warmPower);
    // Stops just short of four seconds after the first warming; the 0.2 s further down carries the
    // time past it.
    run.Run(3.9, kFine);
    EXPECT_EQ(player.heat, 50.0f + warmth.warmPower) << "not every frame";
    run.Run(0.2, kFine);
    EXPECT_EQ(player.heat, 50.0f + 2.0f * warmth.warmPower);
    player.transform().SetPosition({0.0f, 0.0f, 0.0f});
    // Long enough for two more warmings if the player were still in reach.
    run.Run(8.0);
    EXPECT_EQ(player.heat, 50.0f + 2.0f * warmth.warmPower) << "away from the lava";
}

} // namespace
} // namespace vorrowdun
