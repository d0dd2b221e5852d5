/*
 * Runs two routines whenever the object is enabled: one turns the first child, the other hides the
 * object after a short wait.
 */
#include "game/core/run/SaveLoadingBar.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace vorrowdun {

void SaveLoadingBar::OnEnable() {
    StartRoutine(RotationgBar());
    StartRoutine(Stop());
}

engine::Routine SaveLoadingBar::RotationgBar() {
    loadingTime_ = 0.0f;
    for (;;) {
        if (transform().ChildCount() > 0) {
            engine::Transform& bar = *transform().GetChild(0);
            if (loadingTime_ > -360.0f) {
                // The step is per frame, not per second: 45 steps of 8 reach -360, and the next
                // frame sets 0.
                loadingTime_ -= fishingBarSpeed;
                bar.SetLocalEulerAngles({0.0f, 0.0f, loadingTime_});
            } else {
                loadingTime_ = 0.0f;
                bar.SetLocalEulerAngles({0.0f, 0.0f, 0.0f});
            }
        }
        co_await engine::NextFrame();
    }
}

engine::Routine SaveLoadingBar::Stop() {
    co_await engine::WaitSeconds(0.7f);
    gameObject().SetActive(false);
}

} // namespace vorrowdun
