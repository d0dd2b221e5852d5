// A creature of the map: an animal, a zombie, a faction warrior or a boss.
// Stand-in until the creature subsystem lands: its HP, and death at 0, when it goes back into
// its pool hidden.
#pragma once

#include "engine/core/Component.h"

namespace vorrowdun {

class CreatureBase : public engine::Component {
public:
    float hp     = 0.0f;
    bool  isLive = true; // false once it has died

    // A blow of `damage`; at 0 HP or below the creature dies. True while it still lives.
    virtual bool Hurt(float damage);
    // The weakening towers' pulses: `percent` of its blows' power, or of its speed, taken away
    // for `time` seconds. The stand-in is not weakened.
    void AttackPowerDown(float /*percent*/, float /*time*/) {}
    void AttackSpeedDown(float /*percent*/, float /*time*/) {}
};

} // namespace vorrowdun
