/*
 * Decides what happens when a dragged item is let go over a slot. Drop asks RunningDrag where the
 * drag came from, finds the row for that source and target, and runs its rule with the slot
 * number. MergeStack is the shared step for joining equal stacks; it works on the inventory's
 * draggedTempItem and leaves there what the target could not hold.
 */
#include "game/inventory/DragDrop.h"

#include "engine/core/World.h"
#include "game/data/FindTagged.h"
#include "game/data/Item.h"
#include "game/inventory/CharacterWindow.h"
#include "game/inventory/Inventory.h"
#include "game/inventory/SlotScript.h"
#include "game/inventory/StorageSlot.h"
#include "game/inventory/StorageSystem.h"

namespace vorrowdun {

const std::vector<DropRow>& DropRows() {
    // An equipment slot takes nothing from a box, and a box nothing from the equipment: those
    // pairings have no row, so the piece goes back where it came from.
    // clang-format off
    static const std::vector<DropRow> rows = {
    //   drag                     target                 rule
        {DragSource::Inventory,   DropTarget::Inventory, &SlotScript::DropInventoryDrag},
        {DragSource::Storage,     DropTarget::Inventory, &SlotScript::DropStorageDrag},
        {DragSource::Equipment,   DropTarget::Inventory, &SlotScript::DropEquipmentDrag},
        {DragSource::None,        DropTarget::Inventory, &SlotScript::DropWithoutDrag},
        {DragSource::Inventory,   DropTarget::Storage,   &StorageSlot::DropInventoryDrag},
        {DragSource::Storage,     DropTarget::Storage,   &StorageSlot::DropStorageDrag},
        {DragSource::None,        DropTarget::Storage,   &SlotScript::DropWithoutDrag},
        {DragSource::Inventory,   DropTarget::Equipment, &CharacterSlot::DropInventoryDrag},
        {DragSource::Equipment,   DropTarget::Equipment, &CharacterSlot::DropEquipmentDrag},
    };
    // clang-format on
    return rows;
}

// With no Inventory instance the three tests fall through to None, which has rows for inventory
// and box targets but not for equipment.
DragSource RunningDrag() {
    // The equipment window is hidden most of the time, where a lookup by tag would not find it.
    if (const CharacterWindow* window =
            Inventory::instance ? Inventory::instance->characterWindow.Get() : nullptr;
        window && window->draggingItem)
        return DragSource::Equipment;
    if (const auto* storage =
            Inventory::instance ? Inventory::instance->gameObject().GetComponent<StorageSystem>() : nullptr;
        storage && storage->draggingItem)
        return DragSource::Storage;
    if (Inventory::instance && Inventory::instance->draggingItem) return DragSource::Inventory;
    return DragSource::None;
}

void Drop(DropTarget target, int targetSlot) {
    // Read once, before the rule runs, since a rule may change the flags it is derived from.
    const DragSource source = RunningDrag();
    for (const DropRow& row : DropRows())
        if (row.source == source && row.target == target) {
            row.rule(targetSlot);
            return;
        }
}

int MergeStack(Item& target) {
    Inventory& inventory = *Inventory::instance;
    Item&      dragged   = inventory.draggedTempItem;
    const int  sum       = target.itemValue + dragged.itemValue;
    // Averaged before the counts change, as the weights are the old counts: 60 at 100 HP joined by
    // 20 at 60 HP gives (6000 + 1200) / 80 = 90.
    if (target.itemType == Item::ItemType::Structure)
        target.curHp = (static_cast<float>(target.itemValue) * target.curHp +
                        static_cast<float>(dragged.itemValue) * dragged.curHp) /
                       static_cast<float>(sum);
    if (sum <= inventory.number99) {
        target.itemValue = sum;
        dragged          = Item();
    } else {
        target.itemValue = inventory.number99;
        // With a limit of 99, 70 plus 50 leaves 99 in the target and 21 in the rest, which also
        // gets the target's HP, already averaged for structures.
        Item rest        = target.FreshCopy();
        rest.itemValue   = sum - inventory.number99;
        rest.curHp       = target.curHp;
        dragged          = std::move(rest);
    }
    inventory.CloseDraggedItem();
    return sum;
}

} // namespace vorrowdun
