// Every template of the game keeps the query-mask rule: with each mask the game's code uses, a
// sphere over it meets at most one of its colliders, and never one not met by queries.
#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/scenes/GameScenes.h"
#include "support/QueryMaskCheck.h"

#include <gtest/gtest.h>

namespace vorrowdun {
namespace {

TEST(GameTemplates, MeetAtMostOneColliderPerQueryMask) {
    EXPECT_EQ(testing::QueryMaskBreaches(RegisterGameScenes), std::vector<std::string>{});
}

TEST(GameLayers, TheScoopMaskIsTheGroundAndWaterLayers) {
    engine::Engine engine;
    RegisterGameScenes();
    EXPECT_EQ(engine::CurrentPhysics().Layers().Mask({"Ground", "Water"}), 5120u);
}

} // namespace
} // namespace vorrowdun
