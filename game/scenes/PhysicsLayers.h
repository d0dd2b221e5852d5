// The game's physics layers by name and the pairs of layers that do not meet (scene data), given
// to the physics world when the game's scenes are registered.
#pragma once

#include "engine/physics/LayerMatrix.h"

#include <span>

namespace vorrowdun {

class PhysicsLayers {
public:
    [[nodiscard]] static std::span<const engine::LayerName>    Names();
    [[nodiscard]] static std::span<const engine::LayerPairOff> PairsOff();
    // Gives both to the current engine's physics world.
    static void Apply();
};

} // namespace vorrowdun
