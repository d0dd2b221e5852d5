/*
 * Feeds one simulated pointer into the input and runs a frame after each step, so that the
 * interface handles it before the next. Press, MoveTo and Release share `down_` and `position_`;
 * Click and Drag are built from them.
 */
#include "engine/ui/UiDriver.h"

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/ui/UiSystem.h"

#include <stdexcept>
#include <string>

namespace vorrowdun::engine {

UiDriver::UiDriver(PointerButton button, int finger, double frameTime)
    : button_(button), finger_(finger), frameTime_(frameTime) {}

Vector2 UiDriver::PointOf(std::string_view path) {
    GameObject* object = Engine::Current().Find(path);
    if (!object) throw std::invalid_argument("ui driver: no active object at '" + std::string(path) + "'");
    const std::optional<Vector2> point = GetService<UiSystem>().ScreenPointOf(*object);
    if (!point)
        throw std::invalid_argument("ui driver: '" + std::string(path) + "' is not shown on a canvas");
    return *point;
}

void UiDriver::Frame() const {
    Engine::Current().Tick(frameTime_);
}

void UiDriver::Press(Vector2 point) {
    // A second press without a release between would leave the first one open.
    if (down_) Release();
    InputFeed& feed = GetService<InputFeed>();
    position_       = point;
    if (button_ == PointerButton::Touch) {
        feed.TouchDown(finger_, point);
    } else {
        feed.SetMouse(point);
        feed.SetMouseButton(static_cast<int>(button_), true);
    }
    down_ = true;
    Frame();
}

void UiDriver::MoveTo(Vector2 point) {
    InputFeed& feed = GetService<InputFeed>();
    position_       = point;
    if (button_ == PointerButton::Touch) {
        // A lifted finger has no movement to feed, but its position is still remembered and the
        // frame still runs.
        if (down_) feed.TouchMove(finger_, point);
    } else {
        feed.SetMouse(point);
    }
    Frame();
}

void UiDriver::Release() {
    Release(position_);
}

void UiDriver::Release(Vector2 point) {
    // Without a press nothing is fed and no frame runs.
    if (!down_) return;
    InputFeed& feed = GetService<InputFeed>();
    position_       = point;
    if (button_ == PointerButton::Touch) {
        feed.TouchUp(finger_, point);
    } else {
        feed.SetMouse(point);
        feed.SetMouseButton(static_cast<int>(button_), false);
    }
    down_ = false;
    Frame();
}

void UiDriver::Click(Vector2 point) {
    Press(point);
    Release(point);
}

void UiDriver::Drag(Vector2 from, Vector2 to, int steps) {
    Press(from);
    const int n = steps < 1 ? 1 : steps;
    // From x 0 to 100 in 4 steps it visits 25, 50, 75 and 100; the last step lands on `to` before
    // the release.
    for (int i = 1; i <= n; ++i) MoveTo(Lerp(from, to, static_cast<float>(i) / static_cast<float>(n)));
    Release(to);
}

void UiDriver::Cancel() {
    if (!down_) return;
    // The mouse branch must return here, as Release has already cleared `down_` and run the frame.
    if (button_ != PointerButton::Touch) {
        Release();
        return;
    }
    GetService<InputFeed>().TouchCancel(finger_);
    down_ = false;
    Frame();
}

} // namespace vorrowdun::engine
