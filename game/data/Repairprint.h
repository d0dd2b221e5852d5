// An anvil repair recipe: the items and counts it consumes, the catalogue item it repairs and
// the materials text the anvil shows for it.
#pragma once

#include "game/data/Item.h"

#include <memory>
#include <string>
#include <vector>

namespace vorrowdun {

class Repairprint {
public:
    Repairprint() = default;
    Repairprint(std::vector<int> ingredients_, std::vector<int> amount_, std::shared_ptr<Item> item,
                std::string act)
        : ingredients(std::move(ingredients_)), amount(std::move(amount_)), finalItem(std::move(item)),
          itemAct(std::move(act)) {}

    void ChangeLanguage(std::string act) { itemAct = std::move(act); }

    std::vector<int>      ingredients;
    std::vector<int>      amount;
    std::shared_ptr<Item> finalItem;
    std::string           itemAct;
};

} // namespace vorrowdun
