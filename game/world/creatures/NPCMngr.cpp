#include "game/world/creatures/NPCMngr.h"

#include "game/core/run/BalanceMngr.h"
#include "game/core/run/GameMngr.h"
#include "game/core/run/VDSystem.h"
#include "game/data/FindTagged.h"
#include "game/world/creatures/BossSystem.h"
#include "game/world/structures/BuildItem.h"
#include "game/world/structures/BuildMngr.h"

namespace vorrowdun {

engine::Ref<NPCMngr> NPCMngr::instance;

namespace {

constexpr int kPowerUpDate = 5;

// The zombies' strength on day `day`: it rises by 0.2 every five days.
float ZombiePowerOfDay(float firstPower, int day) {
    return firstPower + 0.2f * static_cast<float>((day - 1) / kPowerUpDate);
}

} // namespace

void NPCMngr::OnCreate() {
    if (!instance) instance = this;
    VD       = FindTagged<VDSystem>("GameManager");
    playerTr = VD->playerTr;
}

void NPCMngr::OnStart() {
    if (VD->balanceMngr) zombiePowerPer = VD->balanceMngr->firstZombiePowerPer;
    if (GameMngr::instance && GameMngr::instance->loadLevel) LoadAll();
}

void NPCMngr::SpawnZBStart() {}

void NPCMngr::SpawnZBStop() {
    const int day = GameMngr::instance ? GameMngr::instance->dayCount : 1;
    if (day != 1 && day % kPowerUpDate == 1 && VD->balanceMngr)
        zombiePowerPer = ZombiePowerOfDay(VD->balanceMngr->firstZombiePowerPer, day);
}

// No warrior walks the map yet: the flag's calls find none.
void NPCMngr::AllSpawnFaction(engine::Vector3 /*flagPos*/) {}

void NPCMngr::StartTracingAllFaction() {}

void NPCMngr::SaveAll() {
    SaveData& data  = GameMngr::LevelSaveData();
    data.calledBoss = BossSystem::instance && BossSystem::instance->calledBoss;
    if (data.calledBoss) data.bossPos = fieldBossPos;
}

void NPCMngr::LoadAll() {
    const SaveData& data = GameMngr::LevelSaveData();
    if (data.isFactionFlag) factionWarriors = data.factionIDs;
    if (data.calledBoss) {
        fieldBossPos = data.bossPos;
        if (BossSystem::instance) {
            BossSystem::instance->calledBoss = true;
            // The fight's altar, by its place among the saved structures.
            engine::GameObject* altar =
                BuildMngr::instance ? BuildMngr::instance->LoadedStructure(data.altarIndex) : nullptr;
            const BuildItem* built = altar ? altar->GetComponent<BuildItem>() : nullptr;
            if (built && built->item.itemID == BuildMngr::kAltar) BossSystem::instance->curAltarObj = altar;
        }
    }
    if (VD->balanceMngr)
        zombiePowerPer = ZombiePowerOfDay(VD->balanceMngr->firstZombiePowerPer, data.dayCount);
}

void NPCMngr::ReturnFactionAmount() {
    SaveData& data = GameMngr::LevelSaveData();
    data.factionIDs.clear();
    for (const NaturalData& warrior : factionWarriors)
        data.factionIDs.emplace_back(warrior.itemID, engine::Vector3{});
}

} // namespace vorrowdun
