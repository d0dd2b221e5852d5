// Drives the interface the way a player does, for tests and scripted runs: one pointer (a
// finger or a mouse button) pressed, moved, released, clicked and dragged at objects named by
// path ("Canvas/Inventory/Slot3") or at logical screen points. Each step feeds the input and
// runs frames of the current engine until the interface has seen it.
#pragma once

#include "engine/math/Vector.h"
#include "engine/ui/Pointer.h"

#include <string_view>

namespace vorrowdun::engine {

class UiDriver {
public:
    // A finger (id `finger`) or a mouse button; Touch uses the finger, the others the mouse.
    explicit UiDriver(PointerButton button = PointerButton::Touch, int finger = 0,
                      double frameTime = 1.0 / 64.0);

    // The centre of the object's rectangle on the logical screen. std::invalid_argument when no
    // active object has that path or it is not shown on a canvas.
    [[nodiscard]] static Vector2 PointOf(std::string_view path);

    void Press(std::string_view path) { Press(PointOf(path)); }
    void Press(Vector2 point);
    void MoveTo(std::string_view path) { MoveTo(PointOf(path)); }
    void MoveTo(Vector2 point);
    // Releases where the pointer is, or after moving to the object or point.
    void Release();
    void Release(std::string_view path) { Release(PointOf(path)); }
    void Release(Vector2 point);
    // Press and release at one place.
    void Click(std::string_view path) { Click(PointOf(path)); }
    void Click(Vector2 point);
    // Press at `from`, move to `to` in `steps` even steps, release there.
    void Drag(std::string_view from, std::string_view to, int steps = 4) {
        Drag(PointOf(from), PointOf(to), steps);
    }
    void Drag(Vector2 from, Vector2 to, int steps = 4);
    // Cancels the touch (the system took it away); a mouse button is released instead.
    void Cancel();

    [[nodiscard]] bool    Down() const { return down_; }
    [[nodiscard]] Vector2 Position() const { return position_; }

private:
    void Frame() const;

    PointerButton button_;
    int           finger_;
    double        frameTime_;
    bool          down_ = false;
    Vector2       position_;
};

} // namespace vorrowdun::engine
