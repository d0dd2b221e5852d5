// The lobby's pulsing button that opens the spin wheel.
#pragma once

#include "game/meta/rewards/PulsingButton.h"

namespace vorrowdun {

class WheelShowBut : public PulsingButton {
public:
    void ShowWheel();

protected:
    void Open() override { ShowWheel(); }
};

} // namespace vorrowdun
