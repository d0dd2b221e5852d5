// The player's blinking face: the face texture shows open eyes at offset (0, 0) and closed eyes
// at (0, 0.5); the eyes close for a moment every few whole seconds.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector.h"
#include "engine/render/Renderer.h"

namespace vorrowdun {

class FaceBlinkUV : public engine::Component {
public:
    int   blinkTime  = 2;     // shortest open-eye time, whole seconds
    int   randomTime = 5;     // how many whole-second choices the open-eye time has
    float closeTime  = 0.05f; // closed-eye time, seconds

    // True opens the eyes and blinks again (revival); false closes them for good (death).
    void StartFaceBlink(bool move);
    // The blinking ("FaceBlinking", started and stopped by that name).
    engine::Routine FaceBlinking();

protected:
    void OnCreate() override;
    void OnEnable() override;

private:
    void SetOffset(engine::Vector2 offset);

    engine::Ref<engine::Renderer> face; // the face mesh's renderer, on this object
    engine::Vector2               closeOffset{0.0f, 0.5f};
};

} // namespace vorrowdun
