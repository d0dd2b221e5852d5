// The night darkness over the map: it fades in at nightfall and out at morning.
// Stand-in until the world subsystem lands: the overlay is only its darkness, set at once, and
// the size of the player's light hole.
#pragma once

#include "engine/core/Component.h"

namespace vorrowdun {

class FogMaskMngr : public engine::Component {
public:
    float nightValue = 1.0f; // the darkness of full night
    float alphaCount = 0.0f; // the darkness now
    float playerMask = 3.0f; // the size of the player's light hole

    // Nightfall: the darkness comes.
    void MakeFog();
    // Morning: the darkness goes.
    void RemoveFog();
    // A run loaded at night: full darkness at once.
    void ForceChangeToNight();
    // The player's light hole becomes `size` across.
    void SetPlayerFogMask(float size) { playerMask = size; }
};

} // namespace vorrowdun
