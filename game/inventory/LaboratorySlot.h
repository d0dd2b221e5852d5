// A recipe slot of the laboratory, which also shows its recipe's coin price when selected.
#pragma once

#include "game/inventory/RecipeSlot.h"

#include <string>

namespace vorrowdun {

class LaboratorySlot : public RecipeSlot {
public:
    LaboratorySlot() : RecipeSlot("LaboratorySystem") {}

    std::string buyMoneyAmount; // the coin price in plain digits
};

} // namespace vorrowdun
