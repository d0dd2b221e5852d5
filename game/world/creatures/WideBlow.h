// A creature's blow on everything around it: the player, structures and plants, each with its
// own power. Each object is struck once however many colliders it has in reach, and one already
// gone (hidden, felled, dead) when its turn comes is passed over.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"

#include <vector>

namespace vorrowdun {

struct WideBlow {
    float player     = 0.0f; // the power on the player
    float structure  = 0.0f; // on a structure
    float plant      = 0.0f; // on a tree, bush or other plant
    int   creatureID = -1;   // whose blow it is

    // The objects the colliders belong to that the blow can strike, each once, in the colliders'
    // order.
    [[nodiscard]] static std::vector<engine::Ref<engine::GameObject>>
    Targets(const std::vector<engine::Collider*>& colliders);
    // Strikes `target` if it is still there to be struck; false when it was passed over.
    bool Strike(engine::GameObject& target) const;
    // Every target of `colliders` at once.
    void StrikeAll(const std::vector<engine::Collider*>& colliders) const;
};

} // namespace vorrowdun
