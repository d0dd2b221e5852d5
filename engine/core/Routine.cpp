/*
 * Moves control between nested routines and hands waits to the scheduler. Awaiting a Routine
 * pushes its frame onto the task and runs it at once; when it ends, the final awaiter frees it and
 * continues the parent. Awaiting a wait type records the wait through BeginWait and returns
 * control to whoever resumed the task.
 */
#include "engine/core/Routine.h"

#include "engine/core/RoutineScheduler.h"

namespace vorrowdun::engine {

// ---------------------------------------------------------------- coroutine plumbing

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (frame_) frame_.destroy();
        frame_ = std::exchange(o.frame_, {});
    }
    return *this;
}

Routine::~Routine() {
    if (frame_) frame_.destroy();
}

std::coroutine_handle<> Routine::await_suspend(RoutineFrame parent) noexcept {
    // The awaited routine joins its parent's task and runs at once; the task owns its frame.
    RoutineTask* task      = parent.promise().task;
    // Emptying frame_ passes ownership to the task, so this Routine's destructor won't destroy the
    // frame a second time.
    RoutineFrame child     = std::exchange(frame_, {});
    child.promise().task   = task;
    child.promise().parent = parent;
    task->frames.push_back(child);
    return child;
}

std::coroutine_handle<> RoutinePromise::FinalAwaiter::await_suspend(RoutineFrame self) const noexcept {
    RoutinePromise& p = self.promise();
    // After an error the parent is not resumed, so a try block around its co_await can't catch a
    // nested routine's exception: the whole task ends.
    if (p.parent && !p.task->error) {
        // A nested routine has finished: free it and go on with the one that awaited it.
        RoutineFrame parent = p.parent;
        p.task->frames.pop_back();
        self.destroy();
        return parent;
    }
    // The frame stays suspended at its end, for FreeTask to destroy.
    return std::noop_coroutine();
}

void RoutinePromise::unhandled_exception() {
    // With no task to hold the error, it leaves through resume().
    if (!task) throw;
    task->error = std::current_exception();
}

namespace {
void Suspend(RoutineFrame f, WaitKind kind, double seconds, std::function<bool()> condition) {
    RoutineTask& t = *f.promise().task;
    t.scheduler->BeginWait(t, kind, seconds, std::move(condition));
}
} // namespace

void NextFrame::await_suspend(RoutineFrame f) const {
    Suspend(f, WaitKind::NextFrame, 0.0, {});
}
void EndOfFrame::await_suspend(RoutineFrame f) const {
    Suspend(f, WaitKind::EndOfFrame, 0.0, {});
}
void WaitSeconds::await_suspend(RoutineFrame f) const {
    Suspend(f, WaitKind::Seconds, static_cast<double>(seconds), {});
}
void WaitRealSeconds::await_suspend(RoutineFrame f) const {
    Suspend(f, WaitKind::RealSeconds, static_cast<double>(seconds), {});
}
void WaitUntil::await_suspend(RoutineFrame f) const {
    // The condition is copied, so the same WaitUntil can be awaited again.
    Suspend(f, WaitKind::Until, 0.0, condition);
}

} // namespace vorrowdun::engine
