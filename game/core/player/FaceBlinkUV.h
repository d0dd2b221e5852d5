// The player's blinking face.
// Stand-in until the player's face lands: only whether the eyes are open.
#pragma once

#include "engine/core/Component.h"

namespace vorrowdun {

class FaceBlinkUV : public engine::Component {
public:
    // Open eyes that blink (true), or closed eyes (false).
    void StartFaceBlink(bool blink) { eyesOpen = blink; }

    bool eyesOpen = true;
};

} // namespace vorrowdun
