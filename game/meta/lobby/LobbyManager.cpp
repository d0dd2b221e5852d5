#include "game/meta/lobby/LobbyManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/storage/SettingsStore.h"
#include "game/meta/host/SendMsgAndroidUtil.h"

namespace vorrowdun {

engine::Ref<LobbyManager> LobbyManager::instance;

void LobbyManager::OnCreate() {
    instance = this; // the lobby scene's own; a lobby loaded again replaces the last one
}

void LobbyManager::EnterRun(int level, int actor, bool loadSaved) {
    engine::SettingsStore& prefs = engine::GetService<engine::SettingsStore>();
    prefs.SetInt("BGLevel", level);
    prefs.SetInt("ActorIndex", actor);
    prefs.SetInt("LoadLevel", loadSaved ? 1 : 0);
    SendMsgAndroidUtil::Instance().ClickOpenUIBtn("Logoling", true);
    engine::LoadScene(2);
}

} // namespace vorrowdun
