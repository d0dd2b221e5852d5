// Structures a test puts on the map, placed by the run's structures manager as the player's
// build action places them.
#pragma once

#include "engine/math/Vector.h"

namespace vorrowdun {
class BuildItem;
} // namespace vorrowdun

namespace vorrowdun::testing {

// A structure of catalogue item `itemID` standing at `at`. std::logic_error when none stands.
BuildItem& PlaceStructure(int itemID, engine::Vector3 at);

} // namespace vorrowdun::testing
