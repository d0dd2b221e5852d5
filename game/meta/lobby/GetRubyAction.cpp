/*
 * Sets the reward text at once, then lets a timed routine switch on the icon and, after it, the
 * amount with its effects. The parts are hidden at start and on disable, so a new showing begins
 * empty.
 */
#include "game/meta/lobby/GetRubyAction.h"

#include "engine/core/World.h"
#include "game/core/feedback/LobbySoundMngr.h"
#include "game/meta/lobby/LobbyManager.h"

#include <string>

namespace vorrowdun {

namespace {

void Show(const engine::Ref<engine::GameObject>& part, bool shown) {
    if (part) part->SetActive(shown);
}

template <class T> T* FindOnNamed(std::string_view name) {
    engine::GameObject* object = engine::Find(name);
    return object ? object->GetComponent<T>() : nullptr;
}

} // namespace

void GetRubyAction::OnStart() {
    lobbyManager = FindOnNamed<LobbyManager>("LobbyManager");
    soundMngr    = FindOnNamed<LobbySoundMngr>("LobbySoundManager");
    HideParts();
}

void GetRubyAction::OnDisable() {
    // Closing the window part-way or after the reveal clears it, or the old reward would be
    // visible on reopening.
    HideParts();
}

void GetRubyAction::HideParts() {
    Show(effectObj, false);
    Show(starEffectObj, false);
    Show(rubyIconObj, false);
    Show(rubyAmountObj, false);
}

void GetRubyAction::ShowRubyWindow(int amount) {
    tempRubyAmount = amount;
    if (rubyAmountText) rubyAmountText->SetString("+" + std::to_string(amount));
    StartRoutine(Reveal());
}

engine::Routine GetRubyAction::Reveal() {
    // The icon appears after 0.4 seconds and the rest at 0.8, counted from the ShowRubyWindow
    // call.
    co_await engine::WaitSeconds(0.4f);
    if (soundMngr) soundMngr->UIFlickSound();
    Show(rubyIconObj, true);
    co_await engine::WaitSeconds(0.4f);
    if (soundMngr) soundMngr->UpgradeSound();
    Show(effectObj, true);
    Show(starEffectObj, true);
    Show(rubyAmountObj, true);
}

} // namespace vorrowdun
