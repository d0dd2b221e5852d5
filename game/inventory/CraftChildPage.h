// One of the workbench's four pages of recipe slots.
#pragma once

#include "game/inventory/RecipePage.h"

namespace vorrowdun {

class CraftChildPage : public RecipePage {};

} // namespace vorrowdun
