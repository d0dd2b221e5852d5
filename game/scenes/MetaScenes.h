// Scene data outside a run: the splash (0), the lobby (1) and the intro (8).
#pragma once

namespace vorrowdun {

void RegisterMetaScenes();

} // namespace vorrowdun
