// A water pool of the map (tagged "WATER"): how much it holds and whether it is frozen.
// Stand-in until the world subsystem lands: the amount, scooping, and the ice the weather saves.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace vorrowdun {

class WaterAndIce : public engine::Component {
public:
    bool                           empty     = false;
    float                          maxAmount = 30.0f; // capacity (scene data)
    float                          curAmount = 0.0f;  // full at the first frame
    bool                           freeze    = false;
    engine::Ref<engine::Transform> waterTr; // the surface, the child "Height" (scene data)

    // A scoop of `amount`: false when the pool is frozen, empty or holds less; otherwise the
    // amount is taken (the pool is empty at 0) and true.
    bool DownWaterAmount(float amount);
    // A loaded run: the pool as it was saved.
    void ForceSetWater(float amount, bool frozen);

protected:
    void OnStart() override;
};

} // namespace vorrowdun
