// The ground's blocks: a new run shuffles them among their own places; a loaded run puts them
// where they were saved, unless the save does not hold one place per block.
#include "engine/core/Core.h"
#include "engine/nav/NavAgent.h"
#include "game/core/run/GameMngr.h"
#include "game/core/run/MapMngr.h"
#include "support/RunFixture.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace vorrowdun {
namespace {

bool Before(const engine::Vector3& a, const engine::Vector3& b) {
    return std::tie(a.x, a.y, a.z) < std::tie(b.x, b.y, b.z);
}

std::vector<engine::Vector3> ScenePlaces(const MapMngr& map) {
    std::vector<engine::Vector3> places;
    for (const auto& block : map.mapBlocks) places.push_back(block->GetTransform().Position());
    return places;
}

TEST(MapBlocks, ANewRunShufflesTheBlocksAmongTheirOwnPlaces) {
    testing::RunFixture run;
    run.StartRun(0, 0);
    MapMngr&                     map    = run.Map();
    std::vector<engine::Vector3> placed = ScenePlaces(map);
    EXPECT_EQ(placed, map.mapPositions) << "each block stands at its place";
    // The layout the scene builds: rows of blocks from -76 on, 19 units apart.
    std::vector<engine::Vector3> grid;
    for (int row = 0; row < 8; ++row)
        for (int col = 0; col < 8; ++col)
            grid.push_back({-76.0f + 19.0f * (static_cast<float>(col) + 0.5f), -0.5f,
                            -76.0f + 19.0f * (static_cast<float>(row) + 0.5f)});
    EXPECT_NE(placed, grid) << "shuffled";
    std::sort(placed.begin(), placed.end(), Before);
    std::sort(grid.begin(), grid.end(), Before);
    EXPECT_EQ(placed, grid) << "every place used exactly once";
}

TEST(MapBlocks, ASavedLayoutComesBackOnlyWhenItFitsTheBlocks) {
    const struct {
        std::size_t places;
        bool        restored;
    } rows[] = {{64, true}, {63, false}, {0, false}, {65, false}};
    for (const auto& r : rows) {
        SCOPED_TRACE(std::to_string(r.places) + " saved places");
        testing::RunFixture run;
        SaveData            slot = testing::RunFixture::SavedRun(0);
        for (std::size_t i = 0; i < r.places; ++i)
            slot.mapPositions.push_back({static_cast<float>(i), -0.5f, 1000.0f});
        run.PutSlot(0, slot);
        run.Restart();
        run.StartRun(0, 0, true);
        const MapMngr& map = run.Map();
        ASSERT_EQ(map.mapBlocks.size(), 64u);
        const engine::Vector3 first = map.mapBlocks.front()->GetTransform().Position();
        if (r.restored) {
            EXPECT_EQ(ScenePlaces(map), slot.mapPositions);
        } else {
            EXPECT_EQ(first, (engine::Vector3{-66.5f, -0.5f, -66.5f})) << "the scene's own layout";
            EXPECT_TRUE(run.log.Contains("the map keeps its own layout"));
        }
        run.Game().CallSaveGame();
        EXPECT_EQ(run.ReadSlot(0).mapPositions.size(), 64u) << "the next save holds one place per block";
    }
}

} // namespace
} // namespace vorrowdun

namespace vorrowdun {
namespace {

// The map's blocks are the ground creatures walk on: an agent finds a whole path across them.
TEST(MapBlocks, CreaturesWalkOnTheBlocks) {
    testing::RunFixture run;
    run.StartRun(0, 0);
    engine::GameObject& walker = engine::CreateObject("Walker");
    walker.GetTransform().SetPosition({0.0f, 0.0f, 0.0f});
    engine::NavAgent& agent = walker.AddComponent<engine::NavAgent>();
    ASSERT_TRUE(agent.SetDestination({50.0f, 0.0f, -50.0f}));
    EXPECT_EQ(agent.PathStatus(), engine::NavPathStatus::Complete);
    EXPECT_FALSE(agent.SetDestination({500.0f, 0.0f, 0.0f}) &&
                 agent.PathStatus() == engine::NavPathStatus::Complete)
        << "nothing to walk on beyond the map";
}

} // namespace
} // namespace vorrowdun
