// A recipe slot of the factory.
#pragma once

#include "game/inventory/RecipeSlot.h"

namespace vorrowdun {

class FactorySlot : public RecipeSlot {
public:
    FactorySlot() : RecipeSlot("FactorySystem") {}
};

} // namespace vorrowdun
