// A homing projectile: after each step it turns to face a point a little above its target, and
// a tower's shot ends when the creature it flies at has died.
#pragma once

#include "game/world/structures/ProjectileBase.h"

namespace vorrowdun {

class CreatureBase;

class Bullet_Guide : public ProjectileBase {
public:
    engine::Ref<CreatureBase> creatureBase;   // the target's, none for other targets
    float                     addYPos = 1.0f; // it aims this far above the target's position

    engine::Routine PathUpdate() override;
    void            SetValue(engine::Transform& tg, float power) override;

protected:
    void OnDisable() override;
};

} // namespace vorrowdun
