// The armour models the player wears.
// Stand-in until the armour lands: nothing yet; the registry finds it.
#pragma once

#include "engine/core/Component.h"

namespace vorrowdun {

class ArmorSystem : public engine::Component {};

} // namespace vorrowdun
