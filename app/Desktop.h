// Runs the game in a window: the desktop backend over the same scenes as the headless run.
#pragma once

#include "app/Options.h"

#include <ostream>

namespace vorrowdun::app {

// Opens the window on the data folder's engine, registers the game's scenes, loads scene 0 and
// runs a frame per screen refresh, at the real frame time, until the game quits, the window is
// closed or --frames have run. With --screenshot it is a headless run instead (HeadlessRun: its
// fixed frames of --dt, input script, test setup, lines and statuses) in the window: only the
// frame it ended on is drawn, and its picture goes to the file; a run whose script failed
// leaves none.
//
// Without a display it says so on `err` and runs headless instead, except for a screenshot:
// that is status 2. Status 1: the data folder or the window cannot be used, or the screenshot
// cannot be written.
int RunDesktop(const Options& options, std::ostream& out, std::ostream& err);

} // namespace vorrowdun::app
