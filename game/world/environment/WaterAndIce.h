// A water pool of the map (tagged "WATER"): how much it holds and whether it is frozen.
// Stand-in until the world subsystem lands: only the amount and the ice the weather saves.
#pragma once

#include "engine/core/Component.h"

namespace vorrowdun {

class WaterAndIce : public engine::Component {
public:
    bool  empty     = false;
    float maxAmount = 30.0f; // capacity (scene data)
    float curAmount = 0.0f;  // full at the first frame
    bool  freeze    = false;

    // A loaded run: the pool as it was saved.
    void ForceSetWater(float amount, bool frozen);

protected:
    void OnStart() override;
};

} // namespace vorrowdun
