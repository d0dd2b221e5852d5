/*
 * Builds one pool per effect at start and turns each request, made by effect id, into a call on
 * the matching pool. The catalogue rows are copied into a list, and a pool object is created under
 * the manager and prefilled with hidden instances for each row. From then on the id is only a
 * position in the pool list, so the row order and the list order must stay the same. Every request
 * goes through one bounds-checked lookup and does nothing when no pool comes back.
 */
#include "game/core/feedback/EffectMngr.h"

#include "engine/core/Log.h"
#include "engine/core/Template.h"

#include <string>

namespace vorrowdun {

engine::Ref<EffectMngr> EffectMngr::instance;

void EffectMngr::OnCreate() {
    // The first manager created keeps the slot; a later one does not replace it while the first is
    // still referenced.
    if (!instance) instance = this;
}

void EffectMngr::OnStart() {
    // The order matters: the pools are built by walking the list that this call fills.
    SetTotalEffectInfo();
    SetEffectPoolList();
}

// The table is built on the first call and shared afterwards. A row's id must equal its position,
// because the lookup goes by position: row 28 makes Blood_Red the entry effectPoolList[28], with
// 10 instances.
const std::vector<PoolInfo>& EffectMngr::Catalogue() {
    // clang-format off
    static const std::vector<PoolInfo> catalogue = {
    //   id  template               count
        {0,  "Bullet_GuidedA",      5},
        {1,  "Bullet_GuidedB",      5},
        {2,  "Bullet_GuidedC",      5},
        {3,  "Bullet_CannonA",      5},
        {4,  "Bullet_CannonB",      5},
        {5,  "Bullet_CannonC",      5},
        {6,  "MagicZone_Heal",      2},
        {7,  "MagicZone_Power",     2},
        {8,  "MagicZone_Speed",     2},
        {9,  "EntryEffect_Dust",    3},
        {10, "EntryEffect_Wave",    3},
        {11, "Hit_Default",         2},
        {12, "Dust_Small",          2},
        {13, "Smoke_Small",         2},
        {14, "Lava_Spatter",        1},
        {15, "Water_Wave",          1},
        {16, "Water_Spatter",       1},
        {17, "Water_Steam",         3},
        {18, "Water_Burst",         1},
        {19, "Haze_Area",           3},
        {20, "Smoke_Extract",       1},
        {21, "CoughEffect",         1},
        {22, "Haze",                2},
        {23, "Stun_Whirl",          3},
        {24, "GaugeUp_HP",          2},
        {25, "GaugeUp_Hunger",      2},
        {26, "GaugeUp_Water",       2},
        {27, "GaugeUp_Heat",        5},
        {28, "Blood_Red",           10},
        {29, "Blood_Black",         10},
        {30, "Star_Vanish",         2},
        {31, "DefendSphere",        1},
        {32, "BrightDust_Decline",  1},
        {33, "Portal_Arrive",       3},
        {34, "BossPosition",        3},
        {35, "NuclearMissile",      1},
        {36, "Dust_Big",            1},
        {37, "Bullet_Candy",        5},
        {38, "Explode_Boomber",     3},
        {39, "StarBig_Fall",        1},
        {40, "Meteor",              5},
        {41, "Explode_Meteor",      5},
        {42, "FootstepDust",        6},
        {43, "WhiteAnts",           4},
    };
    // clang-format on
    return catalogue;
}

void EffectMngr::SetTotalEffectInfo() {
    totalEffectInfo = Catalogue();
}

// Expects an empty effectPoolList, since it only appends: entries added by a second run would lie
// beyond the catalogue's ids.
void EffectMngr::SetEffectPoolList() {
    for (const PoolInfo& info : totalEffectInfo) {
        engine::GameObject* group = engine::Instantiate("Effect/EffectPool", transform().Position(),
                                                        engine::Quaternion::Identity(), &transform());
        ObjectPool*         pool  = group ? group->GetComponent<ObjectPool>() : nullptr;
        if (!pool) {
            engine::Log::Error("effects: no pool for effect " + std::to_string(info.ID) + " (" + info.name +
                               ")");
            // An empty entry holds the place of the failed effect. Without it every later effect
            // would move down one index and answer to the wrong id.
            effectPoolList.emplace_back();
            continue;
        }
        group->SetName(info.name + " PoolGroup");
        effectPoolList.emplace_back(pool);
        // The pool needs its name before the loop below, because CreateEffect builds the template
        // path from it.
        pool->SetName(info.name);
        for (int i = 0; i < info.length; ++i) pool->CreateEffect();
    }
}

ObjectPool* EffectMngr::Pool(int effectID) const {
    // The list is empty until OnStart has run, so a request made earlier is also logged and
    // dropped.
    if (effectID < 0 || effectID >= static_cast<int>(effectPoolList.size())) {
        engine::Log::Error("effects: no effect " + std::to_string(effectID));
        return nullptr;
    }
    // Gives nullptr without a log line for an effect whose pool could not be made; that was logged
    // at start.
    return effectPoolList[static_cast<std::size_t>(effectID)].Get();
}

// The instance the pool returns is dropped here, so the caller has no handle with which to hide
// it.
void EffectMngr::SetActiveObject(int effectID, engine::Transform& point) {
    if (ObjectPool* pool = Pool(effectID)) pool->OnEffect(point);
}

void EffectMngr::SetActiveObject(int effectID, engine::Vector3 point) {
    if (ObjectPool* pool = Pool(effectID)) pool->OnEffect(point);
}

void EffectMngr::SetActiveObject(int effectID, engine::Transform& point, engine::Transform& target,
                                 float power) {
    if (ObjectPool* pool = Pool(effectID)) pool->OnEffect(point, target, power);
}

void EffectMngr::SetActiveRotateObject(int effectID, engine::Transform& point) {
    if (ObjectPool* pool = Pool(effectID)) pool->OnRotateEffect(point);
}

// A nullptr result can mean an unknown id, an effect without a pool, or a pool that could not make
// a new instance.
engine::GameObject* EffectMngr::SetActiveReturnObject(int effectID, engine::Transform& point) {
    ObjectPool* pool = Pool(effectID);
    return pool ? pool->OnAndReturnEffect(point) : nullptr;
}

engine::GameObject* EffectMngr::SetActiveReturnObject(int effectID, engine::Transform& point, float time) {
    ObjectPool* pool = Pool(effectID);
    return pool ? pool->OnEffect(point, time) : nullptr;
}

engine::GameObject* EffectMngr::SetActiveFollowObject(int effectID, engine::Transform& point, bool rotateOn) {
    ObjectPool* pool = Pool(effectID);
    return pool ? pool->OnEffectAndFollow(point, rotateOn) : nullptr;
}

} // namespace vorrowdun
