// The pause button: opens and closes the pause window (also with the back key), stops game time
// while it is open, and holds the music, sound-effect and vibration switches, stored when the
// window closes.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Pointer.h"

#include <string_view>

namespace vorrowdun {

class Btn_Pause : public engine::Component, public engine::PressHandler {
public:
    engine::Ref<engine::GameObject> pauseWindowObj;
    engine::Ref<engine::Image>      offMusicImage;   // shown while music is off
    engine::Ref<engine::Image>      offFXSoundImage; // shown while sound effects are off
    engine::Ref<engine::Image>      offVibrateImage; // shown while vibration is off

    // Opens or closes the pause window, only while the run is played.
    void OnPauseWindow();
    // Stores the three switches.
    void SaveSetting();
    // The window's three switches.
    void MusicButtonClick();
    void FXSoundButtonClick();
    void VibrateButtonClick();

protected:
    void OnStart() override;
    void OnFrame() override;
    void OnPressed(const engine::PointerEvent& e) override;
};

} // namespace vorrowdun
