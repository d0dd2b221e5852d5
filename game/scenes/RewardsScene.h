// Scene data of the rewards: the daily sign-in and the spin wheel with their lobby buttons, and
// the run's item offer.
#pragma once

#include "engine/core/Transform.h"

namespace vorrowdun {

// The sign-in's and the wheel's panels, each on an object kept across loads once made, over
// the lobby's canvas.
void BuildRewardPanels();
// The lobby's buttons that open them, on the lobby's `canvas` (under its windows).
void BuildRewardButtons(engine::Transform& canvas);
// The floating item offer on the run's `canvas`.
void BuildItemOffer(engine::Transform& canvas);

} // namespace vorrowdun
