/*
 * Writes straight into the inventory's slots, so a test can set up a bag without picking anything
 * up. Put does the writing and redraws the slot's widget, Fill repeats it, and At and Units read
 * the same Items back.
 */
#include "support/BagRun.h"

#include "game/core/run/VDSystem.h"
#include "game/data/ItemDatabase.h"
#include "game/inventory/Inventory.h"
#include "game/inventory/SlotScript.h"

namespace vorrowdun::testing {

// `a` is declared before `bag`, so the run and its inventory exist when the reference is taken.
BagRun::BagRun() : bag(a.Bag()) {}

Item& BagRun::Put(int slot, int id, int count, float hp) {
    Item& item     = bag.Items.at(static_cast<std::size_t>(slot));
    item           = VDSystem::Find()->database->ItemAt(id)->FreshCopy();
    item.itemValue = count;
    // A negative hp keeps what the fresh copy came with; 0 is a real value and is set.
    if (hp >= 0.0f) item.curHp = hp;
    if (SlotScript* widget = bag.slotScripts.at(static_cast<std::size_t>(slot)).Get()) widget->RenewalSlot();
    return item;
}

void BagRun::Fill(int from, int id) {
    for (int k = from; k < Inventory::kSlotCount; ++k) Put(k, id);
}

const Item& BagRun::At(int slot) const {
    return bag.Items.at(static_cast<std::size_t>(slot));
}

int BagRun::Units(int id) const {
    int n = 0;
    for (const Item& slot : bag.Items) n += slot.itemID == id ? slot.itemValue : 0;
    return n;
}

void BagRun::ShowBag() {
    bag.mainInventory->SetActive(true);
    a.Frames(1);
}

std::string BagRun::SlotPath(int slot) {
    const std::string name = "Slot" + std::to_string(slot);
    return slot < Inventory::kActSlotCount ? "Canvas/Inventory/ActionSlotGroup/" + name
                                           : "Canvas/Inventory/MainInventory/MainSlotGroup/" + name;
}

} // namespace vorrowdun::testing
