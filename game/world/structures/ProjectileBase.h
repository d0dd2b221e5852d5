// A projectile effect: a tower's bullet or a creature's missile that flies to its target.
// Stand-in until the structures land: only the target and damage the effect pools hand it.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace vorrowdun {

class ProjectileBase : public engine::Component {
public:
    engine::Ref<engine::Transform> target;
    float                          damageAmount = 5.0f; // until set

    // Called by the effect pools before a reused projectile is shown, right after a new one is made.
    virtual void SetValue(engine::Transform& tg, float power) {
        target       = tg;
        damageAmount = power;
    }
};

} // namespace vorrowdun
