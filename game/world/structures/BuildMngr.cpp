#include "game/world/structures/BuildMngr.h"

#include "game/core/run/GameMngr.h"

namespace vorrowdun {

engine::Ref<BuildMngr> BuildMngr::instance;

void BuildMngr::OnCreate() {
    if (!instance) instance = this;
}

void BuildMngr::OnStart() {
    if (GameMngr::instance && GameMngr::instance->loadLevel) LoadAll();
}

void BuildMngr::SaveAll() {
    SaveData& data       = GameMngr::LevelSaveData();
    data.buildObjs       = buildObjs;
    data.storageItemList = storageItemList;
    data.homeIndex       = homeIndex;
    data.altarIndex      = altarIndex;
    data.plantObjs       = plantObjs;
    data.torchObjPos     = torchObjPos;
}

void BuildMngr::LoadAll() {
    const SaveData& data = GameMngr::LevelSaveData();
    buildObjs            = data.buildObjs;
    storageItemList      = data.storageItemList;
    homeIndex            = data.homeIndex;
    altarIndex           = data.altarIndex;
    plantObjs            = data.plantObjs;
    torchObjPos          = data.torchObjPos;
}

} // namespace vorrowdun
