/*
 * Answers each clock call from the engine that is current at that moment and keeps no state here,
 * so a change of engine changes the clock and its scale too.
 */
#include "engine/core/Time.h"

#include "engine/core/Engine.h"

namespace vorrowdun::engine {

float Time::Delta() {
    return Engine::Current().Delta();
}
float Time::UnscaledDelta() {
    return Engine::Current().UnscaledDelta();
}
double Time::Now() {
    return Engine::Current().Now();
}
double Time::UnscaledNow() {
    return Engine::Current().UnscaledNow();
}
float Time::Scale() {
    return Engine::Current().TimeScale();
}
void Time::SetScale(float scale) {
    Engine::Current().SetTimeScale(scale);
}
std::uint64_t Time::Frame() {
    return Engine::Current().Frame();
}

} // namespace vorrowdun::engine
