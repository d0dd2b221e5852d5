/*
 * Turns the frame's touch and mouse state into handler calls on scene objects. Dispatch runs at
 * the engine's UI step and feeds Press, Move and Release, which keep one PointerState per pointer
 * id in a map from press to release. Hit testing walks the same draw list that is used for
 * drawing, backwards, so what is seen on top is what is hit. Handlers are held as Refs and looked
 * up again at each delivery, because one handler may destroy or disable the next. Receivers of
 * release and drag events are fixed at the press; drop and click receivers are found at the
 * release.
 */
#include "engine/ui/UiSystem.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Screen.h"

#include <algorithm>
#include <string>
#include <utility>

namespace vorrowdun::engine {

namespace {

// The object's active and enabled components of handler kind H.
template <class H> std::vector<Ref<Component>> LiveHandlers(GameObject& object) {
    // Collects Refs rather than pointers, so that a component destroyed between collection and
    // delivery reads as null in Deliver. H need not derive from Component: the dynamic_cast asks
    // whether the concrete component also implements it.
    std::vector<Ref<Component>> out;
    for (int i = 0; i < object.ComponentCount(); ++i) {
        Component& c = object.ComponentAt(i);
        if (c.ActiveAndEnabled() && dynamic_cast<H*>(&c)) out.emplace_back(c);
    }
    return out;
}

// The object, from `from` up through its ancestors, nearest to it with a live handler of kind H.
template <class H> GameObject* NearestHandling(GameObject* from) {
    // The starting object counts as its own nearest candidate, and a null start gives null. An
    // object whose handlers are disabled is passed over, so the event goes to the next ancestor
    // with a live one.
    for (Transform* t = from ? &from->GetTransform() : nullptr; t; t = t->Parent()) {
        if (!LiveHandlers<H>(t->gameObject()).empty()) return &t->gameObject();
    }
    return nullptr;
}

// Runs `call` on each handler that still exists (and, with `liveOnly`, is active and enabled),
// guarded and logged under `what`.
template <class H, class F>
void Deliver(const std::vector<Ref<Component>>& handlers, std::string_view what, bool liveOnly, F&& call) {
    for (const Ref<Component>& ref : handlers) {
        Component* c = ref.Get();
        // Checked just before each call, not once up front, since an earlier handler in the list
        // may have changed this one. Callers pass liveOnly as false for endings, so a component
        // that was disabled after hearing the beginning still hears the end.
        if (!c || (liveOnly && !c->ActiveAndEnabled())) continue;
        H* h = dynamic_cast<H*>(c);
        ComponentHooks::Call(*c, what, [&] { call(*h); });
    }
}

} // namespace

UiSystem::UiSystem() {
    GetService<InputFeed>();
    // The handler captures this, so the object has to stay at its address for as long as the step
    // can run.
    Engine::Current().AddStepHandler(FrameStep::UiDispatch, [this] { Dispatch(); });
}

// ---- draw order and hit testing

std::vector<Canvas*> UiSystem::CanvasesInDrawOrder() const {
    std::vector<Canvas*> canvases = Engine::Current().Listed<Canvas>();
    SortInDrawOrder(canvases);
    return canvases;
}

void UiSystem::SortInDrawOrder(std::vector<Canvas*>& canvases) {
    std::erase_if(canvases, [](const Canvas* c) { return !c->Enabled(); });
    // Canvases with equal mode and sort order keep the order they were found in, which needs the
    // stable sort. For example, screen 5, world 9, screen 1, world 2 becomes world 2, world 9,
    // screen 1, screen 5.
    std::stable_sort(canvases.begin(), canvases.end(), [](const Canvas* a, const Canvas* b) {
        const bool aScreen = a->GetMode() == Canvas::Mode::Screen;
        const bool bScreen = b->GetMode() == Canvas::Mode::Screen;
        if (aScreen != bScreen) return bScreen;
        return a->SortOrder() < b->SortOrder();
    });
}

std::vector<UiSystem::DrawItem> UiSystem::DrawList() const {
    std::vector<DrawItem> items;
    for (Canvas* canvas : CanvasesInDrawOrder()) {
        // The lambda receives itself as a parameter because it cannot name itself to recurse. An
        // object's graphics are added before its children are visited, which puts parents
        // underneath.
        auto walk = [&](auto& self, GameObject& o) -> void {
            for (Graphic* g : o.GetComponents<Graphic>()) {
                // A colour alpha of 0.5 under groups that give 0.5 yields 0.25. Graphics whose
                // alpha is 0 stay in the list, and HitTest does not look at alpha, so a fully
                // transparent image can still be a touch target.
                if (g->Enabled()) items.push_back({g, canvas, g->GetColor().a * CanvasGroup::AlphaAt(o)});
            }
            Transform& t = o.GetTransform();
            for (int i = 0; i < t.ChildCount(); ++i) {
                GameObject& child = t.GetChild(i)->gameObject();
                // A canvas inside this one is a layer of its own.
                if (child.ActiveInHierarchy() && !child.GetComponent<Canvas>()) self(self, child);
            }
        };
        walk(walk, canvas->gameObject());
    }
    return items;
}

std::optional<ViewVolume> UiSystem::MainView() const {
    if (const Camera* camera = Camera::Main()) return camera->View();
    return std::nullopt;
}

bool UiSystem::Hits(RectTransform& rect, const Canvas& canvas, Vector2 screen,
                    const std::optional<ViewVolume>& view) const {
    // Stays empty when the ray gives no point on the rectangle's plane, or for a world canvas
    // without a main camera; both count as a miss. Screen canvases are probed straight along the
    // forward axis, world canvases from the camera's position through the screen point.
    std::optional<Vector2> local;
    if (canvas.GetMode() == Canvas::Mode::Screen) {
        local = rect.LocalPointOnPlane({screen.x, screen.y, 0.0f}, Vector3::Forward(), false);
    } else if (view) {
        local = rect.LocalPointOnPlane(view->position, ScreenToDirection(*view, screen), true);
    }
    return local && rect.LocalRect().Contains(*local);
}

GameObject* UiSystem::HitTest(Vector2 screen) const {
    const std::vector<DrawItem>     items = DrawList();
    const std::optional<ViewVolume> view  = MainView();
    // Last drawn is topmost, so the first match from the end wins. Graphics that are not images,
    // images that are not touch targets and those in untouchable groups are passed through to
    // whatever lies below.
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        auto* image = dynamic_cast<Image*>(it->graphic);
        if (!image || !image->TouchTarget()) continue;
        GameObject& o = image->gameObject();
        if (CanvasGroup::TouchableAt(o) && Hits(image->Rect(), *it->canvas, screen, view)) return &o;
    }
    return nullptr;
}

