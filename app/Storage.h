// Where the program keeps its settings and saves.
#pragma once

#include "app/Options.h"

#include <string>

namespace vorrowdun::app {

// Points the current engine's data folder at --data-dir, else the folder the environment names
// (see engine::ResolveDataFolder), creating it when missing. Returns what went wrong, for the
// player, or an empty text.
[[nodiscard]] std::string UseDataFolder(const Options& options);

} // namespace vorrowdun::app
