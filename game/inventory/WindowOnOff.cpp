#include "game/inventory/WindowOnOff.h"

#include "engine/core/GameObject.h"

namespace vorrowdun {

void WindowOnOff::OnCreate() {
    OnMessage("HideWindow", [this] { HideWindow(); });
}

void WindowOnOff::OnStart() {
    animator = gameObject().GetComponent<engine::Animator>();
    firstSet = true;
}

void WindowOnOff::OnEnable() {
    // The very first showing of a window that starts hidden comes before its first frame and
    // plays no opening.
    if (firstSet && animator) animator->SetTrigger("On");
}

void WindowOnOff::OnDisable() {
    closing = false;
}

void WindowOnOff::Open() {
    if (!gameObject().ActiveSelf()) {
        gameObject().SetActive(true);
        return;
    }
    if (!closing) return;
    closing = false;
    if (animator) animator->SetTrigger("On");
}

void WindowOnOff::CloseAnimation() {
    if (!gameObject().ActiveSelf()) return;
    if (!animator) animator = gameObject().GetComponent<engine::Animator>();
    closing = true;
    if (!animator || !animator->ActiveAndEnabled() || !animator->SetTrigger("Off")) HideWindow();
}

void WindowOnOff::HideWindow() {
    // An "Off" left over from before the window opened again hides nothing.
    if (!closing) return;
    gameObject().SetActive(false);
}

bool WindowOnOff::IsOpen() const {
    return gameObject().ActiveInHierarchy() && !closing;
}

} // namespace vorrowdun
