// The player's 24-slot inventory; slots 0 to 5 are the action slots.
// Stand-in until the inventory subsystem lands: only adding items, which random boxes use.
#pragma once

#include "engine/core/Component.h"
#include "game/data/Item.h"

#include <vector>

namespace vorrowdun {

class Inventory : public engine::Component {
public:
    static constexpr int kSlotCount  = 24;
    static constexpr int kStackLimit = 99;

    std::vector<Item> Items = std::vector<Item>(kSlotCount); // index = slot; empty slots hold Item()

    // Adds one fresh copy of catalogue item `id`: a stackable item onto the first stack of that id
    // below the limit, else into the first empty slot; false (and nothing changes) for an id the
    // catalogue lacks or when there is no room.
    bool AddItem(int id);
};

} // namespace vorrowdun
