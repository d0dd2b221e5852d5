#include "engine/physics/FixedStepClock.h"

#include "engine/core/Time.h"

#include <cmath>
#include <stdexcept>

namespace vorrowdun::engine {

FixedStepClock::FixedStepClock(double step, int maxStepsPerFrame) : step_(step), maxSteps_(maxStepsPerFrame) {
    if (!(step > 0.0) || maxStepsPerFrame < 1)
        throw std::invalid_argument("fixed step clock: the step must be positive and the cap at least 1");
}

int FixedStepClock::Advance(double scaledDelta) {
    if (scaledDelta > 0.0) pending_ += scaledDelta;
    int steps = 0;
    while (pending_ + kTimeSlack >= step_ && steps < maxSteps_) {
        pending_ -= step_;
        ++steps;
    }
    if (pending_ < 0.0) pending_ = 0.0;
    // Past the cap, whole steps are dropped and the part of a step kept.
    if (pending_ + kTimeSlack >= step_) pending_ = std::fmod(pending_, step_);
    return steps;
}

} // namespace vorrowdun::engine
