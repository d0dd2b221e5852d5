// The hand-craft window's page of recipe slots.
#pragma once

#include "game/inventory/RecipePage.h"

namespace vorrowdun {

class BasicCraftChildPage : public RecipePage {};

} // namespace vorrowdun
