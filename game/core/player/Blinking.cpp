/*
 * Caches the image once, then toggles it from a routine that starts whenever the object is
 * enabled.
 */
#include "game/core/player/Blinking.h"

#include "engine/core/GameObject.h"

namespace vorrowdun {

void Blinking::OnCreate() {
    thisImage = gameObject().GetComponent<engine::Image>();
}

void Blinking::OnEnable() {
    if (!thisImage) return;
    // The last run may have ended in the hidden half, so the image is shown first.
    thisImage->SetEnabled(true);
    StartRoutine("Blink", Blink());
}

engine::Routine Blinking::Blink() {
    while (thisImage) {
        co_await delay067Sec;
        thisImage->SetEnabled(false);
        co_await delay067Sec;
        thisImage->SetEnabled(true);
    }
}

} // namespace vorrowdun
