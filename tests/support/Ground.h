// What lies on the ground: the items the drop manager's shown ground items carry, in pool order
// (the order they were thrown in, while no earlier one was picked up).
#pragma once

#include "game/data/Item.h"

#include <vector>

namespace vorrowdun::testing {

[[nodiscard]] std::vector<Item> ShownGroundItems();
[[nodiscard]] std::vector<int>  ShownGroundIds();
// How many shown ground items carry item `id`.
[[nodiscard]] int GroundCount(int id);

} // namespace vorrowdun::testing
