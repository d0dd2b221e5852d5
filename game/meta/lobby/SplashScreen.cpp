#include "game/meta/lobby/SplashScreen.h"

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/platform/Platform.h"
#include "engine/storage/SettingsStore.h"
#include "game/meta/host/SendMsgAndroidUtil.h"

namespace vorrowdun {

void SplashScreen::OnStart() {
    engine::SettingsStore& prefs = engine::GetService<engine::SettingsStore>();
    prefs.SetInt("FirstLobby", 0);
    SendMsgAndroidUtil::Instance().ClickOpenUIBtn("SplashLogo", true);
    engine::GetService<engine::Platform>().App().RequestScreen({1920, 1080, true});
    // Every launch starts in Simplified Chinese until the player picks another language.
    prefs.SetInt("Language", 3);
    LoadMainLobbyScene();
}

void SplashScreen::LoadMainLobbyScene() {
    if (logoImage) logoImage->SetActive(false);
    engine::LoadScene(1);
}

} // namespace vorrowdun
