/*
 * Runs the loading screen as a chain of routines: OnCreate picks a tip, OnStart hides the texts
 * and calls Loading, and each fade runs a callback when it ends. The fade-in's callback starts the
 * fade-out, whose callback loads the level's scenes. Both fades share curValue_, so the second
 * goes on from where the first left it.
 */
#include "game/core/run/LoadingScene.h"

#include "engine/audio/Speaker.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/render/Resources.h"
#include "game/core/run/FadeStep.h"
#include "game/core/run/RunChoice.h"
#include "game/core/save/StoredSettings.h"
#include "game/data/Language.h"

namespace vorrowdun {

int LoadingScene::MapSceneOf(int level) {
    // Clearing bit 2 leaves 0 for levels 0 and 4 alone, so both share scene 4; levels 1 to 3 give
    // scenes 5 to 7.
    return (level & ~4) == 0 ? 4 : level + 4;
}

void LoadingScene::LoadLevelScenes() {
    // Every clip the run may play is made now, behind the loading screen, and not on the frame of
    // play it first sounds in (the night's music alone takes tens of milliseconds to make).
    engine::MixerBackend& mixer = engine::GetService<engine::AudioSystem>().Mixer();
    for (const auto& [name, clip] : engine::GetService<engine::Resources>().Current().Sounds())
        mixer.Prepare(clip);
    // The map must load first: a plain load replaces the open scenes and would drop an in-game
    // scene added before it.
    engine::LoadScene(MapSceneOf(RunChoice::LevelIndex()));
    engine::LoadSceneAdditive(3);
}

void LoadingScene::OnCreate() {
    tipRow               = engine::Random::IntInRange(kFirstTipRow, kTipRowsEnd);
    const int   language = Prefs::Language.Get();
    const auto& table    = Language::Table();
    if (tipText) tipText->SetString(table.Text(GlobalLanguage::kUITextSheet, tipRow, language));
}

void LoadingScene::OnStart() {
    curValue_ = 0.0f;
    SetAlpha(0.0f);
    Loading();
}

void LoadingScene::SetAlpha(float alpha) {
    // Without a tip text the loading text is left alone too, since it copies its colour from the
    // tip.
    if (!tipText) return;
    tipText->SetColor(tipText->GetColor().WithAlpha(alpha));
    if (loadingText) loadingText->SetColor(tipText->GetColor());
}

void LoadingScene::Loading() {
    StartRoutine(FadeInScreen([this] { StartRoutine(FadeOutScreen([] { LoadLevelScenes(); })); }));
}

engine::Routine LoadingScene::FadeInScreen(std::function<void()> function) {
    co_await engine::WaitSeconds(0.2f);
    while (!FadeStep::In(curValue_, fadeSpeed)) {
        SetAlpha(curValue_);
        co_await engine::NextFrame();
    }
    // The step that ends the loop skips its body, so the full value is set here.
    SetAlpha(1.0f);
    if (function) function();
}

engine::Routine LoadingScene::FadeOutScreen(std::function<void()> function) {
    co_await engine::WaitSeconds(2.0f);
    while (!FadeStep::Out(curValue_, fadeSpeed)) {
        SetAlpha(curValue_);
        co_await engine::NextFrame();
    }
    SetAlpha(0.0f);
    if (function) function();
}

} // namespace vorrowdun
