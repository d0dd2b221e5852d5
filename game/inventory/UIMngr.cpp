#include "game/inventory/UIMngr.h"

#include "game/core/feedback/SoundMngr.h"
#include "game/core/player/Btn_AddAct.h"
#include "game/core/run/GameMngr.h"
#include "game/core/save/StoredSettings.h"
#include "game/data/Item.h"
#include "game/meta/rewards/Leaderboard.h"

#include <string>

namespace vorrowdun {

engine::Ref<UIMngr> UIMngr::instance;

void UIMngr::OnCreate() {
    if (!instance) instance = this;
}

void UIMngr::OnStart() {
    if (GameMngr::instance && GameMngr::instance->loadLevel) LoadAll();
}

void UIMngr::CloseAll(bool /*ani*/) {
    if (!openedWindow) return;
    openedWindow      = false;
    shownWindow       = Window::None;
    renewOpenedWindow = false;
    windowStructure.Reset();
}

void UIMngr::ShowButtonAddAct(int id, engine::GameObject& structure) {
    const bool hidden = !addActButton || !addActButton->ActiveSelf();
    if (hidden || id != nearStructureID) {
        if (SoundMngr::instance) SoundMngr::instance->OnAddActBtnSound();
        nearStructureID = id;
        nearStructureGO = structure;
        if (addActButton) addActButton->SetActive(true);
        if (btn_AddAct) btn_AddAct->SetSpriteImg();
        if (subAddActButton) subAddActButton->SetActive(Item::IsDoor(id));
    } else if (nearStructureGO != &structure) {
        nearStructureGO = structure;
        if (SoundMngr::instance) SoundMngr::instance->OnAddActBtnSound();
    }
}

void UIMngr::HideButtonAddAct() {
    if (!addActButton || !addActButton->ActiveSelf()) return;
    addActButton->SetActive(false);
    if (subAddActButton) subAddActButton->SetActive(false);
    nearStructureGO.Reset();
}

void UIMngr::Toggle(Window window) {
    if (SoundMngr::instance) SoundMngr::instance->OpenWindowSound();
    if (shownWindow == window) {
        CloseAll(true);
        return;
    }
    CloseAll(false);
    shownWindow       = window;
    openedWindow      = true;
    renewOpenedWindow = window == Window::Anvil;
    if (window == Window::Upgrade || window == Window::Purifier || window == Window::Storage)
        windowStructure = nearStructureGO;
}

void UIMngr::ShowCrafting() {
    Toggle(Window::Crafting);
}

void UIMngr::ShowFactory() {
    Toggle(Window::Factory);
}

void UIMngr::ShowLaboratory() {
    Toggle(Window::Laboratory);
}

void UIMngr::ShowBank() {
    Toggle(Window::Bank);
}

void UIMngr::ShowAnvilWindow() {
    Toggle(Window::Anvil);
}

void UIMngr::ShowHomeWindow() {
    Toggle(Window::Home);
}

void UIMngr::ShowUpgradeWindow() {
    Toggle(Window::Upgrade);
}

void UIMngr::ShowPurifier() {
    Toggle(Window::Purifier);
}

void UIMngr::ShowStorage() {
    if (shownWindow == Window::Storage && windowStructure != nearStructureGO) {
        if (SoundMngr::instance) SoundMngr::instance->OpenWindowSound();
        windowStructure = nearStructureGO; // another box: its content instead
        return;
    }
    Toggle(Window::Storage);
}

void UIMngr::RenewalActButton() {}

void UIMngr::CallRenewalCraft() {}

void UIMngr::ShowCoinIcon(int score) {
    if (GameMngr::instance) GameMngr::instance->UpdateCoinAmount(score);
}

bool UIMngr::ShowGetKeyWindow() {
    const int next = (GameMngr::instance ? GameMngr::instance->levelIndex : 0) + 1;
    if (Leaderboard::instance) Leaderboard::instance->SetAchievement(next);
    const SecretSetting lock = Prefs::BGLocked(next);
    if (lock.Unlocked()) return false;
    lock.Set("1");
    return true;
}

void UIMngr::MorningOpenBank() {
    bankCurAmount = 0;
    bankLimitType = 0;
}

void UIMngr::SaveAll() {
    SaveData& data = GameMngr::LevelSaveData();
    if (bossTimeRemaining) data.timeRemaining = *bossTimeRemaining;
    data.bankLimitType = bankLimitType;
    data.bankCurAmount = bankCurAmount;
}

void UIMngr::LoadAll() {
    const SaveData& data = GameMngr::LevelSaveData();
    if (data.calledBoss) bossTimeRemaining = data.timeRemaining;
    bankLimitType = data.bankLimitType;
    bankCurAmount = data.bankCurAmount;
}

} // namespace vorrowdun
