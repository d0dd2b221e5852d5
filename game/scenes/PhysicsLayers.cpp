#include "game/scenes/PhysicsLayers.h"

#include "engine/physics/PhysicsWorld.h"

#include <array>

namespace vorrowdun {

std::span<const engine::LayerName> PhysicsLayers::Names() {
    // The layers the game's code names by number. The ground is on 10, which both of the
    // player's ray masks hold (5120: 10 and 12; 39936: 10, 11, 12 and 15), so that the rays
    // find "DIRT". Layers that templates choose are added with them.
    // clang-format off
    static constexpr std::array<engine::LayerName, 7> names = {{
    //   layer  name
        {10,    "Ground"},
        {12,    "Water"},
        {20,    "WarmObject"},
        {21,    "DroppedItem"},
        {22,    "Ice"},
        {23,    "UntargetedStructure"}, // walls and doors: a weapon's swing skips them
        {25,    "Coin"},
    }};
    // clang-format on
    return names;
}

std::span<const engine::LayerPairOff> PhysicsLayers::PairsOff() {
    // Every pair of layers meets but these (the build grid's row comes with the grid).
    static constexpr std::array<engine::LayerPairOff, 0> off = {};
    return off;
}

void PhysicsLayers::Apply() {
    engine::CurrentPhysics().Layers().Load(Names(), PairsOff());
}

} // namespace vorrowdun
