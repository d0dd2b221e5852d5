// A recipe slot of the hand-craft window.
#pragma once

#include "game/inventory/RecipeSlot.h"

namespace vorrowdun {

class BasicCraftSlot : public RecipeSlot {
public:
    BasicCraftSlot() : RecipeSlot("BasicCraftSystem") {}
};

} // namespace vorrowdun
