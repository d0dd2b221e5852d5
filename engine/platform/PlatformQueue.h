// The platform queue: what the outside world answers (the host, the ad network, the game service,
// the application's pause events) waits here and reaches the game at the queue's point of a later
// frame, never inside the call that asked. Delays count unscaled time, so a run at any time scale
// sees an answer at the same frame.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace vorrowdun::engine {

class PlatformQueue {
public:
    PlatformQueue();

    // Runs `deliver` at the queue point of the first later frame whose unscaled time has reached
    // the current unscaled time + `delaySeconds` (below 0 counts as 0). Answers due in one frame
    // run in the order of their due times, equal ones in the order posted; one posted while the
    // queue runs waits for a later frame. `what` names it in the log when it throws.
    void Post(double delaySeconds, std::string what, std::function<void()> deliver);

    [[nodiscard]] std::size_t Waiting() const { return waiting_.size(); }

private:
    struct Entry {
        double                due;
        std::uint64_t         postedFrame;
        std::uint64_t         seq;
        std::string           what;
        std::function<void()> deliver;
    };

    void Drain();

    std::vector<Entry> waiting_;
    std::uint64_t      nextSeq_ = 0;
};

// Posts to the current engine's queue.
void PostToPlatformQueue(double delaySeconds, std::string what, std::function<void()> deliver);

} // namespace vorrowdun::engine
