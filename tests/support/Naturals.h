// Natural objects a test puts on the map, made by the run's natural manager as the game makes
// them, and counts of what stands.
#pragma once

#include "engine/math/Vector.h"
#include "game/world/naturals/NaturalMngr.h"

namespace vorrowdun {
class NaturalObject;
} // namespace vorrowdun

namespace vorrowdun::testing {

[[nodiscard]] NaturalMngr& Naturals();
// A new object of natural id `id` at `at`, in the manager's pool of its row's kind (trees, grass
// and cacti, rocks, meteor rocks or farm plots). Its first frame is still to come.
NaturalObject& PlaceNatural(int id, engine::Vector3 at);
// Every natural object of the map hidden, the faction flag too: nothing stands in the way.
void ClearNaturals();
// How many members of `pool` are shown.
[[nodiscard]] int Standing(const NaturalMngr::Pool& pool);

} // namespace vorrowdun::testing
