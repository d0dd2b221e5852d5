#include "game/world/creatures/AnimalCtrl_FieldBoss.h"

#include "engine/core/GameObject.h"
#include "game/core/feedback/EffectMngr.h"
#include "game/world/creatures/NPCMngr.h"

namespace vorrowdun {

namespace {

constexpr int kDeathEffect = 39; // "StarBig_Fall"

} // namespace

void AnimalCtrl_FieldBoss::OnStart() {
    CreatureBase::OnStart();
    target = curWaypointTr;
}

void AnimalCtrl_FieldBoss::OnEnable() {
    // Home is where the population has just placed it.
    SetWaypoint(Position());
    CreatureBase::OnEnable();
    SetAgentSpeed(walkSpeed);
    SetWalkClipSpeed(walkSpeed * walkAniSpeed);
    beginTracing = false;
}

void AnimalCtrl_FieldBoss::StartTracing() {
    if (goBack) return;
    CrossFade(ani.walk_Ani, 0.2f);
    target = playerTr;
    if (target) SetDestination(target->Position());
    beginTracing = true;
}

void AnimalCtrl_FieldBoss::StateStep() {
    if (beginTracing)
        ChaseStep(false);
    else
        HomeStep(runSpeed * kHomeRun, runSpeed * walkAniSpeed * kHomeClip, false);
}

void AnimalCtrl_FieldBoss::Attack() {
    if (!isLive) return;
    if (creature.doWide)
        WideAttack();
    else
        Blow(kStructureBlow);
}

void AnimalCtrl_FieldBoss::Death() {
    if (EffectMngr::instance) EffectMngr::instance->SetActiveObject(kDeathEffect, transform());
    CreatureBase::Death();
}

// The fight ends (and the run is saved) as it falls; the body is hidden a while later and comes
// back only with the next summon.
engine::Routine AnimalCtrl_FieldBoss::PushObjectPool() {
    if (NPCMngr::instance) NPCMngr::instance->DeathFieldBoss();
    co_await engine::WaitSeconds(kBodyStays);
    gameObject().SetActive(false);
}

} // namespace vorrowdun
