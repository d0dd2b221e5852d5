/*
 * Passes a report line to the current engine's listener, and drops it without an engine or
 * listener.
 */
#include "game/core/run/RunEvents.h"

#include "engine/core/Engine.h"

namespace vorrowdun {

void RunEvents::Report(std::string_view line) {
    if (!engine::Engine::HasCurrent()) return;
    const RunEvents& events = engine::GetService<RunEvents>();
    if (events.listener_) events.listener_(line);
}

} // namespace vorrowdun
