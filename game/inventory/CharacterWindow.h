// The equipment window: the chest slot (0) and the shoes slot (1).
// Stand-in until the inventory subsystem lands: the two slots and their wear when the player is hit;
// a piece worn out breaks off the player.
#pragma once

#include "engine/core/Component.h"
#include "game/data/Item.h"

#include <array>

namespace vorrowdun {

class CharacterWindow : public engine::Component {
public:
    std::array<Item, 2> characterSlots; // chest, shoes; Item() when empty

    // A hit wears each worn piece by 1; a piece worn out leaves its slot empty, comes off the
    // player and plays the break sound.
    void DurabilityDown();
};

} // namespace vorrowdun
