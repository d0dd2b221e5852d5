// A new run of Cube (see ActionRun) with the inventory at hand: slots filled directly, the bag
// window shown as the windows manager would show it, and the paths of the slot widgets for a
// finger to press and drag.
#pragma once

#include "support/ActionRun.h"

#include <string>

namespace vorrowdun {
class Inventory;
class Item;
} // namespace vorrowdun

namespace vorrowdun::testing {

class BagRun {
public:
    BagRun();

    ActionRun  a;
    Inventory& bag;

    // Slot `slot` holds a fresh item `id` with `count` units (and `hp` when given), redrawn.
    Item& Put(int slot, int id, int count = 1, float hp = -1.0f);
    // Slots `from` to 23 hold one item `id` each.
    void                      Fill(int from, int id = 26);
    [[nodiscard]] const Item& At(int slot) const;
    // Units of `id` over the 24 slots.
    [[nodiscard]] int Units(int id) const;
    // The bag window opens, its slots drawn.
    void ShowBag();
    // "Canvas/Inventory/ActionSlotGroup/Slot3", ".../MainInventory/MainSlotGroup/Slot7".
    [[nodiscard]] static std::string SlotPath(int slot);
};

} // namespace vorrowdun::testing
