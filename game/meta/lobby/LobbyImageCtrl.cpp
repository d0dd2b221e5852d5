/*
 * Plays the lobby's opening as timed routines. OnCreate finds the partners and hides the parts,
 * then OnStart starts the fade and ShowMainLobby, which brings them in by stages. LogoAnimation is
 * another way in: it ends in a blinking prompt that runs until TapClick stops it and goes on to
 * ShowMainLobby. SplashScreenCtrl stands apart and passes a call on to the splash.
 */
#include "game/meta/lobby/LobbyImageCtrl.h"

#include "engine/core/World.h"
#include "game/core/feedback/LobbySoundMngr.h"
#include "game/core/run/FadeInOut.h"
#include "game/core/run/RunEvents.h"
#include "game/core/save/StoredSettings.h"
#include "game/data/FindTagged.h"
#include "game/meta/lobby/ChoiceActorMngr.h"
#include "game/meta/lobby/LobbyManager.h"
#include "game/meta/lobby/SettingWindow.h"
#include "game/meta/lobby/SplashScreen.h"

namespace vorrowdun {

namespace {

void Shown(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

const std::string kTapAnimation = "TapAnimation";

} // namespace

void LobbyImageCtrl::OnCreate() {
    lobbyManager    = TaggedComponent<LobbyManager>("GameManager");
    soundMngr       = TaggedComponent<LobbySoundMngr>("SoundManager");
    settingWindow   = TaggedComponent<SettingWindow>("Button_Action");
    choiceActorMngr = TaggedComponent<ChoiceActorMngr>("GameManager");
    // Hidden before OnStart, so that ShowMainLobby can reveal them in turn. creatureGroup is left
    // as the scene has it.
    Shown(rubbyGroup, false);
    Shown(btnGroup, false);
    Shown(actorUIGroup, false);
    Shown(vdLogeObj, false);
    Shown(tapImage, false);
    if (tapAccent) tapAccent->SetEnabled(false);
}

void LobbyImageCtrl::OnStart() {
    if (lobbyManager && lobbyManager->fadeInOut) StartRoutine(lobbyManager->fadeInOut->FadeOutScreen());
    if (settingWindow) settingWindow->FirstSetMusic();
    StartRoutine(ShowMainLobby());
    if (Prefs::FirstLobby.Get() == 0) Prefs::FirstLobby.Set(1);
}

// The counter and buttons come after 0.67 s, the character area at about 1.17 s. SelectActor is
// called once the area's controls are active.
engine::Routine LobbyImageCtrl::ShowMainLobby() {
    co_await delay067Sec;
    if (soundMngr) soundMngr->UIFlickSound();
    Shown(rubbyGroup, true);
    Shown(btnGroup, true);
    co_await engine::WaitSeconds(0.5f);
    if (soundMngr) soundMngr->UIFlickSound();
    Shown(actorUIGroup, true);
    if (choiceActorMngr) choiceActorMngr->SelectActor();
    Shown(creatureGroup, true);
    RunEvents::Report("lobby opened");
}

engine::Routine LobbyImageCtrl::LogoAnimation() {
    co_await engine::WaitSeconds(0.1f);
    if (settingWindow) settingWindow->FirstSetMusic();
    co_await engine::WaitSeconds(0.7f);
    if (soundMngr) soundMngr->UIFlickSound();
    Shown(vdLogeObj, true);
    co_await delay067Sec;
    if (soundMngr) soundMngr->UIFlickSound();
    // Started by name because its loop has no end of its own; TapClick stops it by that name.
    StartRoutine(kTapAnimation, TapAnimation());
}

engine::Routine LobbyImageCtrl::TapAnimation() {
    Shown(tapImage, true);
    for (;;) {
        co_await delay067Sec;
        // Flips every 0.67 s, so a full blink takes about 1.34 s.
        if (tapAccent) tapAccent->SetEnabled(!tapAccent->Enabled());
    }
}

void LobbyImageCtrl::TapClick() {
    if (soundMngr) soundMngr->ButtonDownSound();
    StopRoutine(kTapAnimation);
    Shown(vdLogeObj, false);
    Shown(tapImage, false);
    StartRoutine(ShowMainLobby());
}

void SplashScreenCtrl::OnStart() {
    // Looked up once; if the object is not found, LoadMainLobby does nothing.
    if (engine::GameObject* screen = engine::Find("Screen_Background"))
        splashScreen = screen->GetComponent<SplashScreen>();
}

void SplashScreenCtrl::LoadMainLobby() {
    if (splashScreen) splashScreen->LoadMainLobbyScene();
}

} // namespace vorrowdun
