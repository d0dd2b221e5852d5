// A laboratory recipe: like a craft recipe, but it also costs coins and may need the player's
// grown beard.
#pragma once

#include "game/data/Item.h"

#include <memory>
#include <vector>

namespace vorrowdun {

class LaboratoryItem {
public:
    LaboratoryItem() = default;
    LaboratoryItem(int buyAmount_, bool needBeard_, std::vector<int> ingredients_, std::vector<int> amount_,
                   std::shared_ptr<Item> item)
        : buyAmount(buyAmount_), needBeard(needBeard_), ingredients(std::move(ingredients_)),
          amount(std::move(amount_)), finalItem(std::move(item)) {}

    int                   buyAmount = 0; // coins paid for one make
    bool                  needBeard = false;
    std::vector<int>      ingredients;
    std::vector<int>      amount;
    std::shared_ptr<Item> finalItem;
};

} // namespace vorrowdun
