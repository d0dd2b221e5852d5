/*
 * Stores the start-up settings, signals the host and requests the screen mode before loading scene
 * 1, all within OnStart. The language is written ahead of the load, so the lobby's settings window
 * finds a stored value and does not ask the system for one.
 */
#include "game/meta/lobby/SplashScreen.h"

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/platform/Platform.h"
#include "game/core/save/StoredSettings.h"
#include "game/data/GlobalLanguage.h"
#include "game/meta/host/SendMsgAndroidUtil.h"

namespace vorrowdun {

void SplashScreen::OnStart() {
    Prefs::FirstLobby.Set(0);
    SendMsgAndroidUtil::Instance().ClickOpenUIBtn("SplashLogo", true);
    engine::GetService<engine::Platform>().App().RequestScreen({1920, 1080, true});
    // Every launch starts in Simplified Chinese until the player picks another language.
    Prefs::Language.Set(static_cast<int>(LanguageIndex::ChineseSimplified));
    LoadMainLobbyScene();
}

void SplashScreen::LoadMainLobbyScene() {
    if (logoImage) logoImage->SetActive(false);
    engine::LoadScene(1);
}

engine::Routine SplashScreen::ShowLogo() {
    co_await engine::WaitSeconds(0.2f);
    if (logoImage) logoImage->SetActive(true);
}

} // namespace vorrowdun
