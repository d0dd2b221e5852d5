/*
 * Passes press and release on to the animator of the same object as triggers; without an animator,
 * both do nothing.
 */
#include "game/core/player/ButtonAnimation.h"

#include "engine/core/GameObject.h"

namespace vorrowdun {

void ButtonAnimation::OnStart() {
    animator = gameObject().GetComponent<engine::Animator>();
}

void ButtonAnimation::OnPressed(const engine::PointerEvent& /*e*/) {
    if (animator) animator->SetTrigger("Pressed");
}

void ButtonAnimation::OnReleased(const engine::PointerEvent& /*e*/) {
    if (animator) animator->SetTrigger("Normal");
}

} // namespace vorrowdun
