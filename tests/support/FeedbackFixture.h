// A running in-game scene with the feedback services as the game builds them: the effect and
// sound managers with the real templates and clips, the gauge bars, notices, speech bubble and
// pause button on a screen canvas, the run manager, the boss system, the map with its day music,
// the player tagged "Player" and the recording host and application.
#pragma once

#include "engine/audio/Mixer.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/AppServices.h"
#include "engine/platform/HostBridge.h"

#include <functional>

namespace vorrowdun {
class BossSystem;
class Btn_Pause;
class EffectMngr;
class GameMngr;
class MapMngr;
class MessageMngr;
class PlayerCtrl;
class SoundMngr;
class SpeechBubble;
class StatebarGauge;
class UIMngr;
} // namespace vorrowdun

namespace vorrowdun::testing {

class TempFolder;

class FeedbackScene {
public:
    // `folder` (optional) becomes the data folder; `extra` runs inside the scene's build, before
    // any of its hooks (to add objects or store settings).
    explicit FeedbackScene(int languageIndex = 0, const TempFolder* folder = nullptr,
                           const std::function<void()>& extra = {});

    engine::Engine engine;

    engine::RecordingHost* host = nullptr;
    engine::RecordingApp*  app  = nullptr;

    GameMngr*           run          = nullptr;
    BossSystem*         boss         = nullptr;
    MapMngr*            map          = nullptr;
    PlayerCtrl*         player       = nullptr;
    engine::GameObject* playerObject = nullptr;
    UIMngr*             windows      = nullptr;
    EffectMngr*         effects      = nullptr;
    SoundMngr*          sound        = nullptr;
    MessageMngr*        messages     = nullptr;
    SpeechBubble*       speech       = nullptr;
    StatebarGauge*      gauges       = nullptr;
    Btn_Pause*          pause        = nullptr;

    [[nodiscard]] static engine::RecordingMixer& Mixer();
    // Runs `frames` frames of `dt` seconds.
    void Run(int frames, double dt = 0.125);

    static constexpr int kSceneIndex = 30;
};

} // namespace vorrowdun::testing
