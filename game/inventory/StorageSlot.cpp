/*
 * Carries items between the box shown in the storage window and the inventory. Dragging takes the
 * item out of its slot and hands it to the inventory, while StorageSystem holds the marks that say
 * which box slot it left. A drop goes through the drag protocol to DropOnBox, which merges, swaps
 * or places the item. A completed drop clears the marks, so the end of the drag has nothing more
 * to do; otherwise the source slot takes back what is still carried.
 */
#include "game/inventory/StorageSlot.h"

#include "engine/core/GameObject.h"
#include "engine/core/Guard.h"
#include "game/core/feedback/SoundMngr.h"
#include "game/inventory/DragDrop.h"
#include "game/inventory/Inventory.h"
#include "game/inventory/SlotScript.h"
#include "game/inventory/StorageSystem.h"

#include <utility>

namespace vorrowdun {

namespace {

void EndDragSound() {
    if (SoundMngr::instance) SoundMngr::instance->EndDragSlotSound();
}

StorageSystem* System() {
    return Inventory::instance ? Inventory::instance->gameObject().GetComponent<StorageSystem>() : nullptr;
}

// Null for an index outside the widget list as well as for a missing widget, since the window may
// have fewer widgets than the box has slots.
StorageSlot* WidgetAt(const StorageSystem& system, int index) {
    return index >= 0 && index < static_cast<int>(system.storageSlots.size())
               ? system.storageSlots[static_cast<std::size_t>(index)].Get()
               : nullptr;
}

// After a drop on box slot `index`: drawn, and the selection.
void Settle(const StorageSystem& system, int index) {
    if (StorageSlot* slot = WidgetAt(system, index)) {
        slot->RenewalSlot();
        slot->ResetSelectslot();
    }
}

} // namespace

void StorageSlot::SetUp() {
    if (!inventory) inventory = Inventory::instance;
    if (!storageSystem && inventory) storageSystem = inventory->gameObject().GetComponent<StorageSystem>();
    SlotScript::FindParts(transform(), itemImage, itemAmount, durBar);
}

void StorageSlot::OnStart() {
    SetUp();
}

// With no box bound an empty item is drawn. An empty slot clears the window's selection whichever
// slot held it, so a caller that wants a selection sets it after drawing, as Settle does.
void StorageSlot::RenewalSlot() {
    const std::vector<Item>* items = storageSystem ? storageSystem->Items() : nullptr;
    const Item               none;
    const Item&              slot = items ? engine::At(*items, slotNumber, "box slot") : none;
    SlotScript::DrawItem(slot, itemImage.Get(), itemAmount.Get(), durBar.Get());
    if (slot.itemType == Item::ItemType::None && storageSystem) storageSystem->UnSelectInvenSlot();
}

void StorageSlot::ResetSelectslot() {
    if (storageSystem) storageSystem->SelectSlot(slotNumber);
}

void StorageSlot::OnPressed(const engine::PointerEvent& /*e*/) {
    if (storageSystem) storageSystem->SelectSlot(slotNumber);
}

// Later drag events of the same gesture stop at the draggingItem check. Refusing while either kind
// of drag runs also keeps it to one carried item at a time.
void StorageSlot::OnDragged(const engine::PointerEvent& e) {
    std::vector<Item>* items = storageSystem ? storageSystem->Items() : nullptr;
    if (!items || !inventory || inventory->draggingItem || storageSystem->draggingItem ||
        !engine::IsPrimary(e.button))
        return;
    Item& slot = engine::At(*items, slotNumber, "box slot");
    if (slot.itemType == Item::ItemType::None) return;
    storageSystem->draggingItem       = true;
    storageSystem->succeedMove        = false;
    storageSystem->indexOfDraggedItem = slotNumber;
    inventory->ShowDraggedItem(std::exchange(slot, Item()), -1, e.pointerId);
    RenewalSlot();
}

// Acts only for the slot the drag left and only while its marks stand; EndDrag has cleared them
// when a target took the whole item. After a merge they still stand, which is how the rest gets
// back here.
void StorageSlot::OnDragEnded(const engine::PointerEvent& /*e*/) {
    if (!storageSystem || !inventory || !storageSystem->draggingItem || storageSystem->succeedMove ||
        storageSystem->indexOfDraggedItem != slotNumber)
        return;
    // No target took all of it: the item itself, or what a stack merge left, comes back.
    if (std::vector<Item>* items = storageSystem->Items())
        engine::At(*items, slotNumber, "box slot") = std::exchange(inventory->draggedTempItem, Item());
    RenewalSlot();
    inventory->CloseDraggedItem();
    storageSystem->indexOfDraggedItem = -1;
    storageSystem->draggingItem       = false;
    EndDragSound();
}

void StorageSlot::OnDropped(const engine::PointerEvent& /*e*/) {
    Drop(DropTarget::Storage, slotNumber);
}

void StorageSlot::DropStorageDrag(int targetSlot) {
    DropOnBox(targetSlot, DragSource::Storage);
}

void StorageSlot::DropInventoryDrag(int targetSlot) {
    DropOnBox(targetSlot, DragSource::Inventory);
}

void StorageSlot::DropOnBox(int targetSlot, DragSource source) {
    StorageSystem*     system = System();
    std::vector<Item>* items  = system ? system->Items() : nullptr;
    if (!items) return;
    // System() finds the controller through Inventory::instance, so having items here means the
    // instance is set.
    Inventory& inventory = *Inventory::instance;
    Item&      target    = engine::At(*items, targetSlot, "box slot");
    Item&      dragged   = inventory.draggedTempItem;
    if (target.itemType != Item::ItemType::None && target.itemID == dragged.itemID && target.plural) {
        // The rest goes back to the slot the drag came from when the drag ends.
        const int sum = MergeStack(target);
        if (StorageSlot* slot = WidgetAt(*system, targetSlot)) slot->tempValue = sum;
        Settle(*system, targetSlot);
        return;
    }
    if (target.itemType != Item::ItemType::None) {
        // A swap: what the box slot held goes where the dragged item came from.
        if (source == DragSource::Storage) {
            // This has to come before EndDrag, which resets the source index to -1. Dragging slot
            // 2 onto a filled slot 7 puts the old item of 7 into 2 here, and the dragged one into
            // 7 below.
            system->PutInDragSource(std::move(target));
        } else {
            const int from                                   = inventory.indexOfDraggedItem;
            engine::At(inventory.Items, from, "drag source") = std::move(target);
            if (SlotScript* widget = engine::At(inventory.slotScripts, from, "slot widget").Get())
                widget->RenewalSlot();
        }
    }
    // A drop back on the source slot also arrives here without a swap, because the drag left that
    // slot empty.
    target = std::exchange(dragged, Item());
    inventory.CloseDraggedItem();
    inventory.succeedMove = true;
    if (source == DragSource::Storage) system->EndDrag();
    Settle(*system, targetSlot);
    EndDragSound();
}

} // namespace vorrowdun
