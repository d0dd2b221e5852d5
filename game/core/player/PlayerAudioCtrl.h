// The player's own sounds on its two speakers, and the animation events of its model.
// Stand-in until the player's sound lands: it only counts the sounds it was asked for.
#pragma once

#include "engine/core/Component.h"

namespace vorrowdun {

class PlayerAudioCtrl : public engine::Component {
public:
    void HurtSound() { ++hurtSounds; }
    void DeadSound() { ++deadSounds; }
    void PooSound() { ++pooSounds; }
    void CoughSound() { ++coughSounds; }

    int hurtSounds = 0, deadSounds = 0, pooSounds = 0, coughSounds = 0;
};

} // namespace vorrowdun
