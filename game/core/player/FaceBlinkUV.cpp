/*
 * Shifts the face texture between two offsets in an endless routine, which starts on enabling and
 * which StartFaceBlink() starts or stops by name.
 */
#include "game/core/player/FaceBlinkUV.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"

namespace vorrowdun {

void FaceBlinkUV::OnCreate() {
    face = gameObject().GetComponent<engine::Renderer>();
}

void FaceBlinkUV::OnEnable() {
    StartRoutine("FaceBlinking", FaceBlinking());
}

engine::Routine FaceBlinkUV::FaceBlinking() {
    for (;;) {
        // With 2 and 5 the bounds are 2 and 7; the upper one is left out, so the eyes stay open
        // for 2 to 6 seconds.
        co_await engine::WaitSeconds(
            static_cast<float>(engine::Random::IntInRange(blinkTime, blinkTime + randomTime)));
        SetOffset(closeOffset);
        co_await engine::WaitSeconds(closeTime);
        SetOffset(engine::Vector2::Zero());
    }
}

void FaceBlinkUV::StartFaceBlink(bool move) {
    if (move) {
        SetOffset(engine::Vector2::Zero());
        StartRoutine("FaceBlinking", FaceBlinking());
    } else {
        // The routine has to stop first, or its next step could open the eyes again.
        StopRoutine("FaceBlinking");
        SetOffset(closeOffset);
    }
}

void FaceBlinkUV::SetOffset(engine::Vector2 offset) {
    if (face && face->GetMaterial()) face->GetMaterial()->SetMainTextureOffset(offset);
}

} // namespace vorrowdun
