// The lobby's opening: the screen fades in from black, the music follows its switch, and after
// short pauses the Ruby counter and the button bar appear, then the character area with the
// current character.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Graphic.h"

#include <string>

namespace vorrowdun {

class ChoiceActorMngr;
class LobbyManager;
class LobbySoundMngr;
class SettingWindow;
class SplashScreen;

class LobbyImageCtrl : public engine::Component {
public:
    engine::Ref<LobbyManager>       lobbyManager;
    engine::Ref<LobbySoundMngr>     soundMngr;
    engine::Ref<SettingWindow>      settingWindow;
    engine::Ref<ChoiceActorMngr>    choiceActorMngr;
    engine::Ref<engine::GameObject> creatureGroup; // scene data: the character area's scenery
    engine::Ref<engine::GameObject> vdLogeObj;     // scene data: the title logo
    engine::Ref<engine::GameObject> tapImage;      // scene data: the tap prompt
    engine::Ref<engine::Image>      tapAccent;     // scene data: its blinking accent
    engine::Ref<engine::GameObject> rubbyGroup;    // scene data: the Ruby counter
    engine::Ref<engine::GameObject> btnGroup;      // scene data: the button bar
    engine::Ref<engine::GameObject> actorUIGroup;  // scene data: the carousel's controls
    engine::WaitSeconds             delay067Sec{0.67f};

    engine::Routine ShowMainLobby();
    // A logo and tap-prompt opening, for a lobby that starts it.
    engine::Routine LogoAnimation();
    engine::Routine TapAnimation();
    void            TapClick();

protected:
    void OnCreate() override;
    void OnStart() override;
};

// The splash animation's end: it forwards to the splash.
class SplashScreenCtrl : public engine::Component {
public:
    engine::Ref<SplashScreen> splashScreen; // on the object named "Screen_Background"

    void LoadMainLobby();
    void SoundPlay() {}

protected:
    void OnStart() override;
};

} // namespace vorrowdun
