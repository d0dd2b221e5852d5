// The warmth of a lava pool: the player touching its volume warms up, at most once every 4 s.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace vorrowdun {

class VDSystem;

class LavaWarmObject : public engine::Component {
public:
    engine::Ref<VDSystem> VD;
    float                 warmPower    = 3.0f;  // heat per touch (scene data)
    bool                  warming      = false; // within the cool-down
    float                 warmWaitTime = 4.0f;

    // The player is warmed, and the cool-down begins.
    void CallPlayerHeatUp();

protected:
    void OnStart() override;
    void OnDisable() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerStay(engine::Collider& other) override;

private:
    void            Touched(engine::Collider& other);
    engine::Routine CheckCoolTime();
};

} // namespace vorrowdun
