/*
 * Reads the drop manager's pool and reports the active entries as items, as ids or as a count for
 * one id, each built on the one before.
 */
#include "support/Ground.h"

#include "engine/core/GameObject.h"
#include "game/inventory/DropItemMngr.h"
#include "game/inventory/DroppedItem.h"

#include <algorithm>

namespace vorrowdun::testing {

std::vector<Item> ShownGroundItems() {
    std::vector<Item> out;
    // Without a manager the list is empty, so GroundCount gives 0.
    if (!DropItemMngr::instance) return out;
    for (const auto& ground : DropItemMngr::instance->dropItemScriptPool)
        if (ground && ground->gameObject().ActiveSelf()) out.push_back(ground->item);
    return out;
}

std::vector<int> ShownGroundIds() {
    std::vector<int> out;
    for (const Item& item : ShownGroundItems()) out.push_back(item.itemID);
    return out;
}

int GroundCount(int id) {
    // Ids 5, 7, 5 give 2 for id 5.
    const std::vector<int> ids = ShownGroundIds();
    return static_cast<int>(std::count(ids.begin(), ids.end(), id));
}

} // namespace vorrowdun::testing
