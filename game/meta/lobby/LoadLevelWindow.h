// The lobby's load-game window: the five save slots and the load cool-down.
// Stand-in until the lobby lands: only the outcome of the ad that skips the cool-down.
#pragma once

#include "engine/core/Component.h"

namespace vorrowdun {

class LoadLevelWindow : public engine::Component {
public:
    // Ends the load cool-down.
    void RemoveLoadCoolTime();
    void FailAd_LoadLevel() {}
};

} // namespace vorrowdun
