// The routine scheduler: every routine a component starts, in start order for resuming, and in
// its owner's own list for stopping and asking by name, so that those cost what one component
// runs, not what the whole engine does. Component reaches it through the calls below; the
// engine runs its steps (resume, end of frame, drop the ended, close at teardown).
#pragma once

#include "engine/core/Routine.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vorrowdun::engine {

class Component;
class Engine;
enum class Hook : std::uint8_t;

// The routines one component owns, in start order. A component holds one; only the scheduler
// reads or changes what is in it.
class RoutineList {
public:
    RoutineList()                              = default;
    RoutineList(const RoutineList&)            = delete;
    RoutineList& operator=(const RoutineList&) = delete;

    [[nodiscard]] bool Empty() const { return tasks_.empty(); }

private:
    friend class RoutineScheduler;
    std::vector<RoutineTask*> tasks_;
};

class RoutineScheduler {
public:
    // Reads the engine's clock; calls `observer` (when set) before each resumption.
    RoutineScheduler(const Engine& clock, const std::function<void(const Component&, Hook)>& observer);
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&)            = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Adds the routine to `list`, which `owner` holds, and runs it to its first wait. Whether the
    // owner may start one is its own call (Component::StartRoutine). Empty once closed.
    RoutineHandle Start(Component& owner, RoutineList& list, std::string name, Routine routine);
    // Each ends at once, or, stopped from inside its own step, at its next suspension. A routine
    // that a freed frame starts meanwhile is not stopped by the same call.
    void               StopNamed(RoutineList& list, std::string_view name);
    void               Stop(RoutineList& list, RoutineHandle handle);
    void               StopAll(RoutineList& list);
    [[nodiscard]] bool IsRunning(const RoutineList& list, std::string_view name) const;

    // The frame's routine step (endOfFrame false) or its end-of-frame step: resumes, in start
    // order, every routine whose wait is over. Routines started meanwhile wait for a later step.
    void ResumeDue(bool endOfFrame);
    // At the end of a frame: forgets the routines that have ended.
    void DropEnded();
    // At teardown: frees every routine frame, innermost first; later starts are refused.
    void Close();

    // Called by the waits as a routine suspends.
    void BeginWait(RoutineTask& task, WaitKind kind, double seconds, std::function<bool()> condition);

private:
    void Resume(RoutineTask& task);
    void StopTask(RoutineTask& task);
    void FreeTask(RoutineTask& task);

    const Engine&                                      clock_;
    const std::function<void(const Component&, Hook)>& observer_;
    std::vector<std::unique_ptr<RoutineTask>>          tasks_; // start order
    std::uint64_t                                      nextId_    = 1;
    bool                                               inEndStep_ = false;
    bool                                               closed_    = false;
};

} // namespace vorrowdun::engine
