/*
 * Holds a pool's amount and its water or ice state, and keeps meshes, layer, path obstacle and
 * colliders in line with them. Changes of amount end in WaterPosition; freezing and melting go
 * through SetToIce and SetToWater, which share ApplyState. OnStart finds the meshes and colliders,
 * fills the pool and takes the state from the level, so ForceSetWater must come after it for its
 * values to last.
 */
#include "game/world/environment/WaterAndIce.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/math/Scalar.h"
#include "engine/nav/NavObstacle.h"
#include "game/core/feedback/EffectMngr.h"
#include "game/core/run/BalanceMngr.h"
#include "game/core/run/RunEvents.h"
#include "game/data/FindTagged.h"
#include "game/world/environment/Lava.h"
#include "game/world/environment/WeatherMngr.h"

#include <algorithm>

namespace vorrowdun {

namespace {

constexpr float kSmallPoolAmount = 20.0f;

engine::Renderer* RendererAt(engine::Transform* t) {
    return t ? t->gameObject().GetComponent<engine::Renderer>() : nullptr;
}

engine::Renderer* FirstChildRenderer(engine::Transform* t) {
    return t && t->ChildCount() > 0 ? RendererAt(t->GetChild(0)) : nullptr;
}

void Show(const engine::Ref<engine::Renderer>& renderer, bool on) {
    if (renderer) renderer->SetEnabled(on);
}

} // namespace

void WaterAndIce::OnStart() {
    littleY                  = maxAmount <= kSmallPoolAmount ? -0.8f : -0.9f;
    const BalanceMngr* level = TaggedComponent<BalanceMngr>("GameManager");
    freeze                   = level && level->waterFreeze;
    waterTr                  = transform().Find("Height");
    engine::Transform* water = waterTr ? waterTr->Find("WaterMesh") : nullptr;
    engine::Transform* ice   = waterTr ? waterTr->Find("IceMesh") : nullptr;
    waterMesh                = RendererAt(water);
    littleWaterMesh          = FirstChildRenderer(water);
    iceMesh                  = RendererAt(ice);
    littleIceMesh            = FirstChildRenderer(ice);
    colliders.clear();
    for (engine::Collider* c : gameObject().GetComponents<engine::Collider>())
        if (c->Kind() == engine::ShapeKind::Box) colliders.emplace_back(c);
    curAmount = maxAmount;
    if (freeze)
        SetToIce();
    else
        SetToWater();
    // Set last, so the pool's initial state is not reported as a change.
    started_ = true;
}

void WaterAndIce::ApplyState(bool ice) {
    gameObject().SetLayer(ice ? kIceLayer : kWaterLayer);
    if (auto* obstacle = gameObject().GetComponent<engine::NavObstacle>()) obstacle->SetEnabled(!ice);
    for (const engine::Ref<engine::Collider>& c : colliders) {
        if (!c) continue;
        engine::Vector3 size = c->Size();
        size.y               = ice ? kIceHeight : kWaterHeight;
        c->SetSize(size);
    }
    // Both conditions matter: setting the same state again during play is not reported either.
    if (started_ && ice != shownIce_) RunEvents::Report(ice ? "pool froze" : "pool thawed");
    shownIce_ = ice;
}

void WaterAndIce::SetToIce() {
    Show(waterMesh, false);
    Show(littleWaterMesh, false);
    Show(iceMesh, tempPos > littleY);
    Show(littleIceMesh, tempPos <= littleY);
    curHeat = 0.0f;
    freeze  = true;
    ApplyState(true);
}

// Does not touch `freeze`, unlike SetToIce, so callers that melt the pool clear it first;
// WaterPosition would otherwise go on choosing the ice meshes.
void WaterAndIce::SetToWater() {
    Show(iceMesh, false);
    Show(littleIceMesh, false);
    Show(waterMesh, tempPos > littleY);
    Show(littleWaterMesh, tempPos <= littleY);
    ApplyState(false);
}

void WaterAndIce::WaterPosition() {
    // 15 of 30 gives -0.5. With littleY at -0.9 for this capacity, 2 of 30 gives about -0.93 and
    // shows the small mesh. maxAmount must be above 0.
    tempPos            = curAmount / maxAmount - 1.0f;
    const bool  little = tempPos <= littleY;
    const auto& full   = freeze ? iceMesh : waterMesh;
    const auto& small  = freeze ? littleIceMesh : littleWaterMesh;
    Show(full, !little);
    Show(small, little);
    // Done after the mesh is chosen; an empty pool's surface drops to -1.2 instead of stopping at
    // -1.
    if (little && empty) tempPos = kEmptyY;
    if (waterTr) waterTr->SetLocalPosition({0.0f, tempPos, 0.0f});
}

bool WaterAndIce::DownWaterAmount(float amount) {
    if (freeze || empty || amount > curAmount) return false;
    curAmount -= amount;
    if (curAmount <= 0.0f) {
        curAmount = 0.0f;
        empty     = true;
    }
    WaterPosition();
    return true;
}

void WaterAndIce::UpWaterAmount(float amount) {
    // There is no test of `freeze`: a frozen pool gains amount too, and its ice surface rises.
    if (curAmount >= maxAmount) return;
    curAmount = std::min(maxAmount, curAmount + amount);
    empty     = false;
    WaterPosition();
}

void WaterAndIce::DownWaterHeat(float value) {
    if (!freeze) return;
    if (EffectMngr::instance && waterTr) EffectMngr::instance->SetActiveObject(hazeEffectID, *waterTr);
    curHeat += value;
    // Heat adds up over calls: with maxHeat 10 and 3 per call, the totals 3, 6 and 9 leave it
    // frozen and the fourth call melts it, with curHeat held at 10.
    if (curHeat >= maxHeat) {
        freeze  = false;
        curHeat = maxHeat;
        SetToWater();
    }
}

void WaterAndIce::ForceSetWater(float amount, bool ice) {
    // The save is outside input: an amount past the pool's bounds is held to them.
    curAmount      = engine::Clamp(amount, 0.0f, maxAmount);
    empty          = curAmount <= 0.0f;
    const bool was = started_;
    started_       = false; // the state a loaded run starts with, not a change
    if (ice) {
        curHeat = 0.0f;
        freeze  = true;
        SetToIce();
    } else {
        freeze  = false;
        curHeat = maxHeat;
        SetToWater();
    }
    started_ = was;
    // SetToIce and SetToWater chose their mesh by the old tempPos, so the height and mesh are
    // worked out again from the new amount.
    WaterPosition();
}

void WaterAndIce::WaterFreeze() {
    // The guard keeps the heat an already frozen pool has taken, which SetToIce would reset to 0.
    if (!freeze) SetToIce();
}

engine::Json WaterAndIce::Summary() {
    const WeatherMngr* weather = TaggedComponent<WeatherMngr>("GameManager");
    // Without a weather manager the result is null, which differs from the empty list of a map
    // without pools.
    if (!weather) return engine::Json();
    engine::Json pools = engine::Json::array();
    const auto   add   = [&](const char* kind, float amount, bool frozen) {
        engine::Json pool;
        pool["kind"]   = kind;
        pool["amount"] = engine::FloatForJson(amount);
        pool["frozen"] = frozen;
        pools.push_back(std::move(pool));
    };
    for (const engine::Ref<WaterAndIce>& water : weather->waterScripts)
        if (water) add("water", water->curAmount, water->freeze);
    for (engine::GameObject* obj : engine::FindAllWithTag("LAVA"))
        if (const Lava* lava = obj->GetComponent<Lava>()) add("lava", lava->curAmount, false);
    return pools;
}

void WaterAndIce::ResetWaterAmount() {
    // Refills to capacity and leaves the ice state and heat as they are.
    curAmount = maxAmount;
    empty     = false;
    WaterPosition();
}

} // namespace vorrowdun
