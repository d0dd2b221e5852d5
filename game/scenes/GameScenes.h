// The game's scenes by build index (0 splash, 1 lobby, 2 loading, 3 the in-game scene, 4-7 the
// level maps, 8 intro), its templates, its script order and its physics layers, registered with
// the current engine.
#pragma once

namespace vorrowdun {

// Registers every scene builder and template of the game and applies the script order and the
// physics layers.
void RegisterGameScenes();

} // namespace vorrowdun
