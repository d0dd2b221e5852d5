// Routines: member coroutines of a component that wait and resume across frames.
//   Routine Blink() { for (;;) { Flip(); co_await WaitSeconds(0.67f); } }
//   StartRoutine("Blink", Blink());
// A wait of s begun at scaled time T ends in the first later frame whose scaled time is >= T + s
// (within kTimeSlack, so that 120 frames of 1/60 s end a wait of 2 s).
// No wait ends in the frame it began, except an end-of-frame wait begun before that frame's end.
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace vorrowdun::engine {

class Component;
class RoutineList;
class RoutineScheduler;
struct RoutinePromise;
using RoutineFrame = std::coroutine_handle<RoutinePromise>;

class Routine {
public:
    using promise_type = RoutinePromise;

    Routine() = default;
    Routine(Routine&& o) noexcept : frame_(std::exchange(o.frame_, {})) {}
    Routine& operator=(Routine&& o) noexcept;
    ~Routine();

    // co_await of another routine runs it in place and goes on once it has finished.
    [[nodiscard]] bool      await_ready() const noexcept { return !frame_ || frame_.done(); }
    std::coroutine_handle<> await_suspend(RoutineFrame parent) noexcept;
    void                    await_resume() const noexcept {}

private:
    friend struct RoutinePromise;
    friend class RoutineScheduler;
    explicit Routine(RoutineFrame f) : frame_(f) {}
    RoutineFrame frame_;
};

// Which wait a suspended routine is in.
enum class WaitKind : std::uint8_t { None, NextFrame, Seconds, RealSeconds, EndOfFrame, Until };

// One started routine and its nest of awaited routines; owned by the scheduler, listed by its
// owner.
struct RoutineTask {
    std::uint64_t             id        = 0;
    Component*                owner     = nullptr;
    RoutineList*              list      = nullptr; // the owner's
    RoutineScheduler*         scheduler = nullptr;
    std::string               name;
    std::vector<RoutineFrame> frames; // the started routine, then the ones it awaits, innermost last
    WaitKind                  wait      = WaitKind::None;
    double                    until     = 0.0;
    std::uint64_t             waitFrame = 0;     // the frame the wait began in
    bool                      waitAtEnd = false; // an end-of-frame wait begun during a frame's end step
    std::function<bool()>     condition;
    bool                      running = false;
    bool               stopping = false; // stopped from inside its own step; freed at its next suspension
    bool               finished = false;
    std::exception_ptr error;
};

struct RoutinePromise {
    RoutineTask* task = nullptr;
    RoutineFrame parent; // set while this routine runs nested in another

    Routine             get_return_object() { return Routine(RoutineFrame::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
        bool                    await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(RoutineFrame self) const noexcept;
        void                    await_resume() const noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void         return_void() {}
    void         unhandled_exception();
};

// Waits until the next frame's routine step.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(RoutineFrame f) const;
    void await_resume() const noexcept {}
};

// Waits until this frame's end-of-frame step (the next frame's, when begun during it).
struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(RoutineFrame f) const;
    void await_resume() const noexcept {}
};

// Waits scaled seconds; stands still while the time scale is 0. A value can be kept and awaited
// again: each wait counts from the moment it begins.
struct WaitSeconds {
    float seconds = 0.0f;
    explicit WaitSeconds(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(RoutineFrame f) const;
    void await_resume() const noexcept {}
};

// Waits unscaled (real) seconds; runs on while the time scale is 0.
struct WaitRealSeconds {
    float seconds = 0.0f;
    explicit WaitRealSeconds(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(RoutineFrame f) const;
    void await_resume() const noexcept {}
};

// Waits until the condition holds at a routine step of a later frame.
struct WaitUntil {
    std::function<bool()> condition;
    explicit WaitUntil(std::function<bool()> c) : condition(std::move(c)) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(RoutineFrame f) const;
    void await_resume() const noexcept {}
};

// Names one started routine, to stop it later; empty when the start did nothing.
struct RoutineHandle {
    std::uint64_t id = 0;
    explicit      operator bool() const { return id != 0; }
    bool          operator==(const RoutineHandle&) const = default;
};

} // namespace vorrowdun::engine
