#include "game/inventory/Inventory.h"

#include "game/data/FindTagged.h"
#include "game/data/ItemDatabase.h"

namespace vorrowdun {

bool Inventory::AddItem(int id) {
    const ItemDatabase& database = FindTagged<ItemDatabase>("ItemDatabase");
    const Item*         row      = nullptr;
    for (const auto& item : database.items)
        if (item->itemID == id) {
            row = item.get();
            break;
        }
    if (!row) return false;
    if (row->plural)
        for (Item& slot : Items)
            if (slot.itemID == id && slot.itemValue < kStackLimit) {
                ++slot.itemValue;
                return true;
            }
    for (Item& slot : Items)
        if (slot.itemType == Item::ItemType::None) {
            slot = row->FreshCopy();
            return true;
        }
    return false;
}

} // namespace vorrowdun
