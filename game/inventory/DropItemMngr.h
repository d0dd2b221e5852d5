// Throws items onto the ground at the drop point.
// Stand-in until the dropped-items subsystem lands: it only remembers what it was asked to drop.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/data/Item.h"

#include <vector>

namespace vorrowdun {

class DropItemMngr : public engine::Component {
public:
    static engine::Ref<DropItemMngr> instance;

    // Drops one new item of `id`.
    void DropItem(int id);
    // Drops that item; true when it was dropped.
    bool DropItem(const Item& item);

    std::vector<int>  droppedIDs;
    std::vector<Item> droppedItems;

protected:
    void OnCreate() override;
};

} // namespace vorrowdun
