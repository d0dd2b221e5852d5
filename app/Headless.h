// Runs the game without a window: the headless backends, the game's scenes, frame after frame.
#pragma once

#include "app/Options.h"

#include <cstdint>
#include <optional>
#include <ostream>

namespace vorrowdun::app {

// The frame time of a headless run: an exact binary fraction, so runs repeat exactly.
inline constexpr double kHeadlessFrameTime = 1.0 / 64.0;

// Creates an engine on the data folder, registers the game's scenes, loads scene 0 and runs frames
// until the game quits (or `maxFrames` have run). Returns the program's exit status: 1 when the
// data folder cannot be used.
int RunHeadless(const Options& options, std::ostream& out, std::optional<std::uint64_t> maxFrames = {});

} // namespace vorrowdun::app
