// The lobby's sound manager: the lobby music and five interface sounds, behind the same music,
// sound-effect and vibration switches as a run.
#pragma once

#include "engine/audio/SoundClip.h"
#include "engine/audio/Speaker.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <optional>

namespace vorrowdun {

class LobbySoundMngr : public engine::Component {
public:
    using Clip    = std::optional<engine::SoundClip>;
    using Speaker = engine::Ref<engine::Speaker>;

    bool    onMusic   = true;
    bool    onFXSound = true;
    bool    onVibrate = true;
    Speaker speakerBGM, speakerA, speakerB;
    Clip    lobbyBGM, buttonDown, errorSound, flickSound, upgradeSound, coinSound;

    void OnBGM(bool on);
    void OnFXSound(bool on) { onFXSound = on; }
    void OnVibrate(bool on) { onVibrate = on; }

    void ButtonDownSound();
    void ErrorSound();
    void UIFlickSound();
    void CoinSound();
    void UpgradeSound();

protected:
    void OnCreate() override;

private:
    void PlayOn(Speaker& speaker, const Clip& clip);
};

} // namespace vorrowdun
