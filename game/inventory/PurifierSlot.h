// A recipe slot of the purifier window, whose controller is on the object tagged "BuildManager".
#pragma once

#include "game/inventory/RecipeSlot.h"

namespace vorrowdun {

class PurifierSlot : public RecipeSlot {
public:
    PurifierSlot() : RecipeSlot("BuildManager") {}
};

} // namespace vorrowdun
