#include "game/core/feedback/LobbySoundMngr.h"

namespace vorrowdun {

void LobbySoundMngr::OnCreate() {
    // The music is ready; it plays once the settings switch it on.
    if (lobbyBGM && speakerBGM) speakerBGM->SetClip(lobbyBGM);
}

void LobbySoundMngr::OnBGM(bool on) {
    onMusic = on;
    if (!speakerBGM) return;
    if (on) {
        speakerBGM->Play();
    } else {
        speakerBGM->Pause();
    }
}

void LobbySoundMngr::PlayOn(Speaker& speaker, const Clip& clip) {
    if (!onFXSound || !speaker) return;
    speaker->SetClip(clip);
    speaker->Play();
}

// clang-format off
void LobbySoundMngr::ButtonDownSound() { PlayOn(speakerA, buttonDown); }
void LobbySoundMngr::ErrorSound()      { PlayOn(speakerA, errorSound); }
void LobbySoundMngr::UIFlickSound()    { PlayOn(speakerA, flickSound); }
void LobbySoundMngr::CoinSound()       { PlayOn(speakerA, coinSound); }
void LobbySoundMngr::UpgradeSound()    { PlayOn(speakerB, upgradeSound); }
// clang-format on

} // namespace vorrowdun
