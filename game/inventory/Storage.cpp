/*
 * Keeps a box's items as a fixed row of slots, turns them into save rows and back, and empties
 * them onto the ground when the box is disabled. The slot number is the position in Items
 * throughout, so saving, loading and the run summary keep items in their places. On the way out
 * the order matters: a running drag is settled, then the window is closed, and only then are the
 * slots emptied.
 */
#include "game/inventory/Storage.h"

#include "engine/core/GameObject.h"
#include "engine/core/Guard.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/core/run/RunEvents.h"
#include "game/inventory/DropItemMngr.h"
#include "game/inventory/Inventory.h"
#include "game/inventory/StorageSystem.h"
#include "game/inventory/UIMngr.h"

#include <array>
#include <string>

namespace vorrowdun {

void Storage::ForceSetSlot(int index, Item item) {
    engine::At(Items, index, "box slot") = std::move(item);
}

// The vector is back at its full length afterwards, which LoadAll needs because it writes by
// index.
void Storage::FirstSetAllItems() {
    Items.assign(kSlotCount, Item());
}

ItemDataList Storage::SaveAll() const {
    return Rows(Items);
}

ItemDataList Storage::Rows(const std::vector<Item>& items) {
    // Both lists start as twelve empty rows, so a short item list still gives a full set: a single
    // item with id 7 and count 3 at index 2 becomes {7, 3} in row 2, and the other rows stay {-1,
    // 0}.
    std::vector<std::array<int, 2>>   list(kSlotCount, {-1, 0});
    std::vector<std::array<float, 2>> floatList(kSlotCount, {0.0f, 0.0f});
    for (std::size_t i = 0; i < items.size() && i < kSlotCount; ++i) {
        const Item& item = items[i];
        if (item.itemType == Item::ItemType::None) continue;
        list[i]      = {item.itemID, item.itemValue};
        floatList[i] = {item.curHp, item.curDur};
    }
    return ItemDataList(list, floatList);
}

// Skipped rows leave their slots as they are and nothing is cleared first, so the box has to be
// empty beforehand.
void Storage::LoadAll(const ItemDataList& saved, const ItemDatabase& catalogue) {
    for (std::size_t i = 0; i < saved.itemsData.size() && i < kSlotCount; ++i) {
        const ItemData& row = saved.itemsData[i];
        if (row.itemID == -1) continue;
        std::string               why;
        const std::optional<Item> item = Inventory::SavedItem(row, catalogue, why);
        if (!item) {
            engine::Log::Warn("storage box: slot " + std::to_string(i) + " of the save holds " + why +
                              "; the slot stays empty");
            continue;
        }
        Items[i] = *item;
    }
}

engine::Json Storage::Summary() const {
    engine::Json slots = engine::Json::array();
    for (std::size_t i = 0; i < Items.size(); ++i)
        if (Items[i].itemType != Item::ItemType::None)
            slots.push_back({{"slot", i}, {"id", Items[i].itemID}, {"count", Items[i].itemValue}});
    return slots;
}

void Storage::OnDisable() {
    engine::GameObject& box = gameObject();
    if (Inventory::instance) {
        // A drag out of this box comes back into it first, so that it falls with the rest.
        if (auto* system = Inventory::instance->gameObject().GetComponent<StorageSystem>();
            system && system->draggingItem && system->curStorageObj.Get() == &box)
            Inventory::instance->SettleDrag();
    }
    if (UIMngr::instance) UIMngr::instance->CloseStorage(&box);
    int spilled = 0;
    for (Item& slot : Items) {
        if (slot.itemType == Item::ItemType::None) continue;
        if (DropItemMngr::instance) DropItemMngr::instance->DropItem(std::move(slot), transform().Position());
        // A move can leave itemType set, so the slot is emptied explicitly; a second disable then
        // finds nothing to throw.
        slot = Item();
        ++spilled;
    }
    if (spilled > 0) RunEvents::Report("box spilled " + std::to_string(spilled) + " items");
}

} // namespace vorrowdun
