// The anvil's repair window.
// Stand-in until the windows and stations land: only the outcome of its free-repair ad, which
// sets the run going again (the window stopped time when it asked for the ad).
#pragma once

#include "engine/core/Component.h"

namespace vorrowdun {

class AnvilWindow : public engine::Component {
public:
    void SuccessAd_Anvil();
    void FailAd_Anvil();
};

} // namespace vorrowdun
