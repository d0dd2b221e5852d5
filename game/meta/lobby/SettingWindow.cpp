/*
 * Carries the player's language and sound choices between the store and the running lobby. At
 * start it applies language, effects and vibration, while music waits for its own call to
 * FirstSetMusic. Clicks write nothing to the store here: they change the LobbyManager's
 * languageIndex and the switches of LobbySoundMngr, and SaveSetting later reads both back and
 * stores them. The label component at the end reads the stored language, so it sees a new choice
 * only after that save.
 */
#include "game/meta/lobby/SettingWindow.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/Platform.h"
#include "game/core/feedback/LobbySoundMngr.h"
#include "game/core/save/StoredSettings.h"
#include "game/data/GlobalLanguage.h"
#include "game/meta/host/SendMsgAndroidUtil.h"
#include "game/meta/lobby/LobbyManager.h"
#include "game/meta/rewards/RubyPurse.h"

namespace vorrowdun {

namespace {

void Mark(const engine::Ref<engine::Image>& mark, bool shown) {
    if (mark) mark->SetEnabled(shown);
}

} // namespace

// Compares whole names, case included: "Russian" gives 6, while a name not in the table falls
// through to 0, English. Index 4 has no entry, so a system language never selects it.
int SettingWindow::LanguageOfSystem(std::string_view name) {
    // clang-format off
    static constexpr struct { std::string_view name; int index; } kNames[] = {
        {"Korean", 1}, {"Japanese", 2}, {"Chinese", 3}, {"Portuguese", 5}, {"Russian", 6},
        {"Turkish", 7}, {"Spanish", 8}, {"Thai", 9}, {"French", 10},
    };
    // clang-format on
    for (const auto& n : kNames)
        if (n.name == name) return n.index;
    return 0;
}

// Looked up by tag on every call, so no pointer is kept that could outlive its object. Null when
// the object or its component is missing, which callers must test.
LobbySoundMngr* SettingWindow::Sound() {
    engine::GameObject* object = engine::FindWithTag("SoundManager");
    return object ? object->GetComponent<LobbySoundMngr>() : nullptr;
}

LobbyManager* SettingWindow::Lobby() {
    return LobbyManager::instance.Get();
}

void SettingWindow::OnStart() {
    // Passing the unset marker as the fallback tells a missing entry apart from a stored 0, which
    // is English.
    int language = Prefs::Language.Get(Prefs::kLanguageUnset);
    if (language == Prefs::kLanguageUnset) {
        const engine::AppServices& app = engine::GetService<engine::Platform>().App();
        language                       = LanguageOfSystem(engine::LanguageName(app.Language()));
        SetLanguage(language);
        Prefs::Language.Set(language);
    } else {
        // The index is checked before it reaches the lobby. A stored -5 or 11 is applied as 0, but
        // the store keeps the old number until SaveSetting runs.
        if (language < 0 || language >= kLanguageCount) {
            engine::Log::Warn("stored \"Language\" " + std::to_string(language) +
                              " is outside 0..10: English");
            language = 0;
        }
        SetLanguage(language);
    }
    // Must follow SetLanguage, because the lobby picks its texts by the languageIndex set there.
    if (LobbyManager* lobby = Lobby()) lobby->ChangeLanguage();
    LobbySoundMngr* sound   = Sound();
    const bool      effects = Prefs::OnSound.Get() == 1;
    const bool      vibrate = Prefs::OnVibrate.Get() == 1;
    if (sound) {
        sound->OnFXSound(effects);
        sound->OnVibrate(vibrate);
    }
    // The marks mean "off", hence the negation. They are set even when no sound manager was found.
    Mark(offFXSoundImage, !effects);
    Mark(offVibrateImage, !vibrate);
}

void SettingWindow::FirstSetMusic() {
    const bool music = Prefs::OnMusic.Get() == 1;
    if (LobbySoundMngr* sound = Sound()) sound->OnBGM(music);
    Mark(offMusicImage, !music);
}

void SettingWindow::SetLanguage(int index) {
    if (LobbyManager* lobby = Lobby()) lobby->languageIndex = index;
    // At most one highlight stays lit; an index past the end of the list lights none.
    for (std::size_t i = 0; i < languageBack.size(); ++i)
        if (languageBack[i]) languageBack[i]->SetEnabled(static_cast<int>(i) == index);
}

void SettingWindow::LanguageClick(int index) {
    if (LobbySoundMngr* sound = Sound()) sound->ButtonDownSound();
    SetLanguage(index);
}

void SettingWindow::MusicButtonClick() {
    LobbySoundMngr* sound = Sound();
    if (!sound) return;
    sound->ButtonDownSound();
    // Read before OnBGM changes it: with music on, `off` is true, so the music stops and the off
    // mark appears.
    const bool off = sound->onMusic;
    sound->OnBGM(!off);
    Mark(offMusicImage, off);
}

void SettingWindow::FXSoundButtonClick() {
    LobbySoundMngr* sound = Sound();
    if (!sound) return;
    if (sound->onFXSound) {
        sound->OnFXSound(false);
        Mark(offFXSoundImage, true);
    } else {
        sound->OnFXSound(true);
        Mark(offFXSoundImage, false);
        sound->ButtonDownSound(); // heard because effects are on now
    }
}

void SettingWindow::VibrateButtonClick() {
    LobbySoundMngr* sound = Sound();
    if (!sound) return;
    sound->ButtonDownSound();
    if (!sound->onVibrate) {
        // Buzzes once straight through the platform as the switch goes on, so the player feels the
        // choice at once.
        engine::GetService<engine::Platform>().App().Vibrate();
        sound->OnVibrate(true);
        Mark(offVibrateImage, false);
    } else {
        sound->OnVibrate(false);
        Mark(offVibrateImage, true);
    }
}

void SettingWindow::SaveSetting() {
    LobbyManager* lobby = Lobby();
    // Without a lobby the language stays as stored, but the sound switches below are still saved.
    if (lobby) {
        lobby->ChangeLanguage();
        Prefs::Language.Set(lobby->languageIndex);
    }
    if (const LobbySoundMngr* sound = Sound()) {
        Prefs::OnMusic.Set(sound->onMusic ? 1 : 0);
        Prefs::OnSound.Set(sound->onFXSound ? 1 : 0);
        Prefs::OnVibrate.Set(sound->onVibrate ? 1 : 0);
    }
}

// ---------------------------------------------------------------- the label

void ChOrEn::OnEnable() {
    // The text is chosen only on enabling, so a label already visible keeps its text after a
    // language change.
    if (engine::Text* text = gameObject().GetComponent<engine::Text>())
        text->SetString(Prefs::Language.Get() != 0 ? Ch : En);
}

void ChOrEn::ADd() {
    // Held by the bridge, which outlives the lobby: Ruby granted after the lobby was left still
    // reaches the stored purse.
    SendMsgAndroidUtil& bridge = SendMsgAndroidUtil::Instance();
    bridge.ClickWatchAdBtn("AddCoin", engine::Callback(engine::Ref<engine::Object>(&bridge), "AddCoin",
                                                       [] { RubyPurse::Pay(100); }));
}

} // namespace vorrowdun
