// Pointer events and the handlers that receive them. A component takes part by deriving from
// Component and from the handler kinds it wants; an event goes to the nearest object, from
// the widget hit up through its ancestors, that has an active and enabled component of that
// kind, and to every such component on that object in the order they were added.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"

namespace vorrowdun::engine {

// The mouse buttons, and a finger on the screen.
enum class PointerButton : int {
    Left   = 0,
    Right  = 1,
    Middle = 2,
    Touch  = 3,
};

// A finger or the left mouse button; only they drag.
[[nodiscard]] constexpr bool IsPrimary(PointerButton b) {
    return b == PointerButton::Left || b == PointerButton::Touch;
}

// Pointer ids: a finger keeps its own id (0 and up); mouse buttons have -1, -2 and -3.
[[nodiscard]] constexpr int MousePointerId(int button) {
    return -1 - button;
}

struct PointerEvent {
    int           pointerId = 0;
    PointerButton button    = PointerButton::Touch;
    Vector2       position;      // logical screen, y up
    Vector2       delta;         // since this pointer's previous event
    Vector2       pressPosition; // where it went down
    // The object hit where the event happened (none over nothing): for a drop, what lies under
    // the pointer; for a release or the end of a drag it may be far from the handler.
    Ref<GameObject> hit;
    // The object whose drag this is, for drags and drops; none otherwise.
    Ref<GameObject> dragSource;
};

// Pressed: the pointer went down on it. Released: that pointer came up again, wherever it is
// then; a handler that was hidden meanwhile still hears it.
class PressHandler {
public:
    virtual ~PressHandler() = default;
    virtual void OnPressed(const PointerEvent& /*e*/) {}
    virtual void OnReleased(const PointerEvent& /*e*/) {}
};

// Pressed and released on the same click handler without dragging.
class ClickHandler {
public:
    virtual ~ClickHandler()                       = default;
    virtual void OnClicked(const PointerEvent& e) = 0;
};

// A drag starts when a primary pointer pressed on the handler moves far enough. Began and
// moved reach it while it is active; the end always does, unless it was destroyed, which
// cancels the drag.
class DragHandler {
public:
    virtual ~DragHandler() = default;
    virtual void OnDragBegan(const PointerEvent& /*e*/) {}
    virtual void OnDragged(const PointerEvent& /*e*/) {}
    virtual void OnDragEnded(const PointerEvent& /*e*/) {}
};

// A drag released over it; it hears this before the drag's source hears the end.
class DropHandler {
public:
    virtual ~DropHandler()                        = default;
    virtual void OnDropped(const PointerEvent& e) = 0;
};

} // namespace vorrowdun::engine
