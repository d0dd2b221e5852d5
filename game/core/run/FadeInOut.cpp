/*
 * Runs an image's alpha through curValue_: each fade enables the image, writes its starting alpha,
 * waits 0.1 seconds, then steps the value once per frame and finishes on the exact end alpha.
 */
#include "game/core/run/FadeInOut.h"

#include "engine/core/GameObject.h"
#include "game/core/run/FadeStep.h"

namespace vorrowdun {

void FadeInOut::OnCreate() {
    thisImage = gameObject().GetComponentInChildren<engine::Image>(true);
    if (thisImage) thisImage->SetEnabled(false);
}

void FadeInOut::SetAlpha(float alpha) {
    if (thisImage) thisImage->SetColor(thisImage->GetColor().WithAlpha(alpha));
}

engine::Routine FadeInOut::FadeInScreen(std::function<void()> function) {
    if (thisImage) thisImage->SetEnabled(true);
    curValue_ = 0.0f;
    SetAlpha(0.0f);
    co_await engine::WaitSeconds(0.1f);
    // The step runs before the draw, so the passing value is not shown: at speed 6 and 0.05-second
    // frames, 0.3, 0.6 and 0.9 are drawn, then 1.2 ends the loop.
    while (!FadeStep::In(curValue_, inSpeed)) {
        SetAlpha(curValue_);
        co_await engine::NextFrame();
    }
    SetAlpha(1.0f);
    if (function) function();
}

engine::Routine FadeInOut::FadeInScreen() {
    return FadeInScreen(std::function<void()>());
}

engine::Routine FadeInOut::FadeOutScreen() {
    if (thisImage) thisImage->SetEnabled(true);
    curValue_ = 1.0f;
    SetAlpha(1.0f);
    co_await engine::WaitSeconds(0.1f);
    while (!FadeStep::Out(curValue_, outSpeed)) {
        SetAlpha(curValue_);
        co_await engine::NextFrame();
    }
    SetAlpha(0.0f);
}

} // namespace vorrowdun
