// Runs the game without a window: the headless backends, the game's scenes, frame after frame.
// From the splash it enters a run on the level and character the options name, as the lobby does
// once the player has chosen (past the lobby's locks), keeps the player idle and prints one line
// per event a player would notice, then a `summary {json}` line.
#pragma once

#include "app/Options.h"

#include <ostream>

namespace vorrowdun::app {

// Creates an engine on the data folder, registers the game's scenes, loads scene 0 and runs
// frames of `options.frameTime` for `options.seconds` of engine time, or until the game quits,
// the game-over window has frozen the game, or `options.frames` have run. Returns the program's
// exit status: 1 when the data folder cannot be used.
int RunHeadless(const Options& options, std::ostream& out);

} // namespace vorrowdun::app
