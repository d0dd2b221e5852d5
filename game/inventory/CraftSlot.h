// A recipe slot of the workbench.
#pragma once

#include "game/inventory/RecipeSlot.h"

namespace vorrowdun {

class CraftSlot : public RecipeSlot {
public:
    CraftSlot() : RecipeSlot("CraftSystem") {}
};

} // namespace vorrowdun
