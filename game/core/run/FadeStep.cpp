/*
 * Moves the caller's alpha by rate times frame time and tests it against the end, without
 * clamping: a long frame can leave it above 1 or below 0.
 */
#include "game/core/run/FadeStep.h"

#include "engine/core/Time.h"

namespace vorrowdun {

namespace {
constexpr float kMinColor = 0.01f;
constexpr float kMaxColor = 0.99f;
} // namespace

bool FadeStep::In(float& alpha, float perSecond) {
    alpha += perSecond * engine::Time::Delta();
    return alpha >= kMaxColor;
}

bool FadeStep::Out(float& alpha, float perSecond) {
    alpha -= perSecond * engine::Time::Delta();
    return alpha <= kMinColor;
}

} // namespace vorrowdun
