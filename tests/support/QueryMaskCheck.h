// The rule every template must keep for the game's physics queries: made on its own, a sphere
// over it with any of the game's masks meets at most one of its colliders, and never one that
// is not met by queries. Used by the engine's tests and by the game's, over its real templates.
#pragma once

#include "engine/physics/CollisionSpace.h"

#include <functional>
#include <span>
#include <string>
#include <vector>

namespace vorrowdun::testing {

// The masks the game's code gives its queries, read from the game's own constants: the scoop and
// build rays, and the single layers of water, warm objects, dropped items, ice, untargeted
// structures and coins.
std::span<const engine::LayerMask> GameQueryMasks();

// Makes each template `registerTemplates` registers in a fresh engine and returns one line per
// breach ("<template>: mask <m> meets A, B").
std::vector<std::string> QueryMaskBreaches(const std::function<void()>&       registerTemplates,
                                           std::span<const engine::LayerMask> masks = GameQueryMasks());

} // namespace vorrowdun::testing
