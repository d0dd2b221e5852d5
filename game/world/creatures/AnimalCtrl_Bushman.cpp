/*
 * Makes day animals fight as a band around a flag. A hit on one warrior goes through NPCMngr to
 * the whole faction, and StartTracing then lets each warrior decide by its own leash whether to
 * join. Chasing and going home reuse the steps of AnimalCtrl, without the limit on the target's
 * distance.
 */
#include "game/world/creatures/AnimalCtrl_Bushman.h"

#include "engine/core/GameObject.h"
#include "game/world/creatures/NPCMngr.h"
#include "game/world/naturals/NaturalMngr.h"

namespace vorrowdun {

namespace {

constexpr float kBodyStays = 4.0f;

} // namespace

AnimalCtrl_Bushman::AnimalCtrl_Bushman() {
    limitDis    = 20.0f;
    waitingTime = kWait;
}

void AnimalCtrl_Bushman::OnStart() {
    CreatureBase::OnStart();
    elapsedTime = 0.0f;
    limitDis    = kFlagSquare;
    SetWaypoint(Position());
    target = curWaypointTr;
}

void AnimalCtrl_Bushman::OnEnable() {
    // Its first point is where the population has just placed it, by the flag.
    SetWaypoint(Position());
    CreatureBase::OnEnable();
    elapsedTime  = 0.0f;
    timeCounting = false;
    beginTracing = false;
}

engine::Vector3 AnimalCtrl_Bushman::SearchCentre() const {
    const NaturalMngr* naturals = NaturalMngr::instance.Get();
    if (naturals && naturals->factionFlagObj) return naturals->factionFlagObj->GetTransform().Position();
    return Position();
}

void AnimalCtrl_Bushman::StartTracing() {
    // A warrior running home ignores provocation until HomeStep clears goBack on arrival.
    if (goBack) return;
    // The field holds the distance to the player here, until ChaseStep overwrites it: with a leash
    // of 25, a player 26 away leaves this warrior out.
    distFromWaypoint = engine::Distance(PlayerPosition(), Position());
    if (distFromWaypoint > creature.limitWaypointDist) return;
    CrossFade(ani.walk_Ani, 0.2f);
    // Where the chase begins is home: the leash is measured from it.
    const engine::Vector3 here = Position();
    SetWaypoint({here.x, 0.0f, here.z});
    target = playerTr;
    if (target) SetDestination(target->Position());
    beginTracing = true;
}

void AnimalCtrl_Bushman::StateStep() {
    if (beginTracing)
        ChaseStep(false);
    else
        HomeStep(runSpeed * kHomeRun, runSpeed * walkAniSpeed * kHomeClip, true);
}

void AnimalCtrl_Bushman::Attack() {
    if (isLive) Blow(kStructureBlow);
}

bool AnimalCtrl_Bushman::Hurt(float damage) {
    if (hp <= 0.0f) return false;
    if (NPCMngr::instance) NPCMngr::instance->StartTracingAllFaction();
    // A warrior that did not join is asked once more in here, and takes the damage whatever the
    // answer.
    return AnimalCtrl::Hurt(damage);
}

engine::Routine AnimalCtrl_Bushman::PushObjectPool() {
    return FactionRemove();
}

engine::Routine AnimalCtrl_Bushman::FactionRemove() {
    co_await engine::WaitSeconds(kBodyStays);
    gameObject().SetActive(false);
}

} // namespace vorrowdun
