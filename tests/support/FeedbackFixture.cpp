/*
 * Builds a small game scene around the feedback services and hands tests direct pointers into it.
 * The constructor installs the data folder and the recorders, registers a scene with a build
 * callback, loads it and then looks up each component the callback made. One tick follows, so a
 * test begins with started objects. From there Run moves the game on, and the recorders and the
 * mixer show what the feedback did.
 */
#include "support/FeedbackFixture.h"

#include "engine/audio/Speaker.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/platform/Platform.h"
#include "engine/render/Resources.h"
#include "engine/ui/Canvas.h"
#include "game/core/feedback/EffectMngr.h"
#include "game/core/feedback/MessageMngr.h"
#include "game/core/feedback/SoundMngr.h"
#include "game/core/player/Btn_Pause.h"
#include "game/core/player/PlayerCtrl.h"
#include "game/core/player/SpeechBubble.h"
#include "game/core/player/StatebarGauge.h"
#include "game/core/run/GameMngr.h"
#include "game/core/run/MapMngr.h"
#include "game/data/Language.h"
#include "game/inventory/UIMngr.h"
#include "game/meta/host/SendMsgAndroidUtil.h"
#include "game/scenes/FeedbackScene.h"
#include "game/scenes/GameScenes.h"
#include "game/scenes/InGameInterface.h"
#include "game/world/creatures/BossSystem.h"
#include "support/DataFixture.h"
#include "support/TempFolder.h"

namespace vorrowdun::testing {

FeedbackScene::FeedbackScene(int languageIndex, const TempFolder* folder,
                             const std::function<void()>& extra) {
    // The engine member is constructed before this body runs, so GetService has an engine to ask.
    // The folder is set before the scene loads, so data the build reads or stores goes there.
    if (folder) folder->UseAsDataFolder();
    host = &engine::GetService<engine::Platform>().Install<engine::RecordingHost>(
        SendMsgAndroidUtil::RewardRoute());
    app = &engine::GetService<engine::Platform>().Install<engine::RecordingApp>();
    RegisterGameScenes();
    // The callback holds copies of the index and of the extra step, so it does not depend on the
    // constructor's arguments staying alive.
    engine::RegisterScene(kSceneIndex, "Feedback", [languageIndex, extra] {
        engine::CreateObject("Language").AddComponent<Language>().GL = FixtureStringTable();
        // The feedback reads the run's language and flags from the run manager.
        StandInRunMngr("GameManager", languageIndex);
        engine::CreateObject("BossSystem").AddComponent<BossSystem>();
        engine::GameObject& map = engine::CreateObject("MapMngr");
        map.SetTag("MapMngr");
        MapMngr& mapMngr = map.AddComponent<MapMngr>();
        // Without the clip the map keeps its default day sound instead of dereferencing null.
        if (const engine::SoundClip* day = engine::Resources::Sound("Music_DayForest"))
            mapMngr.dayTimeSound = *day;
        engine::GameObject& player = engine::CreateObject("Player");
        player.SetTag("Player");
        player.AddComponent<PlayerCtrl>();
        BuildEffectMngr();
        BuildSoundMngr();

        engine::GameObject& canvas = engine::CreateObject("Canvas");
        canvas.AddComponent<engine::Canvas>();
        engine::GameObject& ui = engine::CreateObject("UIManager", &canvas.transform());
        ui.SetTag("UIManager");
        UIMngr&             windows = ui.AddComponent<UIMngr>();
        engine::GameObject& black   = engine::CreateObject("BlackScreen", &canvas.transform());
        black.SetActive(false);
        windows.blackScreen = black;
        BuildStatebarGauge(canvas.transform());
        BuildMessageMngr(canvas.transform());
        BuildSpeechBubble(ui, canvas.transform());
        BuildPauseButton(canvas.transform());
        // Run last, so the extra step can find every object built above, yet before the first
        // tick.
        if (extra) extra();
    });
    engine::LoadSceneNow(kSceneIndex);
    // These pointers do not own anything and hold only while this scene's objects live. The
    // player's is dereferenced at once, so the build must have made one.
    run          = GameMngr::instance.Get();
    boss         = engine::FindComponent<BossSystem>();
    map          = engine::FindComponent<MapMngr>();
    player       = engine::FindComponent<PlayerCtrl>();
    playerObject = &player->gameObject();
    windows      = engine::FindComponent<UIMngr>();
    effects      = engine::FindComponent<EffectMngr>();
    sound        = engine::FindComponent<SoundMngr>();
    messages     = engine::FindComponent<MessageMngr>();
    speech       = engine::FindComponent<SpeechBubble>();
    gauges       = engine::FindComponent<StatebarGauge>();
    pause        = engine::FindComponent<Btn_Pause>();
    // A step of 0 seconds, so objects start without game time passing.
    engine.Tick(0.0); // the start pass
}

engine::RecordingMixer& FeedbackScene::Mixer() {
    // Needs an audio system that has a recorder, as the pointer is dereferenced directly.
    return *engine::GetService<engine::AudioSystem>().Recorder();
}

void FeedbackScene::Run(int frames, double dt) {
    // With the default step, 8 frames make 8 * 0.125 = 1 second; zero or fewer frames do nothing.
    for (int i = 0; i < frames; ++i) engine.Tick(dt);
}

} // namespace vorrowdun::testing
