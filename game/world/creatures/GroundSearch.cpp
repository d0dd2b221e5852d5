/*
 * Finds a random free ground point by drawing places and testing each with a ray straight down.
 */
#include "game/world/creatures/GroundSearch.h"

#include "engine/core/Random.h"
#include "engine/physics/PhysicsWorld.h"

namespace vorrowdun {

namespace {

constexpr float kRayLength = 6.0f; // from the test height past the ground's top

} // namespace

std::optional<engine::Vector3> SearchGroundNear(engine::Vector3 around, float spread, float limit,
                                                float height) {
    for (int i = 0; i < kGroundSearchTries; ++i) {
        const float x = around.x + engine::Random::FloatInRange(-spread, spread);
        const float z = around.z + engine::Random::FloatInRange(-spread, spread);
        // Around x 48 with spread 5 and limit 50, draws from 50 up are dropped before the ray but
        // still use up a try.
        if (!(-limit < x && x < limit && -limit < z && z < limit)) continue;
        const std::optional<engine::RayHit> hit =
            engine::CastRay({x, height, z}, {0.0f, -1.0f, 0.0f}, kRayLength);
        // The first thing hit must be the ground itself, so anything standing over it rejects the
        // point.
        if (hit && hit->tag == "DIRT") return engine::Vector3{x, 0.0f, z};
    }
    return std::nullopt;
}

} // namespace vorrowdun
