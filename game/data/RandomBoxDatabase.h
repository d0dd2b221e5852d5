// The random boxes (items 116 to 118) and their opening: weighted draws whose items go into the
// inventory, or onto the ground when the inventory refuses them.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/data/RandomBox.h"
#include "game/inventory/Inventory.h"

#include <vector>

namespace vorrowdun {

class RandomBoxDatabase : public engine::Component {
public:
    engine::Ref<Inventory> inventory; // found by the tag "Inventory"
    std::vector<RandomBox> randomBoxes;

    // Opens one box of item `itemID` (the caller has used the box up already); an id that is not
    // a box gives nothing.
    void RandomBoxItemChoice(int itemID);
    // One draw from the box at list position `index`: an item id. Checked, throws
    // std::out_of_range.
    [[nodiscard]] int RandomItemChoice(int index) const;

protected:
    void OnStart() override;
};

} // namespace vorrowdun
