#include "game/core/player/JoyStick.h"

#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace vorrowdun {

void JoyStick::OnStart() {
    radius      = engine::RectTransform::Of(gameObject()).Size().y / 2.0f - 10.0f;
    initCenter  = point ? point->Position() : transform().Position();
    joyStickImg = gameObject().GetComponent<engine::Image>();
    if (joyStickImg) joyStickImg->SetColor(oriColor);
    draggingJoy = false;
}

// A finger presses and drags it; the mouse alone does not (the desktop gives a held left button
// as a touch too).
void JoyStick::OnPressed(const engine::PointerEvent& e) {
    if (engine::Input::TouchCount() <= 0) return;
    if (finger && *finger != e.pointerId) return;
    finger = e.pointerId;
    Follow(e.position);
}

void JoyStick::OnDragged(const engine::PointerEvent& e) {
    if (!finger || *finger != e.pointerId || engine::Input::TouchCount() <= 0) return;
    Follow(e.position);
}

// The finger that pressed the stick lifting lets it go, whatever else is on the screen.
void JoyStick::OnReleased(const engine::PointerEvent& e) {
    if (finger && *finger == e.pointerId) LetGo();
}

void JoyStick::OnDragEnded(const engine::PointerEvent& e) {
    if (finger && *finger == e.pointerId) LetGo();
}

void JoyStick::Follow(engine::Vector2 position) {
    const engine::Vector3 toFinger = engine::Vector3{position.x, position.y, initCenter.z} - initCenter;
    distance                       = toFinger.Magnitude();
    axis                           = distance > numberZero ? toFinger / distance : engine::Vector3::Zero();
    if (point) point->SetPosition(initCenter + axis * std::min(distance, radius));
    draggingJoy = true;
    if (joyStickImg) joyStickImg->SetColor(draggingColor);
    xx = axis.x > number05 ? number1 : axis.x < -number05 ? -number1 : numberZero;
    yy = axis.y > number05 ? number1 : axis.y < -number05 ? -number1 : numberZero;
}

void JoyStick::LetGo() {
    finger.reset();
    draggingJoy = false;
    if (point) point->SetPosition(initCenter);
    axis = engine::Vector3::Zero();
    if (joyStickImg) joyStickImg->SetColor(oriColor);
    xx = yy = numberZero;
}

} // namespace vorrowdun
