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
    // The player's view scan: creatures, natural objects, structures, warm objects, dropped items
    // and coins.
    const engine::LayerMask viewScan[] = {engine::LayerBit(9) | engine::LayerBit(11) | engine::LayerBit(15) |
                                          engine::LayerBit(20) | engine::LayerBit(21) | engine::LayerBit(23) |
                                          engine::LayerBit(25)};
    EXPECT_EQ(testing::QueryMaskBreaches(RegisterGameScenes, viewScan), std::vector<std::string>{});
    // A meteor's strike: the player and the structures on each of their layers.
    const engine::LayerMask meteor[] = {engine::LayerBit(0) | engine::LayerBit(15) | engine::LayerBit(20) |
                                        engine::LayerBit(23)};
    EXPECT_EQ(testing::QueryMaskBreaches(RegisterGameScenes, meteor), std::vector<std::string>{});
}

TEST(GameLayers, TheScoopMaskIsTheGroundAndWaterLayers) {
    engine::Engine engine;
    RegisterGameScenes();
    EXPECT_EQ(engine::CurrentPhysics().Layers().Mask({"Ground", "Water"}), 5120u);
}

} // namespace
} // namespace vorrowdun
