// A warm object: a campfire or a placed torch on the warm-object layer (20). The player's view
// scan meets it and it warms the player, at most once every 4 s; on levels where water freezes it
// melts the frozen pools within its radius, a pass every 5 s while any are left.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMatrix.h"

#include <vector>

namespace vorrowdun {

class VDSystem;

class WarmObject : public engine::Component {
public:
    engine::Ref<VDSystem>          VD;
    float                          warmPower    = 0.0f; // heat per warming and per melting pass
    bool                           warming      = false;
    float                          warmWaitTime = 4.0f;
    bool                           meltIce      = false; // the level freezes water
    bool                           melting      = false;
    float                          meltWaitTime = 5.0f;
    float                          viewRadius   = 0.0f; // the melting radius
    engine::LayerMask              targetMask   = 0;    // the frozen pools' layer (template data)
    std::vector<engine::Collider*> targetsInViewRadius; // the last pass's search, read within the pass

    // Warms the player unless the last warming was under 4 s ago.
    void CallPlayerHeatUp();
    // Starts melting ("FindAndMelt") where water freezes, unless it melts already. Runs whenever
    // the object is shown, and when a snow that froze the pools again ends.
    void StartMelt();

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine CheckCoolTime();
    engine::Routine FindAndMelt();
};

} // namespace vorrowdun
