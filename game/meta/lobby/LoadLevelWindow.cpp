#include "game/meta/lobby/LoadLevelWindow.h"

#include "engine/core/Engine.h"
#include "engine/storage/SettingsStore.h"

namespace vorrowdun {

void LoadLevelWindow::RemoveLoadCoolTime() {
    engine::GetService<engine::SettingsStore>().SetInt("LoadCoolTime", 0);
}

} // namespace vorrowdun
