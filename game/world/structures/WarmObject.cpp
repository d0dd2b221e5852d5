/*
 * Warms the player on request and melts frozen pools on its own. Each job has a flag that keeps it
 * from overlapping itself: `warming` closes CallPlayerHeatUp until its wait is over, and `melting`
 * allows one FindAndMelt at a time. Both use the power that OnCreate reads from the catalogue.
 */
#include "game/world/structures/WarmObject.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/core/player/PlayerCtrl.h"
#include "game/core/run/BalanceMngr.h"
#include "game/core/run/VDSystem.h"
#include "game/data/ItemDatabase.h"
#include "game/world/environment/WaterAndIce.h"

#include <algorithm>

namespace vorrowdun {

namespace {

constexpr int kCampfire = 46;
constexpr int kTorch    = 90;

} // namespace

// A campfire is a structure; anything else warm is a torch. Each takes its warmth and its melting
// radius from its catalogue row.
void WarmObject::OnCreate() {
    VD = VDSystem::Find();
    if (!VD) return;
    if (VD->database) {
        const Item& row = *VD->database->ItemAt(gameObject().CompareTag("Structure") ? kCampfire : kTorch);
        warmPower       = row.itemPower;
        viewRadius      = row.itemRange;
    }
    if (VD->balanceMngr) meltIce = VD->balanceMngr->waterFreeze;
}

void WarmObject::OnEnable() {
    StartMelt();
}

void WarmObject::CallPlayerHeatUp() {
    if (warming) return;
    warming = true;
    if (VD && VD->playerCtrl) VD->playerCtrl->UpHeat(warmPower);
    StartRoutine("CheckCoolTime", CheckCoolTime());
}

engine::Routine WarmObject::CheckCoolTime() {
    co_await engine::WaitSeconds(warmWaitTime);
    warming = false;
}

void WarmObject::StartMelt() {
    if (!meltIce || melting || !gameObject().ActiveInHierarchy()) return;
    StartRoutine("FindAndMelt", FindAndMelt());
}

engine::Routine WarmObject::FindAndMelt() {
    melting = true;
    // The first pass waits as well, so nothing melts in the first 5 s after the start.
    co_await engine::WaitSeconds(meltWaitTime);
    for (;;) {
        targetsInViewRadius = engine::QuerySphere(transform().Position(), viewRadius, targetMask);
        // A search that finds nothing ends the routine for good; melting resumes only through
        // another StartMelt.
        if (targetsInViewRadius.empty()) break;
        // A pool of several colliders melts once a pass.
        std::vector<engine::GameObject*> seen;
        for (engine::Collider* collider : targetsInViewRadius) {
            engine::GameObject* obj = &collider->gameObject();
            if (std::find(seen.begin(), seen.end(), obj) != seen.end()) continue;
            seen.push_back(obj);
            if (auto* pool = obj->GetComponentInParent<WaterAndIce>()) pool->DownWaterHeat(warmPower);
        }
        co_await engine::WaitSeconds(meltWaitTime);
    }
    melting = false;
}

void WarmObject::OnDisable() {
    // Stopped routines do not reach the lines that lower their flags. Without this, an object
    // hidden in mid-wait would come back unable to warm or to melt.
    warming = false;
    StopRoutine("CheckCoolTime");
    if (melting) {
        StopRoutine("FindAndMelt");
        melting = false;
    }
}

} // namespace vorrowdun
