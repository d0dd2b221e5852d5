#include "game/world/structures/Bullet_Guide.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/world/creatures/CreatureBase.h"

namespace vorrowdun {

void Bullet_Guide::SetValue(engine::Transform& tg, float power) {
    ProjectileBase::SetValue(tg, power);
    creatureBase = tg.gameObject().GetComponent<CreatureBase>();
}

void Bullet_Guide::OnDisable() {
    creatureBase.Reset();
}

engine::Routine Bullet_Guide::PathUpdate() {
    // It leaves the muzzle in the next frame, so that the physics step has seen it where it was
    // shown and sweeps its whole way from there.
    co_await engine::NextFrame{};
    for (;;) {
        if (!TargetShown()) {
            Finish();
            co_return;
        }
        Advance(speed * engine::Time::Delta());
        transform().LookAt(target->Position() + engine::Vector3{0.0f, addYPos, 0.0f});
        if (distance >= range || (!enemy && creatureBase && !creatureBase->isLive)) {
            Finish();
            co_return;
        }
        co_await engine::NextFrame{};
    }
}

} // namespace vorrowdun
