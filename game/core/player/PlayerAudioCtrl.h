// The player's own sounds on the two player speakers, the dust of its footsteps, and the
// animation events of its model: footsteps, the swing's hit, the end of fishing, the dance and
// the two moments of the wake-up. On the model, the player object's first child.
#pragma once

#include "engine/audio/SoundClip.h"
#include "engine/audio/Speaker.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

#include <array>
#include <optional>

namespace vorrowdun {

class PlayerCtrl;

class PlayerAudioCtrl : public engine::Component {
public:
    using Clip = std::optional<engine::SoundClip>;

    // The character's clips (scene data).
    struct SoundClip {
        Clip walk_Left, walk_Right, swing, hurt, cough, death, eat, drink, poo, dance;
    };

    static constexpr int kFootDustCount = 6;
    static constexpr int kFootDustPool  = 42; // "FootstepDust"

    engine::Ref<PlayerCtrl>      playerCtrl; // tagged "Player", at start
    engine::Ref<engine::Speaker> speakerA;   // steps, swing, eat, drink, dance, death
    engine::Ref<engine::Speaker> speakerB;   // hurt, cough, poo
    SoundClip                    pcAudio;
    std::array<engine::Ref<engine::GameObject>, kFootDustCount> footDust; // from the dust pool, at start

    // The animation events.
    void WalkLeft();
    void WalkRight();
    void CheckSwingSound();
    void EndFishing();
    void DanceSound();
    void LieDown();
    void Getup();

    // The sounds; each cuts what its speaker played, whatever the sound-effects switch says.
    void SwingSound();
    void HurtSound();
    void CoughSound();
    void EatSound();
    void DrinkSound();
    void PooSound();
    void DeadSound();
    void PutInWater();
    void PutOutWater();

protected:
    void OnCreate() override;
    void OnStart() override;

private:
    static void Play(engine::Ref<engine::Speaker>& speaker, const Clip& clip);
    // The first idle dust of the six at the model's feet; none when all six show.
    void OnFootEffect();
};

} // namespace vorrowdun
