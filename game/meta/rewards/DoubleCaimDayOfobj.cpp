/*
 * Drives its own transform's pulse between 0.95 and 1.05 every frame.
 */
#include "game/meta/rewards/DoubleCaimDayOfobj.h"

#include "game/meta/rewards/Pulse.h"

namespace vorrowdun {

void DoubleCaimDayOfobj::OnFrame() {
    Pulse(transform(), 0.95f, 1.05f, 0.006f, direction);
}

} // namespace vorrowdun