std::optional<Vector2> UiSystem::ScreenPointOf(GameObject& object) const {
    const auto*   rect   = object.GetComponent<RectTransform>();
    const Canvas* canvas = Canvas::Of(object);
    if (!rect || !canvas) return std::nullopt;
    const Vector3 centre = rect->WorldCenter();
    // Objects on a screen canvas are laid out in logical screen units already, so x and y need no
    // projection.
    if (canvas->GetMode() == Canvas::Mode::Screen) return Vector2{centre.x, centre.y};
    const std::optional<ViewVolume> view = MainView();
    if (!view) return std::nullopt;
    return WorldToScreen(*view, centre);
}

// ---- pointer dispatch

void UiSystem::Dispatch() {
    const InputFeed::State in = GetService<InputFeed>().Current();
    for (const Touch& t : in.touches) {
        switch (t.phase) {
        case TouchPhase::Began:
            Press(t.fingerId, PointerButton::Touch, t.position);
            break;
        case TouchPhase::Moved:
            Move(t.fingerId, t.position);
            break;
        case TouchPhase::Stationary:
            break;
        case TouchPhase::Ended:
            // The last movement is delivered before the release, so a touch that crosses the drag
            // threshold in its final frame ends as a drag and not as a click. Move does nothing
            // when the position has not changed.
            Move(t.fingerId, t.position);
            Release(t.fingerId, t.position, false);
            break;
        case TouchPhase::Canceled:
            Release(t.fingerId, t.position, true);
            break;
        }
    }
    // A held left button that is also touch 0 (the desktop window, or a phone that reports its
    // first finger as the mouse) is pressed once: while touches are down, they alone press.
    const bool touching = !in.touches.empty();
    for (int b = 0; b < kMouseButtons; ++b) {
        if (b == 0 && touching) continue;
        const auto i  = static_cast<std::size_t>(b);
        // Mouse and finger ids are keys of the same map, so they must not overlap.
        const int  id = MousePointerId(b);
        // A button that goes down and up within one frame is pressed here and released below, at
        // the same position, so a quick click is not lost.
        if (in.buttonsDown[i]) {
            Press(id, static_cast<PointerButton>(b), in.mouse);
        } else if (in.buttons[i] || in.buttonsUp[i]) {
            Move(id, in.mouse);
        }
        if (in.buttonsUp[i]) Release(id, in.mouse, false);
    }
}

PointerEvent UiSystem::EventFor(int pointerId, const PointerState& s, Vector2 position, Vector2 delta,
                                GameObject* hit) const {
    PointerEvent e;
    e.pointerId     = pointerId;
    e.button        = s.button;
    e.position      = position;
    e.delta         = delta;
    e.pressPosition = s.pressPosition;
    e.hit           = hit;
    // Empty until the drag has begun, even though the state already knows its possible source from
    // the press.
    e.dragSource    = s.dragging ? s.dragObject : Ref<GameObject>();
    return e;
}

