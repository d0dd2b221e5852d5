/*
 * Binds the storage window to one box and tracks which slot is selected and which one a drag left.
 * The slot widgets read the box through Items(), so changing curStorage changes what they show at
 * the next drawing. Drags are marked by StorageSlot; EndDrag clears the marks when a target took
 * the item, SettleDrag when the item must return early. OnStart has to fill the widget list before
 * a box can be drawn.
 */
#include "game/inventory/StorageSystem.h"

#include "engine/core/Guard.h"
#include "engine/core/Transform.h"
#include "game/core/feedback/SoundMngr.h"
#include "game/inventory/Inventory.h"
#include "game/inventory/Storage.h"
#include "game/inventory/StorageSlot.h"

#include <utility>

namespace vorrowdun {

void StorageSystem::OnStart() {
    storageSlots.clear();
    if (slotsObj) {
        engine::Transform& parent = slotsObj->GetTransform();
        for (int k = 0; k < Storage::kSlotCount && k < parent.ChildCount(); ++k) {
            auto* slot = parent.GetChild(k)->gameObject().GetComponent<StorageSlot>();
            if (slot) {
                slot->slotNumber = k;
                slot->SetUp();
            }
            // A child without a StorageSlot still gets an entry, a null one, so that list index
            // and slot number stay equal.
            storageSlots.emplace_back(slot);
        }
    }
    if (tooltipText) tooltipText->SetEnabled(false);
}

std::vector<Item>* StorageSystem::Items() const {
    return curStorage ? &curStorage->Items : nullptr;
}

void StorageSystem::RenewalCurStorage(engine::GameObject* storageObj) {
    // Settling works on Items(), which follows curStorage, so it has to run before the rebinding
    // below.
    if (draggingItem && curStorageObj.Get() != storageObj && Inventory::instance)
        Inventory::instance->SettleDrag();
    curStorageObj = storageObj;
    curStorage    = storageObj ? storageObj->GetComponent<Storage>() : nullptr;
    RenewalAllSlots();
    // A full box has no empty slot whose drawing would clear the old selection, so it is cleared
    // here.
    UnSelectInvenSlot();
}

void StorageSystem::RenewalAllSlots() const {
    for (const engine::Ref<StorageSlot>& slot : storageSlots)
        if (slot) slot->RenewalSlot();
}

void StorageSystem::SelectSlot(int slotNumer) {
    const std::vector<Item>* items = Items();
    const Item*              item  = items ? &engine::At(*items, slotNumer, "box slot") : nullptr;
    if (!item || item->itemType == Item::ItemType::None) {
        // selectSlotIndex keeps its old value, so it means something only while selectingItem is
        // set.
        selectingItem = false;
        if (tooltipText) tooltipText->SetEnabled(false);
        if (selectSlotImg) selectSlotImg->SetEnabled(false);
        return;
    }
    selectingItem   = true;
    selectSlotIndex = slotNumer;
    if (selectSlotImg) {
        const StorageSlot* slot = engine::At(storageSlots, slotNumer, "box slot widget").Get();
        if (slot) selectSlotImg->transform().SetPosition(slot->transform().Position());
        selectSlotImg->SetEnabled(true);
    }
    if (tooltipText) {
        tooltipText->SetString(item->itemDesc);
        tooltipText->SetEnabled(true);
    }
    if (SoundMngr::instance) SoundMngr::instance->SelectSlotSound();
}

void StorageSystem::UnSelectInvenSlot() {
    selectingItem = false;
    if (selectSlotImg) selectSlotImg->SetEnabled(false);
    if (tooltipText) tooltipText->SetEnabled(false);
}

bool StorageSystem::SettleDrag(Item& carried) {
    if (!draggingItem) return false;
    const int from           = indexOfDraggedItem;
    // The marks go before the search, so even a false return ends the drag; the carried item is
    // then left untouched for the caller.
    draggingItem             = false;
    indexOfDraggedItem       = -1;
    std::vector<Item>* items = Items();
    if (!items) return false;
    const auto free = [](const Item& slot) { return slot.itemType == Item::ItemType::None; };
    Item*      into =
        from >= 0 && from < static_cast<int>(items->size()) && free((*items)[static_cast<std::size_t>(from)])
                 ? &(*items)[static_cast<std::size_t>(from)]
                 : nullptr;
    // Runs only when the source slot is taken or its index is out of range; the lowest free slot
    // wins.
    for (std::size_t i = 0; !into && i < items->size(); ++i)
        if (free((*items)[i])) into = &(*items)[i];
    if (!into) return false;
    *into = std::exchange(carried, Item());
    RenewalAllSlots();
    return true;
}

void StorageSystem::PutInDragSource(Item item) {
    std::vector<Item>* items = Items();
    if (!items) return;
    engine::At(*items, indexOfDraggedItem, "box drag source") = std::move(item);
    RenewalAllSlots();
}

void StorageSystem::EndDrag() {
    draggingItem       = false;
    indexOfDraggedItem = -1;
    succeedMove        = true;
}

} // namespace vorrowdun
