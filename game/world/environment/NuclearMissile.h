// The nuclear missile, on its pooled effect: shown at the player, its trail falls from seven
// units over that point and, as it reaches the ground, the blast hits every creature, rock and
// tree within its reach once with the missile's power, a hundredth of a second apart. The player
// and the structures are spared. Then the effect goes back to its pool.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"

#include <vector>

namespace vorrowdun {

class NuclearMissile : public engine::Component {
public:
    static constexpr const char* kTrailPath   = "MissileTrail";
    static constexpr float       kTrailHeight = 7.0f; // over the point it was shown at
    static constexpr int         kItemID      = 115;

    engine::Ref<engine::Transform>             missileTr;
    float                                      power      = 1000.0f; // the catalogue's from the first frame
    bool                                       firstSet   = false;
    bool                                       fire       = false; // this launch's blast has begun
    float                                      speed      = 9.0f;  // the trail's fall, units per second
    float                                      range      = 10.0f;
    float                                      fireY      = 0.0f;  // world height the blast starts at
    float                                      removeY    = -3.0f; // and the trail stops falling at
    engine::LayerMask                          targetMask = 0;     // scene data
    std::vector<engine::Ref<engine::Collider>> targetsInViewRadius;

    engine::Routine PathUpdate();
    engine::Routine FireNuclear();

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnStart() override;

private:
    void Launch();
};

} // namespace vorrowdun
