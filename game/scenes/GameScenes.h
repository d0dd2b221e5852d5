// The game's scenes by build index (0 splash, 1 lobby, 2 loading, 3 the in-game scene, 4-7 the
// level maps, 8 intro), its templates and its script order, registered with the current engine.
#pragma once

namespace vorrowdun {

// Registers every scene builder and template of the game and applies the script order.
void RegisterGameScenes();

} // namespace vorrowdun
