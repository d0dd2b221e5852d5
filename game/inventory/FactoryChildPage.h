// The factory's page of recipe slots.
#pragma once

#include "game/inventory/RecipePage.h"

namespace vorrowdun {

class FactoryChildPage : public RecipePage {};

} // namespace vorrowdun
