// The equipment window: the chest slot (0) and the shoes slot (1), its two children.
// Stand-in until the equipment window lands: the two slots, gathered before the inventory loads,
// and their wear when the player is hit (a piece worn out breaks off the player). No drag ever
// starts from them, so `draggingItem` stays false.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/inventory/CharacterSlot.h"

#include <vector>

namespace vorrowdun {

class CharacterWindow : public engine::Component {
public:
    static constexpr int kSlotCount = 2;

    std::vector<engine::Ref<CharacterSlot>> characterSlots;             // index = slot number
    bool                                    draggingItem       = false; // an equipment drag runs
    int                                     indexOfDraggedItem = -1;
    bool                                    succeedMove        = false;

    // The piece worn in slot `index`; an empty item when nothing is worn there or the slot is
    // missing.
    [[nodiscard]] const Item& Worn(int index) const;
    // A hit wears each worn piece by 1; a piece worn out leaves its slot empty, comes off the
    // player and plays the break sound.
    void DurabilityDown();

protected:
    // Children 0 and 1 become the chest and shoes slots.
    void OnStart() override;
};

} // namespace vorrowdun
