// The interface service of an engine: at the frame's UI step it turns the frame's touches and
// mouse buttons into pointer events on the widgets they hit (see Pointer.h for who receives
// what), and it keeps the draw order that the desktop backend draws.
//
// Per pointer: down -> pressed (nearest press handler of the widget hit); moving past the drag
// threshold -> drag began, then dragged on every move (nearest drag handler of the widget first
// pressed; primary pointers only); up -> released, then either dropped (nearest drop handler
// under the pointer) followed by the drag's end at its source, or clicked (when released over
// the click handler that was pressed). A cancelled touch ends its drag without a drop or click.
// A touch ending this frame still counts in Input::TouchCount() while its events run.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"
#include "engine/render/ViewVolume.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Pointer.h"

#include <map>
#include <optional>
#include <vector>

namespace vorrowdun::engine {

class UiSystem {
public:
    UiSystem(); // registers its UI-step handler

    // How far (logical units) a pressed pointer moves before its drag begins.
    [[nodiscard]] float DragThreshold() const { return dragThreshold_; }
    void                SetDragThreshold(float distance) { dragThreshold_ = distance; }

    // One drawn element: world canvases first, then screen canvases, each in ascending sort
    // order; within a canvas parents before children and siblings in order, so later items
    // cover earlier ones. `alpha` is the colour's alpha times the canvas groups' alphas.
    struct DrawItem {
        Graphic* graphic;
        Canvas*  canvas;
        float    alpha;
    };
    [[nodiscard]] std::vector<DrawItem> DrawList() const;
    // The enabled canvases on active objects, in draw order.
    [[nodiscard]] std::vector<Canvas*> CanvasesInDrawOrder() const;
    // Drops the disabled canvases of a list in find order and puts the rest in draw order.
    static void SortInDrawOrder(std::vector<Canvas*>& canvases);

    // The object of the topmost image that touches hit at a logical point: a touch target,
    // enabled and active, under no canvas group that lets touches through, its rectangle
    // containing the point (world canvases through the main camera). nullptr over nothing.
    [[nodiscard]] GameObject* HitTest(Vector2 screen) const;
    // Whether a pointer is held down on the object: pressed on it, or on a widget whose clicks
    // (else presses) it handles, and not dragging. The interface draws it pressed.
    [[nodiscard]] bool IsHeld(const GameObject& object) const;
    // Where the centre of an object's rectangle appears on the logical screen; none when it is
    // on no canvas, or on a world canvas that the main camera does not face.
    [[nodiscard]] std::optional<Vector2> ScreenPointOf(GameObject& object) const;

private:
    struct PointerState {
        PointerButton               button = PointerButton::Touch;
        Vector2                     pressPosition;
        Vector2                     position;
        std::vector<Ref<Component>> pressHandlers;
        Ref<GameObject>             clickObject;
        Ref<GameObject>             heldObject; // the click handler's, else the press handler's
        Ref<GameObject>             dragObject;
        std::vector<Ref<Component>> dragHandlers;
        bool                        hasDragSource = false;
        bool                        dragging      = false; // the drag began
        bool                        dragCancelled = false; // its source was destroyed
    };

    void Dispatch();
    void Press(int pointerId, PointerButton button, Vector2 position);
    void Move(int pointerId, Vector2 position);
    void Release(int pointerId, Vector2 position, bool cancelled);
    // False when there is no drag source, or it was destroyed (which cancels a running drag,
    // logged once).
    bool                       DragSourceAlive(int pointerId, PointerState& s);
    [[nodiscard]] PointerEvent EventFor(int pointerId, const PointerState& s, Vector2 position, Vector2 delta,
                                        GameObject* hit) const;
    [[nodiscard]] std::optional<ViewVolume> MainView() const;
    [[nodiscard]] bool                      Hits(RectTransform& rect, const Canvas& canvas, Vector2 screen,
                                                 const std::optional<ViewVolume>& view) const;

    std::map<int, PointerState> pointers_;
    float                       dragThreshold_ = 10.0f;
};

} // namespace vorrowdun::engine