void UiSystem::Press(int pointerId, PointerButton button, Vector2 position) {
    GameObject*  hit = HitTest(position);
    PointerState s;
    s.button            = button;
    s.pressPosition     = position;
    s.position          = position;
    GameObject* pressed = NearestHandling<PressHandler>(hit);
    if (pressed) s.pressHandlers = LiveHandlers<PressHandler>(*pressed);
    s.clickObject = NearestHandling<ClickHandler>(hit);
    // With a press on an icon inside a button, the button that handles clicks is the one held, not
    // the icon. Without a click handler it is the object that receives the press.
    s.heldObject  = s.clickObject ? s.clickObject.Get() : pressed;
    if (IsPrimary(button)) {
        if (GameObject* o = NearestHandling<DragHandler>(hit)) {
            s.dragObject    = o;
            s.dragHandlers  = LiveHandlers<DragHandler>(*o);
            // Kept apart from dragObject because a destroyed source also reads as null; the flag
            // tells "had one and lost it" from "never had one".
            s.hasDragSource = true;
        }
    }
    // Stored before the handlers run, so IsHeld already answers true inside OnPressed. The calls
    // below use the local copy and do not depend on the map entry.
    pointers_[pointerId] = s;
    const PointerEvent e = EventFor(pointerId, s, position, {}, hit);
    Deliver<PressHandler>(s.pressHandlers, "OnPressed", true, [&](PressHandler& h) { h.OnPressed(e); });
}

bool UiSystem::IsHeld(const GameObject& object) const {
    return std::any_of(pointers_.begin(), pointers_.end(), [&](const auto& p) {
        return !p.second.dragging && p.second.heldObject.Get() == &object;
    });
}

bool UiSystem::DragSourceAlive(int pointerId, PointerState& s) {
    if (!s.hasDragSource || s.dragCancelled) return false;
    if (s.dragObject) return true;
    // Cancelling lasts until the pointer is released, and the flag keeps the warning from
    // repeating. The dragging field stays true, so the object does not look held again and Release
    // gives no click.
    s.dragCancelled = true;
    if (s.dragging) {
        Log::Warn("ui: the drag of pointer " + std::to_string(pointerId) +
                  " was cancelled: its source was destroyed");
    }
    return false;
}

void UiSystem::Move(int pointerId, Vector2 position) {
    auto it = pointers_.find(pointerId);
    if (it == pointers_.end() || it->second.position == position) return;
    PointerState& s     = it->second;
    const Vector2 delta = position - s.position;
    s.position          = position;
    if (!DragSourceAlive(pointerId, s)) return;
    // Measured from the press, not from the last move, so slow movement adds up. With a threshold
    // of 10, a press at (0, 0) moved to (6, 0) does nothing; moving on to (12, 0) begins the drag
    // with a delta of (6, 0), and that same event goes to both OnDragBegan and OnDragged.
    const bool begins = !s.dragging && Distance(position, s.pressPosition) >= dragThreshold_;
    if (!s.dragging && !begins) return;
    s.dragging                                 = true;
    // Copied out of the map entry, so the deliveries do not rely on it while handlers run.
    const std::vector<Ref<Component>> handlers = s.dragHandlers;
    const PointerEvent                e        = EventFor(pointerId, s, position, delta, nullptr);
    if (begins)
        Deliver<DragHandler>(handlers, "OnDragBegan", true, [&](DragHandler& h) { h.OnDragBegan(e); });
    Deliver<DragHandler>(handlers, "OnDragged", true, [&](DragHandler& h) { h.OnDragged(e); });
}

void UiSystem::Release(int pointerId, Vector2 position, bool cancelled) {
    auto it = pointers_.find(pointerId);
    if (it == pointers_.end()) return;
    // Taken out of the map before anything is called, so IsHeld no longer counts this pointer
    // inside OnReleased or OnClicked.
    PointerState s = std::move(it->second);
    pointers_.erase(it);

    GameObject*        hit     = cancelled ? nullptr : HitTest(position);
    const bool         dragged = s.dragging && DragSourceAlive(pointerId, s);
    const PointerEvent e       = EventFor(pointerId, s, position, {}, hit);
    Deliver<PressHandler>(s.pressHandlers, "OnReleased", false, [&](PressHandler& h) { h.OnReleased(e); });
    if (dragged) {
        if (GameObject* target = cancelled ? nullptr : NearestHandling<DropHandler>(hit)) {
            Deliver<DropHandler>(LiveHandlers<DropHandler>(*target), "OnDropped", true,
                                 [&](DropHandler& h) { h.OnDropped(e); });
        }
        // The source hears the end even when it was hidden meanwhile.
        Deliver<DragHandler>(s.dragHandlers, "OnDragEnded", false, [&](DragHandler& h) { h.OnDragEnded(e); });
        return;
    }
    // A drag that lost its source arrives here with dragging still true and must not turn into a
    // click. The clickObject test also covers a press and release over nothing, where the
    // comparison below would match null with null.
    if (cancelled || s.dragging || !s.clickObject) return;
    // Releasing on a different child of the same button still counts, since both lead up to the
    // same click handler. The handlers are collected afresh, so ones disabled since the press are
    // left out.
    if (NearestHandling<ClickHandler>(hit) == s.clickObject.Get()) {
        Deliver<ClickHandler>(LiveHandlers<ClickHandler>(*s.clickObject), "OnClicked", true,
                              [&](ClickHandler& h) { h.OnClicked(e); });
    }
}

} // namespace vorrowdun::engine
