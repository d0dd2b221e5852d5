// Scene data of the boss fight: the screen's darkening during a fight, the cast's bar and the
// countdown window the windows manager holds.
#pragma once

#include "engine/core/Transform.h"

namespace vorrowdun {

class BossSystem;
class BossTimer;

// Builds the fight's screens on `canvas` for `boss` (the darkening first, under the rest of the
// screen) and returns the countdown for the windows manager.
BossTimer& BuildBossScreens(engine::Transform& canvas, BossSystem& boss);

} // namespace vorrowdun
