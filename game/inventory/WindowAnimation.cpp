/*
 * Fires the "Boing" trigger on each enabling after OnStart has run and found an animator; earlier
 * enablings play nothing.
 */
#include "game/inventory/WindowAnimation.h"

#include "engine/core/GameObject.h"

namespace vorrowdun {

void WindowAnimation::OnStart() {
    animator = gameObject().GetComponent<engine::Animator>();
    firstSet = true;
}

void WindowAnimation::OnEnable() {
    if (firstSet && animator) animator->SetTrigger("Boing");
}

} // namespace vorrowdun
