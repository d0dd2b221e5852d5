#include "game/world/naturals/NaturalMngr.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "game/core/run/BalanceMngr.h"
#include "game/core/run/GameMngr.h"
#include "game/core/run/VDSystem.h"
#include "game/data/AssetNames.h"
#include "game/data/FindTagged.h"
#include "game/data/NaturalDatabase.h"
#include "game/world/creatures/NPCMngr.h"
#include "game/world/naturals/NaturalObject.h"

namespace vorrowdun {

engine::Ref<NaturalMngr> NaturalMngr::instance;

namespace {

constexpr int kNaturalLayer = 11;

// A new natural object of a table row, standing on the ground at `point`.
NaturalObject& MakeNatural(const Natural& row, engine::Vector3 point) {
    engine::GameObject& obj = AssetNames::Current().MakeModel(row.naturalModel, row.naturalName, nullptr);
    obj.SetTag(row.naturalType == NaturalType::Rock || row.naturalType == NaturalType::Meteor ? "Rock"
                                                                                              : "Vegetation");
    obj.SetLayer(kNaturalLayer);
    obj.GetTransform().SetPosition(point);
    obj.AddComponent<engine::Collider>(engine::BoxShape({1.0f, 1.0f, 1.0f}, {0.0f, 0.5f, 0.0f}));
    NaturalObject& natural = obj.AddComponent<NaturalObject>();
    natural.naturalID      = row.naturalID;
    natural.hp             = row.maxHp;
    natural.dropItems      = row.dropItems;
    return natural;
}

} // namespace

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

void NaturalMngr::OnTreeObject(int id, engine::Vector3 point) {
    if (!NaturalDatabase::instance) return;
    const Natural& row = NaturalDatabase::instance->NaturalAt(id);
    for (const engine::Ref<NaturalObject>& pooled : placedPool) {
        if (!pooled || pooled->gameObject().ActiveSelf() || pooled->naturalID != id) continue;
        pooled->hp = row.maxHp;
        pooled->transform().SetPosition(point);
        pooled->gameObject().SetActive(true);
        return;
    }
    placedPool.emplace_back(&MakeNatural(row, point));
}

void NaturalMngr::ChangeFarmStep01(engine::GameObject& obj) {
    OnFarmObject(44, obj.GetTransform().Position());
    obj.SetActive(false);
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

void NaturalMngr::SuccessAd_Billboard() {
    engine::Time::SetScale(1.0f);
}

void NaturalMngr::FailAd_Billboard() {
    engine::Time::SetScale(1.0f);
}

} // namespace vorrowdun
