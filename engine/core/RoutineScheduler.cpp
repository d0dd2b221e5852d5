/*
 * Runs started routines from one wait to the next. Start runs a routine to its first suspension;
 * ResumeDue later picks the tasks whose wait is over, and Resume runs each to its next suspension
 * or its end. tasks_ owns the tasks, while each owner's RoutineList only points at them. Ending a
 * task frees its coroutine frames at once but leaves the task marked finished until DropEnded or
 * Close, so references held during a step remain valid.
 */
#include "engine/core/RoutineScheduler.h"

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Guard.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <utility>

namespace vorrowdun::engine {

RoutineScheduler::RoutineScheduler(const Engine&                                      clock,
                                   const std::function<void(const Component&, Hook)>& observer)
    : clock_(clock), observer_(observer) {}

RoutineScheduler::~RoutineScheduler() {
    Close();
}

RoutineHandle RoutineScheduler::Start(Component& owner, RoutineList& list, std::string name,
                                      Routine routine) {
    // A refused routine keeps its frame, which its own destructor then destroys without having run
    // it.
    if (!routine.frame_ || closed_) return {};
    auto task       = std::make_unique<RoutineTask>();
    task->id        = nextId_++;
    task->owner     = &owner;
    task->list      = &list;
    task->scheduler = this;
    task->name      = std::move(name);
    task->frames.push_back(std::exchange(routine.frame_, {}));
    // Must be set before the first resume: waits, nested routines and errors all find the task
    // through the promise.
    task->frames.front().promise().task = task.get();
    RoutineTask& t                      = *task;
    tasks_.push_back(std::move(task));
    // Listed before it runs, so the routine can be stopped by name even during its first step.
    list.tasks_.push_back(&t);
    Resume(t);
    // The routine may have ended already; stopping with this handle then finds nothing.
    return {t.id};
}

void RoutineScheduler::BeginWait(RoutineTask& t, WaitKind kind, double seconds,
                                 std::function<bool()> condition) {
    t.wait      = kind;
    t.waitFrame = clock_.Frame();
    // Remembers whether the wait began in an end step, which ResumeDue needs to tell this frame's
    // end from the next one's.
    t.waitAtEnd = inEndStep_;
    t.condition = std::move(condition);
    if (kind == WaitKind::Seconds) t.until = clock_.Now() + seconds;
    if (kind == WaitKind::RealSeconds) t.until = clock_.UnscaledNow() + seconds;
}

void RoutineScheduler::Resume(RoutineTask& t) {
    t.wait      = WaitKind::None;
    t.condition = nullptr;
    if (observer_) observer_(*t.owner, Hook::Routine);
    t.running = true;
    // The innermost frame runs; if it finishes, control passes straight to its parent within this
    // same call.
    t.frames.back().resume();
    t.running = false;
    if (t.error) {
        LogFailure(t.owner->TypeName() + " routine '" + t.name + "' on '" + t.owner->gameObject().Name() +
                       "'",
                   t.error);
        t.error = nullptr;
        FreeTask(t);
        return;
    }
    // Nested ends hand over to their parents, so the first frame being done means the whole
    // routine is.
    if (t.stopping || t.frames.front().done()) FreeTask(t);
}

void RoutineScheduler::FreeTask(RoutineTask& t) {
    if (t.finished) return;
    // Set before any frame is destroyed, so a destructor that stops this same task returns early
    // instead of freeing it twice.
    t.finished = true;
    std::erase(t.list->tasks_, &t);
    // Innermost first; each awaited routine's frame belongs to the task, not to its parent. A
    // local's destructor may start or stop routines meanwhile.
    while (!t.frames.empty()) {
        RoutineFrame f = t.frames.back();
        t.frames.pop_back();
        f.destroy();
    }
    t.condition = nullptr;
}

void RoutineScheduler::StopTask(RoutineTask& t) {
    if (t.finished) return;
    if (t.running) {
        // A running coroutine can't be destroyed, so it is only marked, and Resume frees it once
        // control comes back.
        t.stopping = true; // ends at its next suspension
        return;
    }
    FreeTask(t);
}

void RoutineScheduler::StopNamed(RoutineList& list, std::string_view name) {
    // The ones of that name now: freeing one changes the list.
    std::vector<RoutineTask*> named;
    for (RoutineTask* t : list.tasks_)
        if (t->name == name) named.push_back(t);
    // The pointers hold even if freeing one task ends another: that one is merely finished, and
    // StopTask skips it.
    for (RoutineTask* t : named) StopTask(*t);
}

void RoutineScheduler::Stop(RoutineList& list, RoutineHandle handle) {
    if (!handle) return;
    for (RoutineTask* t : list.tasks_) {
        if (t->id == handle.id) {
            StopTask(*t);
            // Must leave the loop here, as StopTask may have erased from the list being walked.
            return;
        }
    }
}

void RoutineScheduler::StopAll(RoutineList& list) {
    if (list.tasks_.empty()) return;
    const std::vector<RoutineTask*> now = list.tasks_; // freeing one changes the list
    for (RoutineTask* t : now) StopTask(*t);
}

bool RoutineScheduler::IsRunning(const RoutineList& list, std::string_view name) const {
    // A task marked to stop counts as not running, though its code may still be executing.
    return std::any_of(list.tasks_.begin(), list.tasks_.end(),
                       [&](const RoutineTask* t) { return t->name == name && !t->stopping; });
}

void RoutineScheduler::ResumeDue(bool endOfFrame) {
    inEndStep_ = endOfFrame;
    // Clears the flag on every way out, including an exception, so later waits aren't taken for
    // end-step ones.
    struct StepEnd {
        bool& flag;
        ~StepEnd() { flag = false; }
    } stepEnd{inEndStep_};
    const double        now      = clock_.Now();
    const double        unscaled = clock_.UnscaledNow();
    const std::uint64_t frame    = clock_.Frame();
    // Routines started during this step wait for a later one.
    const std::size_t n = tasks_.size();
    for (std::size_t i = 0; i < n; ++i) {
        // A start during the step may reallocate tasks_, but the tasks are held by pointer, so
        // this reference remains good.
        RoutineTask& t = *tasks_[i];
        if (t.finished || t.running || t.stopping) continue;
        const bool later = frame > t.waitFrame;
        bool       due   = false;
        switch (t.wait) {
        case WaitKind::None:
            break;
        case WaitKind::NextFrame:
            due = !endOfFrame && later;
            break;
        case WaitKind::Seconds:
            due = !endOfFrame && later && now + kTimeSlack >= t.until;
            break;
        case WaitKind::RealSeconds:
            due = !endOfFrame && later && unscaled + kTimeSlack >= t.until;
            break;
        case WaitKind::EndOfFrame:
            // A wait begun in frame 7 before its end step is due in that step; one begun during it
            // is due in frame 8.
            due = endOfFrame && !(t.waitAtEnd && !later);
            break;
        case WaitKind::Until:
            if (!endOfFrame && later) {
                // Running the copy matters because FreeTask clears t.condition, which would
                // destroy the function while it executes.
                const std::function<bool()> condition = t.condition; // it may stop this very task
                try {
                    due = condition();
                } catch (...) {
                    LogFailure(t.owner->TypeName() + " routine '" + t.name + "' condition",
                               std::current_exception());
                    // A throwing condition ends its routine; due is still false, so nothing is
                    // resumed.
                    FreeTask(t);
                }
            }
            break;
        }
        // The condition may have stopped this task and still returned true, so finished is tested
        // again.
        if (due && !t.finished) Resume(t);
    }
}

void RoutineScheduler::DropEnded() {
    // Destroys the finished tasks themselves, so it must not run inside ResumeDue, which counts by
    // index and holds references.
    std::erase_if(tasks_, [](const auto& t) { return t->finished; });
}

void RoutineScheduler::Close() {
    closed_ = true;
    // By index: a frame being freed may stop others (a start is refused now).
    for (std::size_t i = 0; i < tasks_.size(); ++i) FreeTask(*tasks_[i]);
    tasks_.clear();
}

} // namespace vorrowdun::engine
