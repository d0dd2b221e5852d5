// The steps every run of the game takes on its fresh engine, headless or in the window.
#pragma once

#include "app/Options.h"

#include <ostream>
#include <string>

namespace vorrowdun::app {

// The data folder, the desktop stand-ins of the phone's services as the configuration sets them
// up, and the seed. Returns what went wrong, for the player, or an empty text.
[[nodiscard]] std::string PrepareEngine(const Options& options);

// Registers the game's scenes and loads scene 0; false, with a line on `out`, while there are none.
bool LoadFirstScene(std::ostream& out);

} // namespace vorrowdun::app
