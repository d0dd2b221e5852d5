// The player's 24-slot inventory; slots 0 to 5 are the action slots, the selected one is the hand.
// Stand-in until the inventory subsystem lands: adding, using, changing and deleting items, the
// hand tool's wear, the start item, dropping the action slots at death, and the save and restore
// of the slots and the worn armour (put on the player again on a loaded run). Every change of
// the slots redraws the action button.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/data/Item.h"

#include <vector>

namespace vorrowdun {

class Btn_Action;

class Inventory : public engine::Component {
public:
    static constexpr int kSlotCount    = 24;
    static constexpr int kActSlotCount = 6;
    static constexpr int kStackLimit   = 99;

    static engine::Ref<Inventory> instance;

    std::vector<Item>       Items = std::vector<Item>(kSlotCount); // index = slot; empty slots hold Item()
    int                     selectActSlotIndex = 0;                // the hand slot
    engine::Ref<Btn_Action> btn_Action; // the action button, tagged "Button_Action", at creation

    // The item in the hand slot (an empty item when the slot is empty).
    [[nodiscard]] const Item& HandItem() const;

    // Adds one fresh copy of catalogue item `id`: a stackable item onto the first stack of that id
    // below the limit, else into the first empty slot; false (and nothing changes) for an id the
    // catalogue lacks or when there is no room.
    bool AddItem(int id);
    // Uses one item of slot `index`: a stack loses one, its last one leaves the slot empty; an
    // item that does not stack stays as it is.
    void CallUseItem(int index);
    // Uses one item of the hand slot, then adds one item `id`, or drops it when there is no room.
    void ChangeItem(int id);
    // Empties slot `index`.
    void DeleteItem(int index);
    // The hand tool wears by 1; at 0 it breaks with the break sound and the hand slot empties.
    // Items without durability do not wear.
    void DurabilityDown();
    // Drops one of the hand item at the drop point, and uses it once the drop succeeded.
    void DropItemOnCampfire();
    // Throws every item of the action slots to the ground; a slot whose item was dropped is emptied.
    void DropAllActSlotItems();
    // Writes the slots and the two equipment slots into the level's record.
    void SaveAll();
    // A loaded run: the saved items fill the slots from the front, the saved armour the
    // equipment slots. An id the catalogue lacks (a damaged save) is left out, logged.
    void LoadAll();

protected:
    void OnCreate() override;
    void OnStart() override;
};

} // namespace vorrowdun
