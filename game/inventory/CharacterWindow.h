// The equipment window: what the player wears, the chest slot (0) and the shoes slot (1), its
// children 0 and 1. A worn piece shows on the character and gives its bonus (chest armour adds
// to the maximum HP, shoes to the speed); every blow that wears armour takes a point from each
// worn piece, and a piece at 0 breaks. Pieces are put on and taken off by dragging them between
// the inventory and these slots.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/storage/JsonRecord.h"
#include "game/inventory/CharacterSlot.h"

#include <vector>

namespace vorrowdun {

class CharacterWindow : public engine::Component {
public:
    static constexpr int kSlotCount = 2;

    std::vector<engine::Ref<CharacterSlot>> characterSlots;             // index = slot number
    bool                                    draggingItem       = false; // an equipment drag runs
    int                                     indexOfDraggedItem = -1;    // the slot it started from
    bool                                    succeedMove        = false; // a target completed it

    // The piece worn in slot `index`; an empty item when nothing is worn there or the slot is
    // missing.
    [[nodiscard]] const Item& Worn(int index) const;
    // A blow that wears armour: every worn piece loses a point.
    void DurabilityDown();
    // The piece of slot `slotNumber` is used up.
    void CallDeleteItem(int slotNumber);
    // Both slots redrawn, and the running equipment drag reported complete.
    void RenewalAllSlots();
    // A running equipment drag ends at once with its piece back in its slot, as a save or a
    // death needs; false when none runs or the slot is taken.
    bool SettleDrag(Item& carried);

    // For the run summary: the chest and the shoes as {id, dur}, or null; null without a window.
    [[nodiscard]] static engine::Json Summary();

protected:
    // Children 0 and 1 become the chest and shoes slots; then the window hides until it opens.
    void OnStart() override;
};

} // namespace vorrowdun
