// The lobby's settings window: the language of the game's texts, and music, sound effects and
// vibration on or off. Switches act at once; the language changes the lobby's texts when the
// window closes, and everything is stored then. On the object tagged "Button_Action".
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"

#include <string>
#include <vector>

namespace vorrowdun {

class LobbyManager;
class LobbySoundMngr;

class SettingWindow : public engine::Component {
public:
    std::vector<engine::Ref<engine::Image>> languageBack;    // scene data: a highlight per language
    engine::Ref<engine::Image>              offMusicImage;   // scene data: shown while music is off
    engine::Ref<engine::Image>              offFXSoundImage; // scene data
    engine::Ref<engine::Image>              offVibrateImage; // scene data

    void SetLanguage(int index);
    void LanguageClick(int index);
    // Music from the stored switch (the lobby's opening).
    void FirstSetMusic();
    void MusicButtonClick();
    void FXSoundButtonClick();
    void VibrateButtonClick();
    // Applies the language and stores the language and the three switches.
    void SaveSetting();

    // The game's language for a system language by its English name; English for any other.
    [[nodiscard]] static int LanguageOfSystem(std::string_view name);

protected:
    void OnStart() override;

private:
    LobbySoundMngr* Sound();
    LobbyManager*   Lobby();
};

// A label in one of two texts: `Ch` while the stored language is not English, else `En`. The
// lobby's 100-Ruby host ad button.
class ChOrEn : public engine::Component {
public:
    std::string En; // scene data
    std::string Ch; // scene data

    // The host ad "AddCoin"; once watched, 100 Ruby (even when the lobby is gone by then).
    void ADd();

protected:
    void OnEnable() override;
};

} // namespace vorrowdun
