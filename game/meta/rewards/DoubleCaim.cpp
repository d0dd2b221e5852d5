/*
 * Drives the ad button's pulse between 0.9 and 1.1 every frame.
 */
#include "game/meta/rewards/DoubleCaim.h"

#include "game/meta/rewards/Pulse.h"

namespace vorrowdun {

void DoubleCaim::OnFrame() {
    if (AdsBut) Pulse(*AdsBut, 0.9f, 1.1f, 0.008f, direction);
}

} // namespace vorrowdun
