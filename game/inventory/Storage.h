// A placed storage box (structure 48): twelve slots that keep their places, saved with the
// structures. Items move between a box and the inventory by dragging in the storage window; a box
// that goes away throws everything in it to the ground around it.
#pragma once

#include "engine/core/Component.h"
#include "engine/storage/JsonRecord.h"
#include "game/core/save/ItemDataList.h"
#include "game/data/Item.h"

#include <vector>

namespace vorrowdun {

class ItemDatabase;

class Storage : public engine::Component {
public:
    static constexpr int kSlotCount = 12;

    std::vector<Item> Items = std::vector<Item>(kSlotCount); // index = slot; an empty item when free

    // Slot `index` holds `item` (the structures' restore).
    void ForceSetSlot(int index, Item item);
    // Every slot empty.
    void FirstSetAllItems();

    // The box's twelve slots as the save keeps them: an empty slot is id -1 with 0 everywhere.
    [[nodiscard]] ItemDataList SaveAll() const;
    // The same for `items`; slots beyond its end are empty.
    [[nodiscard]] static ItemDataList Rows(const std::vector<Item>& items);
    // A loaded box: each saved slot back in its place, checked as the inventory checks its own
    // (a row that cannot be what the game writes leaves its slot empty, logged).
    void LoadAll(const ItemDataList& saved, const ItemDatabase& catalogue);

    // The filled slots as [{slot, id, count}] for the run summary.
    [[nodiscard]] engine::Json Summary() const;

protected:
    // The box goes away (it fell, was taken apart): a drag out of it comes back first, the
    // storage window closes if it shows this box, and every item is thrown out from here.
    void OnDisable() override;
};

} // namespace vorrowdun
