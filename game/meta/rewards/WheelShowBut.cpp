/*
 * Passes the press to the wheel's shared instance, or ignores it while none exists.
 */
#include "game/meta/rewards/WheelShowBut.h"

#include "game/meta/rewards/SpinWheelManager.h"

namespace vorrowdun {

void WheelShowBut::ShowWheel() {
    if (SpinWheelManager::instance) SpinWheelManager::instance->Show();
}

} // namespace vorrowdun
