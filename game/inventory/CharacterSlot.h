// One slot of the equipment window: slot 0 holds the chest armour, slot 1 the shoes.
// Stand-in until the equipment window lands: the worn piece and putting one on; the window
// draws nothing and takes no drags yet.
#pragma once

#include "engine/core/Component.h"
#include "game/data/Item.h"

namespace vorrowdun {

class CharacterSlot : public engine::Component {
public:
    int  slotNumber = 0; // 0 chest, 1 shoes
    Item item;           // the worn piece; an empty item when nothing is worn

    // Wears `tempItem` here: it goes on the player with its model and bonus.
    void ForceSetSlot(Item tempItem);
};

} // namespace vorrowdun
