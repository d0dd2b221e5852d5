#include "engine/core/Routine.h"

#include "engine/core/Engine.h"
#include "engine/core/Guard.h"
#include "engine/core/Log.h"

#include <algorithm>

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
    RoutineFrame child     = std::exchange(frame_, {});
    child.promise().task   = task;
    child.promise().parent = parent;
    task->frames.push_back(child);
    return child;
}

std::coroutine_handle<> RoutinePromise::FinalAwaiter::await_suspend(RoutineFrame self) const noexcept {
    RoutinePromise& p = self.promise();
    if (p.parent && !p.task->error) {
        // A nested routine has finished: free it and go on with the one that awaited it.
        RoutineFrame parent = p.parent;
        p.task->frames.pop_back();
        self.destroy();
        return parent;
    }
    return std::noop_coroutine();
}

void RoutinePromise::unhandled_exception() {
    if (!task) throw;
    task->error = std::current_exception();
}

void NextFrame::await_suspend(RoutineFrame f) const {
    Engine::Current().BeginWait(f, WaitKind::NextFrame, 0.0, {});
}
void EndOfFrame::await_suspend(RoutineFrame f) const {
    Engine::Current().BeginWait(f, WaitKind::EndOfFrame, 0.0, {});
}
void WaitSeconds::await_suspend(RoutineFrame f) const {
    Engine::Current().BeginWait(f, WaitKind::Seconds, static_cast<double>(seconds), {});
}
void WaitRealSeconds::await_suspend(RoutineFrame f) const {
    Engine::Current().BeginWait(f, WaitKind::RealSeconds, static_cast<double>(seconds), {});
}
void WaitUntil::await_suspend(RoutineFrame f) const {
    Engine::Current().BeginWait(f, WaitKind::Until, 0.0, condition);
}

// ---------------------------------------------------------------- the scheduler

void Engine::BeginWait(RoutineFrame frame, WaitKind kind, double seconds, std::function<bool()> condition) {
    RoutineTask& t = *frame.promise().task;
    t.wait         = kind;
    t.waitFrame    = frame_;
    t.waitAtEnd    = inEndOfFrame_;
    t.condition    = std::move(condition);
    if (kind == WaitKind::Seconds) t.until = now_ + seconds;
    if (kind == WaitKind::RealSeconds) t.until = unscaledNow_ + seconds;
}

RoutineHandle Engine::StartRoutine(Component& owner, std::string name, Routine routine) {
    if (!routine.frame_ || routinesClosed_) return {};
    if (!owner.owner_->activeInHierarchy_ || owner.dying_) {
        Log::Warn(owner.TypeName() + ": routine '" + name + "' not started, '" + owner.owner_->Name() +
                  "' is inactive");
        return {};
    }
    auto task   = std::make_unique<RoutineTask>();
    task->id    = nextTaskId_++;
    task->owner = &owner;
    task->name  = std::move(name);
    task->frames.push_back(std::exchange(routine.frame_, {}));
    task->frames.front().promise().task = task.get();
    RoutineTask& t                      = *task;
    tasks_.push_back(std::move(task));
    ++owner.routines_;
    Resume(t);
    return {t.id};
}

void Engine::Resume(RoutineTask& t) {
    t.wait      = WaitKind::None;
    t.condition = nullptr;
    if (observer_) observer_(*t.owner, Hook::Routine);
    t.running = true;
    t.frames.back().resume();
    t.running = false;
    if (t.error) {
        LogFailure(t.owner->TypeName() + " routine '" + t.name + "' on '" + t.owner->owner_->Name() + "'",
                   t.error);
        t.error = nullptr;
        FreeTask(t);
        return;
    }
    if (t.stopping || t.frames.front().done()) FreeTask(t);
}

void Engine::FreeTask(RoutineTask& t) {
    if (t.finished) return;
    t.finished = true;
    // Innermost first; each awaited routine's frame belongs to the task, not to its parent.
    while (!t.frames.empty()) {
        RoutineFrame f = t.frames.back();
        t.frames.pop_back();
        f.destroy();
    }
    t.condition = nullptr;
    --t.owner->routines_;
}

void Engine::StopTask(RoutineTask& t) {
    if (t.finished) return;
    if (t.running) {
        t.stopping = true; // ends at its next suspension
        return;
    }
    FreeTask(t);
}

void Engine::StopRoutinesOf(Component& owner) {
    if (owner.routines_ == 0) return;
    // By index: freeing a frame may start routines, which grows the list.
    const std::size_t n = tasks_.size();
    for (std::size_t i = 0; i < n; ++i)
        if (tasks_[i]->owner == &owner) StopTask(*tasks_[i]);
}

void Engine::ResumeRoutines(bool endOfFrame) {
    // Routines started during this step wait for a later one.
    const std::size_t n = tasks_.size();
    for (std::size_t i = 0; i < n; ++i) {
        RoutineTask& t = *tasks_[i];
        if (t.finished || t.running || t.stopping) continue;
        const bool later = frame_ > t.waitFrame;
        bool       due   = false;
        switch (t.wait) {
        case WaitKind::None:
            break;
        case WaitKind::NextFrame:
            due = !endOfFrame && later;
            break;
        case WaitKind::Seconds:
            due = !endOfFrame && later && now_ + kTimeSlack >= t.until;
            break;
        case WaitKind::RealSeconds:
            due = !endOfFrame && later && unscaledNow_ + kTimeSlack >= t.until;
            break;
        case WaitKind::EndOfFrame:
            due = endOfFrame && !(t.waitAtEnd && !later);
            break;
        case WaitKind::Until:
            if (!endOfFrame && later) {
                const std::function<bool()> condition = t.condition; // it may stop this very task
                try {
                    due = condition();
                } catch (...) {
                    LogFailure(t.owner->TypeName() + " routine '" + t.name + "' condition",
                               std::current_exception());
                    FreeTask(t);
                }
            }
            break;
        }
        if (due && !t.finished) Resume(t);
    }
}

} // namespace vorrowdun::engine
