// Saplings that grow into planted trees, and the farm seed's plot that grows, once watered, into a
// fruit farm; the farms' part of the save.
#include "engine/core/Random.h"
#include "game/core/player/PlayerCtrl.h"
#include "game/core/run/GameMngr.h"
#include "game/world/naturals/NaturalMngr.h"
#include "game/world/naturals/NaturalObject.h"
#include "game/world/naturals/PlantScript.h"
#include "game/world/structures/BuildMngr.h"
#include "support/ActionRun.h"
#include "support/Naturals.h"
#include "support/RunFixture.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace vorrowdun {
namespace {

using engine::Vector3;
using testing::ActionRun;
using testing::RunFixture;

constexpr Vector3 kAt{4.0f, 0.0f, 4.0f};

// Frames for `seconds`, the player fed, warm and watered all along (an idle player starves
// within a day).
void Live(RunFixture& run, double seconds) {
    // The time is run in slices of at most 10 s with the needs refilled before each one, so 149.75
    // s is fourteen slices of 10 and a last one of 9.75. Zero or negative seconds run nothing.
    for (double left = seconds; left > 0.0; left -= 10.0) {
        PlayerCtrl& player = run.Player();
        player.hunger      = player.hunger_Max;
        player.water       = player.water_Max;
        player.heat        = player.heat_Max;
        run.Run(std::min(left, 10.0));
    }
}

// Counts only trees that are shown, since a pool also holds hidden instances waiting for reuse.
int Planted(int id) {
    int n = 0;
    for (const auto& tree : NaturalMngr::instance->userCreatedTreePool)
        if (tree && tree->gameObject().ActiveSelf() && tree->naturalID == id) ++n;
    return n;
}

// The farm plots standing, by natural id.
std::map<int, int> Farms() {
    // An id gets a key only when a shown plot has it, so comparing the whole map also proves that
    // no plot of another step is standing.
    std::map<int, int> farms;
    for (const auto& plot : NaturalMngr::instance->farmScriptPool)
        if (plot && plot->gameObject().ActiveSelf()) ++farms[plot->naturalID];
    return farms;
}

TEST(Growth, ASaplingGrowsInTwoStepsIntoAPlantedTreeOfItsKind) {
    ActionRun  a;
    BuildMngr& build = *BuildMngr::instance;
    build.OnPlantObject(4, kAt, 0);
    PlantScript& sapling = *build.plantObjPool.front();
    EXPECT_EQ(sapling.transform().LocalScale(), (Vector3{1.0f, 1.0f, 1.0f}));
    // The two waits bracket the step: 149.75 s is just short of 150, and 0.5 s more makes 150.25.
    // A further 150 s then ends just past 300.
    Live(a.run, 149.75);
    EXPECT_EQ(sapling.step, 0);
    Live(a.run, 0.5);
    EXPECT_EQ(sapling.step, 1);
    EXPECT_EQ(sapling.transform().LocalScale(), (Vector3{2.0f, 2.0f, 2.0f}));
    EXPECT_EQ(Planted(4), 0);
    Live(a.run, 150.0);
    EXPECT_FALSE(sapling.gameObject().ActiveSelf()) << "back in the sapling pool";
    EXPECT_EQ(Planted(4), 1) << "300 s after planting";
    EXPECT_TRUE(a.run.Saw("sapling grew into tree 4"));

    // The farming action makes the tree at once; the timer then makes no second one.
    build.OnPlantObject(1, kAt + Vector3{2.0f, 0.0f, 0.0f}, 1);
    Live(a.run, 10.0);
    // Relies on the second planting having reused the first pool entry, which was hidden when its
    // tree was made; otherwise front() would be the old sapling.
    build.plantObjPool.front()->JustChangeToTree();
    EXPECT_EQ(Planted(1), 1);
    Live(a.run, 160.0);
    EXPECT_EQ(Planted(1), 1);
    // The text leaves out the tree's id, so it counts both saplings: one grown by the timer, one
    // by the direct call.
    EXPECT_EQ(a.run.Count("sapling grew into tree"), 2);
}

TEST(Growth, AWateredPlotGrowsStepByStepIntoAFruitFarm) {
    ActionRun   a;
    PlayerCtrl& player = a.Player();
    a.Hold(126, 2); // farm seeds
    a.Frames(8);
    ASSERT_TRUE(player.ConstructBuilding());
    EXPECT_EQ(Farms(), (std::map<int, int>{{43, 1}}));
    // Longer than the 160 s a watered step takes, so a plot that grew without water would show
    // here.
    Live(a.run, 200.0);
    EXPECT_EQ(Farms(), (std::map<int, int>{{43, 1}})) << "a bare plot waits for water";

    NaturalObject* bare = NaturalMngr::instance->farmScriptPool.front().Get();
    // The plot has to be aimed at before the drink is confirmed: that is what turns drinking into
    // pouring.
    a.Aim(bare->gameObject());
    a.Hold(92); // a dirty water bottle
    EXPECT_FALSE(player.ConfirmDrink()) << "poured on the plot, not drunk";
    EXPECT_EQ(Farms(), (std::map<int, int>{{44, 1}}));
    // Bracketed like the sapling: 159.75 s, then 160.25. The 0.25 s over carries along, so the
    // later waits end at 320.25 and 480.25 s, just past the steps at 320 and 480.
    Live(a.run, 159.75);
    EXPECT_EQ(Farms(), (std::map<int, int>{{44, 1}}));
    Live(a.run, 0.5);
    EXPECT_EQ(Farms(), (std::map<int, int>{{45, 1}}));
    Live(a.run, 160.0);
    EXPECT_EQ(Farms(), (std::map<int, int>{{46, 1}}));
    EXPECT_EQ(a.run.Count("farm ripened"), 0);
    Live(a.run, 160.0);
    // The kind is drawn at random here, so only its range is checked, and the map is kept for the
    // comparisons below.
    const std::map<int, int> ripe = Farms();
    ASSERT_EQ(ripe.size(), 1u);
    EXPECT_GE(ripe.begin()->first, 47);
    EXPECT_LE(ripe.begin()->first, 52);
    EXPECT_EQ(a.run.Count("farm ripened"), 1);
    Live(a.run, 400.0);
    EXPECT_EQ(Farms(), ripe) << "a fruit farm stays until harvested";

    // The kind is one draw over 47..52, both ends included.
    for (const int kind : {47, 52}) {
        // Fixes the next draw, so that each end of the range is reached for certain.
        engine::Random::ScriptInts({kind});
        NaturalMngr::instance->OnFruitFarmObject({-4.0f, 0.0f, 4.0f});
        // The farm that ripened above still stands and may be of the same kind: if it was 47, two
        // are expected for 47 and one for 52.
        EXPECT_EQ(Farms()[kind], ripe.contains(kind) ? 2 : 1) << kind;
    }
}

TEST(Growth, TheFarmPlotsComeBackFromTheSaveAtTheirStepAndDamagedOnesAreLeftOut) {
    RunFixture run;
    SaveData   slot = RunFixture::SavedRun(0);
    // Two valid plots, one still growing and one bearing fruit, and two ids outside the plots' 43
    // to 52, one below and one above.
    slot.farmObjs   = {NaturalData(45, {3.0f, 0.0f, 3.0f}), NaturalData(51, {5.0f, 0.0f, 3.0f}),
                       NaturalData(12, {7.0f, 0.0f, 3.0f}), NaturalData(90, {9.0f, 0.0f, 3.0f})};
    // The slot has to be written before the restart and the start of the run, which loads it.
    run.PutSlot(0, slot);
    run.Restart();
    run.StartRun(0, 0, true);
    run.Depopulate();
    EXPECT_EQ(Farms(), (std::map<int, int>{{45, 1}, {51, 1}}));
    EXPECT_TRUE(run.log.Contains("farm plot of natural id 12"));
    EXPECT_TRUE(run.log.Contains("farm plot of natural id 90"));
    Live(run, 160.5);
    EXPECT_EQ(Farms(), (std::map<int, int>{{46, 1}, {51, 1}})) << "the step's wait starts over";
    ASSERT_TRUE(run.Game().CallSaveGame());
    // Vectors compare in order: the plot that grew to 46 is expected behind 51, although its 45
    // stood first in the slot.
    EXPECT_EQ(run.ReadSlot(0).farmObjs, (std::vector<NaturalData>{NaturalData(51, {5.0f, 0.0f, 3.0f}),
                                                                  NaturalData(46, {3.0f, 0.0f, 3.0f})}));
}

} // namespace
} // namespace vorrowdun
