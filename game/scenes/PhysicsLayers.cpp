#include "game/scenes/PhysicsLayers.h"

#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <array>
#include <vector>

namespace vorrowdun {

namespace {

// Layers whose colliders make contacts only with the layers listed. Nothing in the game hears a
// ground item or a coin pile lying about except the build grid's cell, which they block, and a
// campfire's fire, which cooks ground items; with thousands of them lying about, every other pair
// would be reported each step for nobody. They still land on the ground and on structures: only
// their contacts are switched off. A projectile hears only what it may hit (the player, creatures,
// trees and structures); the skill towers' ranges hear creatures and structures, and the
// shooting towers' ranges and the traps' bites creatures alone.
struct ContactsOnlyWith {
    std::string_view              layer;
    std::vector<std::string_view> with;
};

const std::vector<ContactsOnlyWith>& ContactRules() {
    // clang-format off
    static const std::vector<ContactsOnlyWith> rules = {
    //   layer           contacts only with
        {"DroppedItem", {"BuildGrid", "WarmObject"}},
        {"Coin",        {"BuildGrid"}},
        {"Projectile",  {"Default", "Creature", "Natural", "Structure", "UntargetedStructure", "WarmObject"}},
        {"Sensor",      {"Creature", "Structure", "UntargetedStructure", "WarmObject"}},
        {"CreatureSensor", {"Creature"}},
    };
    // clang-format on
    return rules;
}

} // namespace

std::span<const engine::LayerName> PhysicsLayers::Names() {
    // The layers the game's code names by number. The ground is on 10, which both of the
    // player's ray masks hold (5120: 10 and 12; 39936: 10, 11, 12 and 15), so that the rays
    // find "DIRT"; natural objects (11) and structures (15) stop the rays that look for free
    // ground beside a structure. Layers that templates choose are added with them.
    // clang-format off
    static constexpr std::array<engine::LayerName, 16> names = {{
    //   layer  name
        {0,     "Default"},             // the player, and what no layer was chosen for
        {8,     "BuildGrid"},           // the build grid's cell, which checks it is free
        {9,     "Creature"},
        {10,    "Ground"},
        {11,    "Natural"},
        {12,    "Water"},
        {15,    "Structure"},           // placed structures a weapon's swing may aim at
        {16,    "Projectile"},          // shots and throws in flight
        {17,    "Sensor"},              // the skill towers' ranges, not met by queries
        {18,    "CreatureSensor"},      // the shooting towers' ranges and the traps' bites, likewise
        {20,    "WarmObject"},
        {21,    "DroppedItem"},
        {22,    "Ice"},
        {23,    "UntargetedStructure"}, // walls and doors: a weapon's swing skips them
        {25,    "Coin"},
        {30,    "NightOverlay"},        // the night's darkness and its light holes, no colliders
    }};
    // clang-format on
    return names;
}

std::span<const engine::LayerPairOff> PhysicsLayers::PairsOff() {
    // Every pair of layers meets but these: the player standing beside the grid's cell does not
    // block it; what lies on the ground heaps up at the drop point, and nothing asks what touches
    // what there, so ground items and coin piles do not meet each other; and the pairs of the
    // contact rules above, for contacts only.
    static const std::vector<engine::LayerPairOff> off = [] {
        // clang-format off
        std::vector<engine::LayerPairOff> pairs = {
            {"BuildGrid",   "Default"},
            {"DroppedItem", "DroppedItem"},
            {"DroppedItem", "Coin"},
            {"Coin",        "Coin"},
        };
        // clang-format on
        for (const ContactsOnlyWith& rule : ContactRules())
            for (const engine::LayerName& other : Names())
                if (std::find(rule.with.begin(), rule.with.end(), other.name) == rule.with.end())
                    pairs.push_back({rule.layer, other.name, engine::LayerPairOff::What::Contacts});
        return pairs;
    }();
    return off;
}

void PhysicsLayers::Apply() {
    engine::CurrentPhysics().Layers().Load(Names(), PairsOff());
}

} // namespace vorrowdun
