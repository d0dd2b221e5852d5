// A craft recipe: the items and counts it consumes and the catalogue item it makes.
#pragma once

#include "game/data/Item.h"

#include <memory>
#include <vector>

namespace vorrowdun {

class Blueprint {
public:
    Blueprint() = default;
    Blueprint(std::vector<int> ingredients_, std::vector<int> amount_, std::shared_ptr<Item> item)
        : ingredients(std::move(ingredients_)), amount(std::move(amount_)), finalItem(std::move(item)) {}

    std::vector<int>      ingredients; // item ids
    std::vector<int>      amount;      // the count of each ingredient, in the same order
    std::shared_ptr<Item> finalItem;   // the catalogue's own item, shared, never a copy
};

} // namespace vorrowdun
