#include "game/meta/lobby/LobbyManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/storage/SettingsStore.h"
#include "game/core/save/SecretInt.h"
#include "game/meta/host/SendMsgAndroidUtil.h"
#include "game/meta/rewards/RubyPurse.h"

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

void LobbyManager::SetRubyMoney(int amount) {
    if (amount == 0) return;
    const int before = RubyPurse::Amount();
    SecretInt ruby;
    ruby.Set(RubyPurse::Sum(before, amount));
    RubyPurse::Store(ruby, before);
}

void LobbyManager::ShowGetRubyWindow() {
    SetRubyMoney(RandomRubyAmount());
}

int LobbyManager::RandomRubyAmount() {
    const int r = engine::Random::IntInRange(0, 101);
    return r < 2 ? 3 : r < 20 ? 2 : 1;
}

} // namespace vorrowdun
