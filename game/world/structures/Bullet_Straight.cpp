#include "game/world/structures/Bullet_Straight.h"

#include "engine/core/Time.h"

namespace vorrowdun {

engine::Routine Bullet_Straight::PathUpdate() {
    // It leaves the muzzle in the next frame, as a homing one does.
    co_await engine::NextFrame{};
    for (;;) {
        if (!TargetShown()) {
            Finish();
            co_return;
        }
        Advance(speed * engine::Time::Delta());
        if (distance >= range) {
            Finish();
            co_return;
        }
        co_await engine::NextFrame{};
    }
}

} // namespace vorrowdun
