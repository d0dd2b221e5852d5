// Where the program finds the files it ships with, and where it keeps its settings and saves.
#pragma once

#include "app/Options.h"

#include <string>

namespace vorrowdun::app {

// Uses the assets folder --assets names, or else makes sure the one beside the program (or where
// an install puts it) is there. Returns what went wrong, for the player, or an empty text.
[[nodiscard]] std::string UseAssetFolder(const Options& options);

// Points the current engine's data folder at --data-dir, else the folder the environment names
// (see engine::ResolveDataFolder), creating it when missing, takes its lock for the program's life
// and removes the temporary files a cut-short write left there. Returns what went wrong, for the
// player (another program holding the folder, say), or an empty text.
[[nodiscard]] std::string UseDataFolder(const Options& options);

} // namespace vorrowdun::app
