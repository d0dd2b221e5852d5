// The lobby's pulsing button that opens the daily sign-in.
#pragma once

#include "game/meta/rewards/PulsingButton.h"

namespace vorrowdun {

class AwardOfBut : public PulsingButton {
public:
    void ShowAward();

protected:
    void Open() override { ShowAward(); }
};

} // namespace vorrowdun
