// A creature's sounds and the events of its clips, on its model next to the animation: the
// attack clip's event is the only way its blow lands; the walk clip doubles as its growl, heard
// now and then while it lives; an animal may leave a farm seed behind.
#pragma once

#include "engine/audio/SoundClip.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

#include <optional>

namespace vorrowdun {

class CreatureBase;

class CreatureAudioCtrl : public engine::Component {
public:
    using Clip = std::optional<engine::SoundClip>;

    // The creature's clips (template data).
    struct SoundClip {
        Clip walk, attack, hurt, death;
    };

    static constexpr int kFarmSeed = 126;

    engine::Ref<CreatureBase> creatureBase; // on this object or the nearest parent, at creation
    SoundClip                 crtAudio;

    // The clips' events.
    // The creature's blow, its sound, and the animation back to only while it is seen.
    void AttackOn();
    // Footsteps, only while it walks or runs.
    void WalkSound();
    // The bomber's fuse, whatever it does.
    void BoomberSound();
    void HurtOn();
    void DeadOn();
    // An animal leaves a farm seed behind, 3 times in 10.
    void SeedDrop();
    void FinishDead() {}
    void IdleOn() {}

protected:
    void OnCreate() override;
    void OnEnable() override;

private:
    engine::Routine Growl();
    void            Play(const Clip& clip) const;
};

} // namespace vorrowdun
