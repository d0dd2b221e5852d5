#include "game/core/run/FadeInOutSelf.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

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
    for (;;) {
        curValue_ += speed * engine::Time::Delta();
        if (curValue_ >= maxColor) {
            SetAlpha(1.0f);
            co_await engine::WaitSeconds(1.5f);
            StartRoutine(FadeOutScreen());
            co_return;
        }
        SetAlpha(curValue_);
        co_await engine::NextFrame();
    }
}

engine::Routine FadeInOutSelf::FadeOutScreen() {
    for (;;) {
        curValue_ -= speed * engine::Time::Delta();
        if (curValue_ <= minColor) {
            SetAlpha(0.0f);
            gameObject().SetActive(false);
            co_return;
        }
        SetAlpha(curValue_);
        co_await engine::NextFrame();
    }
}

} // namespace vorrowdun
