// The home marker and the compass that points to it.
// Stand-in until the player's interface lands: nothing yet; the registry and the player find it.
#pragma once

#include "engine/core/Component.h"

namespace vorrowdun {

class HomeSystem : public engine::Component {};

} // namespace vorrowdun
