#include "game/world/naturals/NaturalMngr.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/core/run/BalanceMngr.h"
#include "game/core/run/GameMngr.h"
#include "game/core/run/VDSystem.h"
#include "game/data/FindTagged.h"
#include "game/world/creatures/NPCMngr.h"

namespace vorrowdun {

engine::Ref<NaturalMngr> NaturalMngr::instance;

void NaturalMngr::OnCreate() {
    if (!instance) instance = this;
}

void NaturalMngr::OnStart() {
    VD = FindTagged<VDSystem>("GameManager");
    if (!GameMngr::instance || !GameMngr::instance->loadLevel) return;
    const SaveData& data = GameMngr::LevelSaveData();
    specialBoxAmount     = data.specialBoxAmount;
    isFactionFlag        = data.isFactionFlag;
    factionFlagPos       = data.factionFlagPos;
    userCreatedTrees     = data.naturalObjs;
    farmObjs             = data.farmObjs;
}

void NaturalMngr::SpawnNaturalObj() {}

void NaturalMngr::ConfirmWhiteAnts() {
    const int draw = engine::Random::IntInRange(0, 101);
    if (!VD || !VD->balanceMngr || draw >= VD->balanceMngr->whiteAntsPer) {
        engine::Log::Info("No Ants");
        return;
    }
    // The attack itself comes with the world subsystem; with no planted tree there is none.
}

void NaturalMngr::SaveAll() {
    SaveData& data        = GameMngr::LevelSaveData();
    data.specialBoxAmount = specialBoxAmount;
    data.isFactionFlag    = isFactionFlag;
    if (isFactionFlag) {
        data.factionFlagPos = factionFlagPos;
        if (NPCMngr::instance) NPCMngr::instance->ReturnFactionAmount();
    } else {
        data.factionFlagPos = {};
        data.factionIDs     = {};
    }
    data.naturalObjs = userCreatedTrees;
    data.farmObjs    = farmObjs;
}

} // namespace vorrowdun
