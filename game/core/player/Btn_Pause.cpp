/*
 * Opens and closes the pause window and applies the stored switches for music, sound effects and
 * vibration. At the start the stored values are handed to the sound manager, whose flags the
 * switch buttons later read to decide which way to flip. A flip is passed on at once, but goes
 * into the stored settings when the window closes. The key and the button press both end in
 * OnPauseWindow(), which decides by the window's own active state whether to open or close.
 */
#include "game/core/player/Btn_Pause.h"

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/Platform.h"
#include "game/core/feedback/SoundMngr.h"
#include "game/core/run/GameMngr.h"
#include "game/core/save/StoredSettings.h"
#include "game/inventory/UIMngr.h"
#include "game/meta/host/SendMsgAndroidUtil.h"

namespace vorrowdun {

namespace {

// The mark stands for the off state, so OnStart passes the negated setting: music on gives false
// and hides it.
void ShowOffMark(const engine::Ref<engine::Image>& mark, bool off) {
    if (mark) mark->SetEnabled(off);
}

void ShowBackdrop(bool show) {
    if (UIMngr::instance && UIMngr::instance->blackScreen) UIMngr::instance->blackScreen->SetActive(show);
}

} // namespace

void Btn_Pause::OnStart() {
    // Switching the music on here is what starts the music of a run.
    SoundMngr& sound = *SoundMngr::instance;
    // Just the stored value 1 counts as on; any other number switches the music off.
    const bool music = Prefs::OnMusic.Get() == 1;
    sound.OnBGM(music);
    ShowOffMark(offMusicImage, !music);
    const bool effects = Prefs::OnSound.Get() == 1;
    sound.OnFXSound(effects);
    ShowOffMark(offFXSoundImage, !effects);
    const bool vibrate = Prefs::OnVibrate.Get() == 1;
    sound.OnVibrate(vibrate);
    ShowOffMark(offVibrateImage, !vibrate);
}

void Btn_Pause::OnFrame() {
    // The phone's back key arrives as Escape.
    if (engine::Input::KeyDown(engine::KeyCode::Escape) || engine::Input::KeyDown(engine::KeyCode::Backspace))
        OnPauseWindow();
}

void Btn_Pause::OnPressed(const engine::PointerEvent& /*e*/) {
    OnPauseWindow();
}

void Btn_Pause::OnPauseWindow() {
    // Outside a played run the key and the button do nothing, so game time is not touched there.
    if (!GameMngr::instance || !GameMngr::instance->isPlay || !pauseWindowObj) return;
    if (pauseWindowObj->ActiveSelf()) {
        SendMsgAndroidUtil::Instance().ClickOpenUIBtn("OnPauseWindow", false);
        // Game time was stopped on opening and must run again here, or the run would stay frozen
        // after the window is gone.
        engine::Time::SetScale(1.0f);
        SaveSetting();
        ShowBackdrop(false);
        pauseWindowObj->SetActive(false);
    } else {
        SendMsgAndroidUtil::Instance().ClickOpenUIBtn("OnPauseWindow", true);
        ShowBackdrop(true);
        pauseWindowObj->SetActive(true);
        engine::Time::SetScale(0.0f);
    }
}

void Btn_Pause::SaveSetting() {
    const SoundMngr& sound = *SoundMngr::instance;
    Prefs::OnMusic.Set(sound.onMusic ? 1 : 0);
    Prefs::OnSound.Set(sound.onFXSound ? 1 : 0);
    Prefs::OnVibrate.Set(sound.onVibrate ? 1 : 0);
}

void Btn_Pause::MusicButtonClick() {
    SoundMngr& sound = *SoundMngr::instance;
    sound.ButtonDownSound();
    // The state before the click is also the new state of the mark: if music was on, off is true,
    // so OnBGM gets false and the mark appears.
    const bool off = sound.onMusic;
    sound.OnBGM(!off);
    ShowOffMark(offMusicImage, off);
}

void Btn_Pause::FXSoundButtonClick() {
    SoundMngr& sound = *SoundMngr::instance;
    if (sound.onFXSound) {
        sound.OnFXSound(false);
        ShowOffMark(offFXSoundImage, true);
    } else {
        sound.OnFXSound(true);
        ShowOffMark(offFXSoundImage, false);
        sound.ButtonDownSound(); // the click is heard only on the way on
    }
}

void Btn_Pause::VibrateButtonClick() {
    SoundMngr& sound = *SoundMngr::instance;
    sound.ButtonDownSound();
    if (!sound.onVibrate) {
        // The phone vibrates once on the way on, and not on the way off.
        engine::GetService<engine::Platform>().App().Vibrate();
        sound.OnVibrate(true);
        ShowOffMark(offVibrateImage, false);
    } else {
        sound.OnVibrate(false);
        ShowOffMark(offVibrateImage, true);
    }
}

} // namespace vorrowdun
