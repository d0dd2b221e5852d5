/*
 * Plays one chain per enabling: OnEnable starts the fade in, which holds for 1.5 seconds and
 * starts the fade out, which deactivates the object.
 */
#include "game/core/run/FadeInOutSelf.h"

#include "engine/core/GameObject.h"
#include "game/core/run/FadeStep.h"

namespace vorrowdun {

void FadeInOutSelf::OnCreate() {
    thisText = gameObject().GetComponent<engine::Text>();
}

void FadeInOutSelf::OnEnable() {
    StartRoutine(FadeInScreen());
}

void FadeInOutSelf::SetAlpha(float alpha) {
    if (thisText) thisText->SetColor(thisText->GetColor().WithAlpha(alpha));
}

engine::Routine FadeInOutSelf::FadeInScreen() {
    curValue_ = 0.0f;
    SetAlpha(0.0f);
    co_await engine::WaitSeconds(0.1f);
    while (!FadeStep::In(curValue_, speed)) {
        SetAlpha(curValue_);
        co_await engine::NextFrame();
    }
    SetAlpha(1.0f);
    co_await engine::WaitSeconds(1.5f);
    StartRoutine(FadeOutScreen());
}

engine::Routine FadeInOutSelf::FadeOutScreen() {
    // Goes on from the value the fade in left in curValue_, at least 0.99, so it is not reset
    // here.
    while (!FadeStep::Out(curValue_, speed)) {
        SetAlpha(curValue_);
        co_await engine::NextFrame();
    }
    SetAlpha(0.0f);
    // Deactivating the object lets the next activation reach OnEnable and play the chain again.
    gameObject().SetActive(false);
}

} // namespace vorrowdun
