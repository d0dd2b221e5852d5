// A warm object, a campfire or a placed torch on the warm-object layer (20): the player's view
// scan meets it and it warms the player, at most once every 4 s.
// Stand-in until the structures subsystem lands: the warming alone; melting ice and cooking
// come with the world.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace vorrowdun {

class WarmObject : public engine::Component {
public:
    float warmPower    = 0.0f; // heat given per warming (scene data: 3 campfire, 1.5 torch)
    bool  warming      = false;
    float warmWaitTime = 4.0f;

    // Warms the player unless the last warming was under 4 s ago.
    void CallPlayerHeatUp();

protected:
    void OnDisable() override;

private:
    engine::Routine CheckCoolTime();
};

} // namespace vorrowdun
