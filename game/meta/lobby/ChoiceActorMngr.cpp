/*
 * Builds the lobby models under one parent, hides them, then shows the one the arrows have moved
 * to. SelectActor is the centre: the arrows and a purchase both end there, and it passes the lock
 * state to the lobby manager, recolours the new-game button and stores an unlocked choice.
 * FirstSetting leaves all models hidden, so a SelectActor call has to follow before a character is
 * seen.
 */
#include "game/meta/lobby/ChoiceActorMngr.h"

#include "engine/core/World.h"
#include "game/core/feedback/LobbySoundMngr.h"
#include "game/core/run/RunEvents.h"
#include "game/core/save/StoredSettings.h"
#include "game/data/ActorDatabase.h"
#include "game/data/AssetNames.h"
#include "game/data/FindTagged.h"
#include "game/meta/lobby/LobbyManager.h"

#include <string>

namespace vorrowdun {

namespace {} // namespace

bool ChoiceActorMngr::Unlocked(int actor) {
    return Prefs::ActorLocked(actor).Unlocked();
}

void ChoiceActorMngr::OnCreate() {
    actorDatabase = TaggedComponent<ActorDatabase>("GameManager");
    lobbyManager  = TaggedComponent<LobbyManager>("GameManager");
    soundMngr     = TaggedComponent<LobbySoundMngr>("SoundManager");
    // Kept before SelectActor can darken the text, since this is the colour an unlocked character
    // gives back.
    if (newGameText) oriColor = newGameText->GetColor();
    // The first character is everyone's from the start.
    Prefs::ActorLocked(0).Set("1");
    FirstSetting();
}

int ChoiceActorMngr::Count() const {
    return actorDatabase ? static_cast<int>(actorDatabase->actors.size()) : 0;
}

void ChoiceActorMngr::FirstSetting() {
    actorIndex = Prefs::ActorIndex.Index(Count() > 0 ? Count() : 1);
    actorsObj.clear();
    if (!actorParent) return;
    engine::Transform& parent = actorParent->GetTransform();
    // Positions in actorsObj are character numbers. Model 0 already stands in the scene and must
    // be the parent's first child, or the models appended below would not line up with their
    // indices.
    if (parent.ChildCount() > 0) actorsObj.emplace_back(&parent.GetChild(0)->gameObject());
    for (int n = 1; n < Count(); ++n) {
        const Actor&        actor = actorDatabase->ActorAt(n);
        engine::GameObject& model =
            AssetNames::Current().MakeModel(actor.actorModel, "Lobby_" + actor.actorName, nullptr);
        model.GetTransform().SetParent(&parent, false);
        model.GetTransform().SetLocalRotation(engine::Quaternion());
        actorsObj.emplace_back(&model);
    }
    for (const auto& model : actorsObj)
        if (model) model->SetActive(false);
}

void ChoiceActorMngr::ShowModel(int index, bool shown) {
    if (index >= 0 && index < static_cast<int>(actorsObj.size()) &&
        actorsObj[static_cast<std::size_t>(index)])
        actorsObj[static_cast<std::size_t>(index)]->SetActive(shown);
}

void ChoiceActorMngr::SelectActor(int index) {
    if (Count() == 0 || !lobbyManager) return;
    actorIndex = index;
    // Shows without hiding the previous model; the arrow handlers do that first, while actorIndex
    // still names the old character.
    ShowModel(index, true);
    if (Unlocked(index)) {
        lobbyManager->actorLocked = false;
        if (lockedObj) lockedObj->SetActive(false);
        if (newGameBtn) newGameBtn->SetColor(engine::Color::White());
        if (newGameText) newGameText->SetColor(oriColor);
        // A locked character is not stored, so leaving the carousel on one keeps the last unlocked
        // choice for the next run.
        Prefs::ActorIndex.Set(index);
        return;
    }
    const Actor& actor        = actorDatabase->ActorAt(index);
    lobbyManager->actorLocked = true;
    if (lockedObj) lockedObj->SetActive(true);
    if (levelText) {
        levelText->SetString(std::to_string(actor.unlockLevel) + " 等级");
        levelText->SetColor(lobbyManager->playerLevel < actor.unlockLevel ? lobbyManager->errorTextColor
                                                                          : engine::Color::White());
    }
    if (rubyAmountText)
        rubyAmountText->SetColor(lobbyManager->Ruby() < lobbyManager->lockActorPrice
                                     ? lobbyManager->errorTextColor
                                     : engine::Color::White());
    if (newGameBtn) newGameBtn->SetColor(darkColor);
    if (newGameText) newGameText->SetColor(darkColor);
}

void ChoiceActorMngr::LeftArrowClick() {
    if (Count() == 0) return;
    if (soundMngr) soundMngr->ButtonDownSound();
    ShowModel(actorIndex, false);
    // Wraps at the left end: with 4 characters, index 0 goes to 3 and index 3 to 2.
    SelectActor(actorIndex == 0 ? Count() - 1 : actorIndex - 1);
}

void ChoiceActorMngr::RightArrowClick() {
    if (Count() == 0) return;
    if (soundMngr) soundMngr->ButtonDownSound();
    ShowModel(actorIndex, false);
    SelectActor(actorIndex >= Count() - 1 ? 0 : actorIndex + 1);
}

void ChoiceActorMngr::ConfirmBuyActor() {
    if (!lobbyManager || Count() == 0) return;
    if (lobbyManager->playerLevel < actorDatabase->ActorAt(actorIndex).unlockLevel) {
        if (soundMngr) soundMngr->ErrorSound();
        return;
    }
    lobbyManager->ShowBuyActorWindow(true);
}

void ChoiceActorMngr::BuyActor() {
    if (!lobbyManager) return;
    // A balance equal to the price is enough: 40 - 40 is 0, which is not below zero.
    if (lobbyManager->Ruby() - lobbyManager->lockActorPrice < 0) {
        lobbyManager->ShowBuyActorWindow(false);
        lobbyManager->ShowSellMessage(true);
        return;
    }
    // Must come before SelectActor, which reads this setting again and so takes the unlocked
    // branch, restoring the button colours and storing the character as the choice.
    Prefs::ActorLocked(actorIndex).Set("1");
    RunEvents::Report("character " + std::to_string(actorIndex) + " unlocked");
    // The argument is a change to the balance, hence the minus sign.
    lobbyManager->SetRubyMoney(-lobbyManager->lockActorPrice);
    if (soundMngr) soundMngr->UpgradeSound();
    SelectActor(actorIndex);
    lobbyManager->ShowBuyActorWindow(false);
}

} // namespace vorrowdun
