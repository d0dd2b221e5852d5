#include "game/scenes/MetaScenes.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "game/core/save/SaveDataMngr.h"
#include "game/data/Language.h"
#include "game/meta/ads/AdNetworkManager.h"
#include "game/meta/ads/RewardedAdScript.h"
#include "game/meta/lobby/LobbyImageCtrl.h"
#include "game/meta/lobby/SplashScreen.h"
#include "game/scenes/LobbyScene.h"

namespace vorrowdun {

namespace {

// The splash makes the objects every later scene relies on and that live as long as the game:
// the string table's holder, the save slots (read here, before any lobby or run) and the two
// objects of the rewarded ads. The splash loads once per launch, so each is made once.
void BuildSplash() {
    engine::CreateObject("Language").AddComponent<Language>();
    engine::CreateObject("SaveDataMngr").AddComponent<SaveDataMngr>();
    engine::CreateObject("RewardedAdScript").AddComponent<RewardedAdScript>();
    engine::CreateObject("AdNetworkManager").AddComponent<AdNetworkManager>();
    engine::GameObject& screen = engine::CreateObject("Screen_Background");
    SplashScreen&       splash = screen.AddComponent<SplashScreen>();
    splash.logoImage           = engine::CreateObject("Logo", &screen.GetTransform());
    engine::CreateObject("SplashAnimation").AddComponent<SplashScreenCtrl>();
}

} // namespace

void RegisterMetaScenes() {
    engine::RegisterScene(0, "Splash", BuildSplash);
    engine::RegisterScene(1, "Lobby", BuildLobbyScene);
    engine::RegisterScene(8, "Intro", BuildIntroScene);
}

} // namespace vorrowdun
