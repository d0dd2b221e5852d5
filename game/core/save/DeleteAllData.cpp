/*
 * Wipes the settings store once at start, if the scene's switch is set.
 */
#include "game/core/save/DeleteAllData.h"

#include "engine/core/Engine.h"
#include "engine/storage/SettingsStore.h"

namespace vorrowdun {

void DeleteAllData::OnStart() {
    if (isDeleteData) engine::GetService<engine::SettingsStore>().DeleteAll();
}

} // namespace vorrowdun
