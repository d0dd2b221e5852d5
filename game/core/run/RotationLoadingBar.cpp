/*
 * Turns the object's own transform a little each frame by elapsed time, starting from zero
 * whenever it is enabled.
 */
#include "game/core/run/RotationLoadingBar.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace vorrowdun {

void RotationLoadingBar::OnEnable() {
    StartRoutine(RotationgBar());
}

engine::Routine RotationLoadingBar::RotationgBar() {
    curAngle_ = 0.0f;
    for (;;) {
        if (curAngle_ > limitAngle) {
            curAngle_ -= speed * engine::Time::Delta();
            transform().SetLocalEulerAngles({0.0f, 0.0f, curAngle_});
        } else {
            // After a full turn the angle restarts at 0; at 300 degrees per second that is about
            // every 1.2 s.
            curAngle_ = 0.0f;
            transform().SetLocalEulerAngles({0.0f, 0.0f, 0.0f});
        }
        co_await engine::NextFrame();
    }
}

} // namespace vorrowdun
