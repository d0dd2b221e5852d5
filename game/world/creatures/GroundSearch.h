// The random ground point that wandering creatures walk to next.
#pragma once

#include "engine/math/Vector.h"

#include <optional>

namespace vorrowdun {

// Draws to give up after: a creature with no free ground in reach never hangs the frame.
inline constexpr int kGroundSearchTries = 1000;

// A point drawn within `spread` of `around` on x and z, strictly inside the square of half side
// `limit` around the world origin, where a ray down from `height` meets the ground ("DIRT"), as
// (x, 0, z); none after kGroundSearchTries draws.
[[nodiscard]] std::optional<engine::Vector3> SearchGroundNear(engine::Vector3 around, float spread,
                                                              float limit, float height);

} // namespace vorrowdun
