// A purifier recipe: an empty water container in, a clean one out. The clean water it costs is
// the result's `itemRange`.
#pragma once

#include "game/data/Item.h"

#include <memory>
#include <vector>

namespace vorrowdun {

class PurifierItem {
public:
    PurifierItem() = default;
    PurifierItem(std::vector<int> ingredients_, std::vector<int> amount_, std::shared_ptr<Item> item)
        : ingredients(std::move(ingredients_)), amount(std::move(amount_)), finalItem(std::move(item)) {}

    std::vector<int>      ingredients;
    std::vector<int>      amount;
    std::shared_ptr<Item> finalItem;
};

} // namespace vorrowdun
