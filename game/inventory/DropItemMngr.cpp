#include "game/inventory/DropItemMngr.h"

namespace vorrowdun {

engine::Ref<DropItemMngr> DropItemMngr::instance;

void DropItemMngr::OnCreate() {
    if (!instance) instance = this;
}

void DropItemMngr::DropItem(int id) {
    droppedIDs.push_back(id);
}

bool DropItemMngr::DropItem(const Item& item) {
    droppedItems.push_back(item);
    return true;
}

} // namespace vorrowdun
