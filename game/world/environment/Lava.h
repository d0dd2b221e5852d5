// A lava pool of the map (tagged "LAVA").
// Stand-in until the world subsystem lands: only its capacity and what it holds.
#pragma once

#include "engine/core/Component.h"

namespace vorrowdun {

class Lava : public engine::Component {
public:
    bool  empty     = false;
    float maxAmount = 20.0f; // capacity (scene data)
    float curAmount = 0.0f;  // full at the first frame

protected:
    void OnStart() override { curAmount = maxAmount; }
};

} // namespace vorrowdun
