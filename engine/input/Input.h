// Per-frame input state: keys, the raw axes, touches and the mouse, in the 1920 x 1080 logical
// screen with y up. Backends and tests write through InputFeed; what they write is applied at
// the next frame's input step and read through Input during that frame.
#pragma once

#include "engine/math/Vector.h"

#include <array>
#include <deque>
#include <optional>
#include <string_view>
#include <vector>

namespace vorrowdun::engine {

enum class KeyCode : int {
    Escape     = 0,
    Backspace  = 1,
    Space      = 2,
    R          = 3,
    W          = 4,
    A          = 5,
    S          = 6,
    D          = 7,
    UpArrow    = 8,
    DownArrow  = 9,
    LeftArrow  = 10,
    RightArrow = 11,
};
inline constexpr int kKeyCount = 12;

// The key's name as above ("W", "Escape", "UpArrow"); a name read back, in any case, or none.
[[nodiscard]] std::string_view       KeyName(KeyCode key);
[[nodiscard]] std::optional<KeyCode> KeyFromName(std::string_view name);

// Horizontal: A -1, D +1. Vertical: S -1, W +1. Only those keys drive them.
enum class Axis : int { Horizontal = 0, Vertical = 1 };

enum class TouchPhase : int { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Canceled = 4 };

struct Touch {
    int        fingerId = 0;
    Vector2    position;
    Vector2    deltaPosition; // since the previous frame
    TouchPhase phase = TouchPhase::Began;
};

inline constexpr int kMouseButtons = 3;

// The writing side: a service of the engine.
class InputFeed {
public:
    InputFeed(); // registers its input-step handler

    void SetKey(KeyCode key, bool down);
    // Overrides what the keys give for `axis` (clamped to -1..1) until cleared.
    void SetAxisRaw(Axis axis, float value);
    void ClearAxisRaw(Axis axis);
    void TouchDown(int fingerId, Vector2 position);
    void TouchMove(int fingerId, Vector2 position);
    void TouchUp(int fingerId, Vector2 position);
    void TouchCancel(int fingerId);
    void SetMouse(Vector2 position);
    void SetMouseButton(int button, bool down);

    // The state of the running frame.
    struct State {
        std::array<bool, kKeyCount>     keys{};
        std::array<bool, kKeyCount>     keysDown{};
        std::array<bool, kKeyCount>     keysUp{};
        std::array<bool, 2>             axisSet{};
        std::array<float, 2>            axisValue{};
        std::vector<Touch>              touches;
        Vector2                         mouse;
        std::array<bool, kMouseButtons> buttons{};
        std::array<bool, kMouseButtons> buttonsDown{};
        std::array<bool, kMouseButtons> buttonsUp{};
    };
    [[nodiscard]] const State& Current() const { return state_; }

private:
    enum class Kind { Key, AxisSet, AxisClear, Down, Move, Up, Cancel, Mouse, Button };
    struct Event {
        Kind    kind;
        int     id;
        bool    on;
        float   value;
        Vector2 position;
    };

    void   Advance();             // the input step
    bool   Apply(const Event& e); // false when it must wait for the next frame
    Touch* FindTouch(int fingerId);
    // A key or button change with its down/up edge; false when it already changed this frame.
    template <std::size_t N>
    bool ApplyEdge(std::array<bool, N>& held, std::array<bool, N>& down, std::array<bool, N>& up,
                   std::vector<int>& changed, const Event& e);

    std::deque<Event> queue_;
    State             state_;
    std::vector<int>  changedKeys_, changedButtons_, changedFingers_; // this frame's edges
};

// The reading side, for the current engine.
struct Input {
    [[nodiscard]] static float AxisRaw(Axis axis); // -1, 0 or +1 from keys
    [[nodiscard]] static bool  Key(KeyCode key);
    [[nodiscard]] static bool  KeyDown(KeyCode key); // pressed this frame
    [[nodiscard]] static bool  KeyUp(KeyCode key);   // released this frame
    // Touches down this frame, in the order they went down; one ending this frame still counts.
    [[nodiscard]] static int     TouchCount();
    [[nodiscard]] static Touch   GetTouch(int index); // std::out_of_range outside 0..TouchCount()-1
    [[nodiscard]] static Vector2 MousePosition();
    [[nodiscard]] static bool    MouseButton(int button);
    [[nodiscard]] static bool    MouseButtonDown(int button);
    [[nodiscard]] static bool    MouseButtonUp(int button);
};

} // namespace vorrowdun::engine
