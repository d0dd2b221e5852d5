#include "game/inventory/UIMngr.h"

#include "game/core/run/GameMngr.h"

namespace vorrowdun {

engine::Ref<UIMngr> UIMngr::instance;

void UIMngr::OnCreate() {
    if (!instance) instance = this;
}

void UIMngr::OnStart() {
    if (GameMngr::instance && GameMngr::instance->loadLevel) LoadAll();
}

void UIMngr::CloseAll(bool /*ani*/) {
    openedWindow    = false;
    homeWindowShown = false;
}

void UIMngr::ShowHomeWindow() {
    homeWindowShown = !homeWindowShown;
    openedWindow    = homeWindowShown;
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
