#include "game/meta/lobby/IntroScene.h"

#include "engine/core/Engine.h"
#include "engine/storage/SettingsStore.h"
#include "game/core/run/LoadingScene.h"

namespace vorrowdun {

void IntroScene::OnStart() {
    StartGame();
}

void IntroScene::StartGame() {
    engine::GetService<engine::SettingsStore>().SetInt("IntroScene", 1);
    LoadingScene::LoadLevelScenes();
}

} // namespace vorrowdun
