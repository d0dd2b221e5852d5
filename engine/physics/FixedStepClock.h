// The physics clock: frames add their scaled time, and whole fixed steps are taken from it. A
// frame takes at most a capped number of steps; time beyond the cap is dropped, so one long
// stall does not make the next frames run the world in a burst.
#pragma once

namespace vorrowdun::engine {

class FixedStepClock {
public:
    static constexpr double kStep             = 0.02;
    static constexpr int    kMaxStepsPerFrame = 16;

    explicit FixedStepClock(double step = kStep, int maxStepsPerFrame = kMaxStepsPerFrame);

    // Adds one frame's scaled time (0 while the time scale is 0) and gives the number of steps
    // to run now.
    [[nodiscard]] int Advance(double scaledDelta);

    [[nodiscard]] double Step() const { return step_; }
    // Time waiting for the next step.
    [[nodiscard]] double Pending() const { return pending_; }

private:
    double step_;
    int    maxSteps_;
    double pending_ = 0.0;
};

} // namespace vorrowdun::engine
