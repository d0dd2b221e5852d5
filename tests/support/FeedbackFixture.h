// A running in-game scene with the feedback services as the game builds them (effect and sound
// managers, with the real templates and clips), the run manager, the boss system, the map with
// its day music and the player tagged "Player".
#pragma once

#include "engine/audio/Mixer.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

#include <functional>

namespace vorrowdun {
class BossSystem;
class EffectMngr;
class GameMngr;
class MapMngr;
class PlayerCtrl;
class SoundMngr;
} // namespace vorrowdun

namespace vorrowdun::testing {

class FeedbackScene {
public:
    // `extra` adds objects to the scene before it loads.
    explicit FeedbackScene(int languageIndex = 0, const std::function<void()>& extra = {});

    engine::Engine engine;

    GameMngr*           run          = nullptr;
    BossSystem*         boss         = nullptr;
    MapMngr*            map          = nullptr;
    PlayerCtrl*         player       = nullptr;
    EffectMngr*         effects      = nullptr;
    SoundMngr*          sound        = nullptr;
    engine::GameObject* playerObject = nullptr;

    [[nodiscard]] static engine::RecordingMixer& Mixer();
    // Runs `frames` frames of `dt` seconds.
    void Run(int frames, double dt = 0.125);

    static constexpr int kSceneIndex = 30;
};

} // namespace vorrowdun::testing
