/*
 * Runs a routine that writes the frame rate as text and ends once the text component is gone or
 * was never found.
 */
#include "game/core/player/FPSDisplay.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/text/Format.h"

namespace vorrowdun {

void FPSDisplay::OnStart() {
    fpsText = gameObject().GetComponent<engine::Text>();
    StartRoutine("Refresh", Refresh());
}

engine::Routine FPSDisplay::Refresh() {
    while (fpsText) {
        // The rate comes from one frame's length, not from an average: 0.02 seconds gives 50.
        fps = 1.0f / engine::Time::Delta();
        fpsText->SetString(engine::FormatGeneral(static_cast<double>(fps)));
        co_await engine::WaitSeconds(0.5f);
    }
}

} // namespace vorrowdun
