/*
 * Turns input events into a snapshot that stays the same for a whole frame. The setters of
 * InputFeed only append to a queue; the engine's input step calls Advance, which clears last
 * frame's edges and applies events from the front until one has to wait. The static readers of
 * Input then look at that snapshot through the engine's InputFeed service. An event set during a
 * frame is therefore not visible before the next input step.
 */
#include "engine/input/Input.h"

#include "engine/core/Engine.h"
#include "engine/core/Guard.h"

#include <algorithm>
#include <cctype>

namespace vorrowdun::engine {

namespace {

bool Contains(const std::vector<int>& v, int x) {
    return std::find(v.begin(), v.end(), x) != v.end();
}

// Released or canceled: seen for the rest of this frame, gone at the next input step.
bool Ended(const Touch& t) {
    return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
}

const InputFeed::State& State() {
    return GetService<InputFeed>().Current();
}

// In KeyCode order.
constexpr std::string_view kKeyNames[kKeyCount] = {
    "Escape", "Backspace", "Space",   "R",         "W",         "A",
    "S",      "D",         "UpArrow", "DownArrow", "LeftArrow", "RightArrow",
};

// The four-iterator std::equal also compares lengths, so "Up" does not match "UpArrow". The casts
// matter because tolower is undefined for negative char values.
bool SameLetters(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

} // namespace

// The value indexes the table unchecked, so `key` must be one of the enumerators.
std::string_view KeyName(KeyCode key) {
    return kKeyNames[static_cast<int>(key)];
}

std::optional<KeyCode> KeyFromName(std::string_view name) {
    for (int i = 0; i < kKeyCount; ++i)
        if (SameLetters(kKeyNames[i], name)) return static_cast<KeyCode>(i);
    return std::nullopt;
}

InputFeed::InputFeed() {
    // The handler keeps a plain `this`, so the feed must stay at the same address for as long as
    // the engine runs the step.
    Engine::Current().AddStepHandler(FrameStep::Input, [this] { Advance(); });
}

void InputFeed::SetKey(KeyCode key, bool down) {
    queue_.push_back({Kind::Key, static_cast<int>(key), down, 0.0f, {}});
}
void InputFeed::SetAxisRaw(Axis axis, float value) {
    queue_.push_back({Kind::AxisSet, static_cast<int>(axis), true, std::clamp(value, -1.0f, 1.0f), {}});
}
void InputFeed::ClearAxisRaw(Axis axis) {
    queue_.push_back({Kind::AxisClear, static_cast<int>(axis), false, 0.0f, {}});
}
void InputFeed::TouchDown(int fingerId, Vector2 position) {
    queue_.push_back({Kind::Down, fingerId, true, 0.0f, position});
}
void InputFeed::TouchMove(int fingerId, Vector2 position) {
    queue_.push_back({Kind::Move, fingerId, true, 0.0f, position});
}
void InputFeed::TouchUp(int fingerId, Vector2 position) {
    queue_.push_back({Kind::Up, fingerId, false, 0.0f, position});
}
void InputFeed::TouchCancel(int fingerId) {
    queue_.push_back({Kind::Cancel, fingerId, false, 0.0f, {}});
}
void InputFeed::SetMouse(Vector2 position) {
    queue_.push_back({Kind::Mouse, 0, false, 0.0f, position});
}
void InputFeed::SetMouseButton(int button, bool down) {
    // Dropped here because ApplyEdge indexes its arrays without a check.
    if (button < 0 || button >= kMouseButtons) return;
    queue_.push_back({Kind::Button, button, down, 0.0f, {}});
}

// The pointer goes into the touches vector, so it holds only until a touch is added or erased.
Touch* InputFeed::FindTouch(int fingerId) {
    for (Touch& t : state_.touches)
        if (t.fingerId == fingerId) return &t;
    return nullptr;
}

// Runs once per input step. Ended touches are erased before the queue is read, which lets a
// waiting touch-down of the same finger through. The first event that must wait also holds back
// everything behind it, even for other keys, so events keep their order. Down, up, down of one key
// queued together take three frames.
void InputFeed::Advance() {
    // Touches that ended last frame are gone; the rest stand still unless moved.
    std::erase_if(state_.touches, Ended);
    for (Touch& t : state_.touches) {
        t.phase         = TouchPhase::Stationary;
        t.deltaPosition = {};
    }
    // Only the edges are cleared; `keys` and `buttons` carry over, so a held key stays held
    // without new events.
    state_.keysDown    = {};
    state_.keysUp      = {};
    state_.buttonsDown = {};
    state_.buttonsUp   = {};
    changedKeys_.clear();
    changedButtons_.clear();
    changedFingers_.clear();
    // A second change of the same key, button or finger waits for the next frame, so that
    // every press and release is seen in a frame of its own.
    while (!queue_.empty() && Apply(queue_.front())) queue_.pop_front();
}

template <std::size_t N>
bool InputFeed::ApplyEdge(std::array<bool, N>& held, std::array<bool, N>& down, std::array<bool, N>& up,
                          std::vector<int>& changed, const Event& e) {
    const auto i = static_cast<std::size_t>(e.id);
    // A repeat of the current state, such as a second press while held, is used up without an
    // edge.
    if (held[i] == e.on) return true;
    if (Contains(changed, e.id)) return false;
    changed.push_back(e.id);
    held[i]               = e.on;
    (e.on ? down : up)[i] = true;
    return true;
}

// True means the event is finished with, whether it was applied or ignored; false leaves it at the
// front of the queue for the next frame.
bool InputFeed::Apply(const Event& e) {
    switch (e.kind) {
    case Kind::Key:
        return ApplyEdge(state_.keys, state_.keysDown, state_.keysUp, changedKeys_, e);
    case Kind::Button:
        return ApplyEdge(state_.buttons, state_.buttonsDown, state_.buttonsUp, changedButtons_, e);
    // Axis and mouse events have no edges to protect, so several may apply in one frame and the
    // last one wins.
    case Kind::AxisSet:
        state_.axisSet[static_cast<std::size_t>(e.id)]   = true;
        state_.axisValue[static_cast<std::size_t>(e.id)] = e.value;
        return true;
    case Kind::AxisClear:
        // The old value stays in axisValue, but AxisRaw doesn't read it while axisSet is false.
        state_.axisSet[static_cast<std::size_t>(e.id)] = false;
        return true;
    case Kind::Mouse:
        state_.mouse = e.position;
        return true;
    case Kind::Down: {
        if (const Touch* t = FindTouch(e.id)) {
            // The same finger again: after its release has been seen, else ignored.
            return !Ended(*t);
        }
        state_.touches.push_back({e.id, e.position, {}, TouchPhase::Began});
        // Remembered so that a release queued for the same frame waits and the Began phase gets a
        // frame of its own.
        changedFingers_.push_back(e.id);
        return true;
    }
    case Kind::Move: {
        Touch* t = FindTouch(e.id);
        if (!t || Ended(*t)) return true; // no such finger
        // Moves within a frame add up: from x 10 to 14 and then to 20 gives a delta of 10.
        t->deltaPosition += e.position - t->position;
        t->position = e.position;
        // Began outranks Moved, so a finger that lands and moves in one frame is still reported as
        // new.
        if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
        return true;
    }
    case Kind::Up:
    case Kind::Cancel: {
        Touch* t = FindTouch(e.id);
        if (!t) return true;
        if (Contains(changedFingers_, e.id) && t->phase == TouchPhase::Began) return false;
        if (Ended(*t)) return true;
        // A release carries a final position, whose travel counts in the delta; a cancel has none,
        // so the touch stays where it was.
        if (e.kind == Kind::Up) {
            t->deltaPosition += e.position - t->position;
            t->position = e.position;
        }
        t->phase = e.kind == Kind::Up ? TouchPhase::Ended : TouchPhase::Canceled;
        return true;
    }
    }
    return true;
}

float Input::AxisRaw(Axis axis) {
    const InputFeed::State& s = State();
    const auto              a = static_cast<std::size_t>(axis);
    // An override wins over the keys even when its value is 0. Without one, opposite keys held
    // together cancel out: 1 - 1 = 0.
    if (s.axisSet[a]) return s.axisValue[a];
    auto held = [&](KeyCode k) { return s.keys[static_cast<std::size_t>(k)] ? 1.0f : 0.0f; };
    return axis == Axis::Horizontal ? held(KeyCode::D) - held(KeyCode::A)
                                    : held(KeyCode::W) - held(KeyCode::S);
}

bool Input::Key(KeyCode key) {
    return State().keys[static_cast<std::size_t>(key)];
}
bool Input::KeyDown(KeyCode key) {
    return State().keysDown[static_cast<std::size_t>(key)];
}
bool Input::KeyUp(KeyCode key) {
    return State().keysUp[static_cast<std::size_t>(key)];
}
int Input::TouchCount() {
    return static_cast<int>(State().touches.size());
}
// Returns a copy, which stays valid after the next input step changes the list.
Touch Input::GetTouch(int index) {
    return At(State().touches, index, "touch index");
}
Vector2 Input::MousePosition() {
    return State().mouse;
}
bool Input::MouseButton(int button) {
    return At(State().buttons, button, "mouse button");
}
bool Input::MouseButtonDown(int button) {
    return At(State().buttonsDown, button, "mouse button");
}
bool Input::MouseButtonUp(int button) {
    return At(State().buttonsUp, button, "mouse button");
}

} // namespace vorrowdun::engine
