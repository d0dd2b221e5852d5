/*
 * Runs a creature that only flees and pays a reward when killed. The first StartTracing of a life
 * starts the countdown in RemoveCreature, and from then on StateStep drives it from point to
 * point. Its life ends in one of two timed routines, PushObjectPool after death or RemoveCreature
 * after provocation, and both notify NPCMngr before hiding it.
 */
#include "game/world/creatures/AnimalCtrl_Escape.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "game/core/feedback/EffectMngr.h"
#include "game/core/feedback/MessageMngr.h"
#include "game/core/run/RunEvents.h"
#include "game/inventory/DropItemMngr.h"
#include "game/world/creatures/CreatureAudioCtrl.h"
#include "game/world/creatures/NPCMngr.h"
#include "game/world/naturals/NaturalMngr.h"

#include <string>

namespace vorrowdun {

namespace {

constexpr int   kDustEffect   = 12; // "Dust_Small"
constexpr int   kVanishEffect = 30; // "Star_Vanish"
constexpr int   kPaidEffect   = 39; // "StarBig_Fall"
constexpr int   kNoticePaid   = 16;
constexpr float kBodyStays    = 4.0f;

} // namespace

AnimalCtrl_Escape::AnimalCtrl_Escape() {
    limitDis    = 50.0f;
    waitingTime = 20.0f;
}

void AnimalCtrl_Escape::OnStart() {
    CreatureBase::OnStart();
    elapsedTime = 0.0f;
    MoveWaypoint();
    target = curWaypointTr;
}

void AnimalCtrl_Escape::StartTracing() {
    CrossFade(ani.walk_Ani, 0.2f);
    // The flag is cleared when the animal is next enabled, so later hits in the same life stop
    // here and cannot start a second countdown.
    if (beginTracing) return;
    if (const engine::Transform* model = transform().Find("Model"))
        if (CreatureAudioCtrl* sounds = model->gameObject().GetComponent<CreatureAudioCtrl>())
            sounds->WalkSound();
    StopRoutine("FindBuildTarget");
    beginTracing = true;
    StartRoutine("RemoveCreature", RemoveCreature());
}

void AnimalCtrl_Escape::StateStep() {
    if (!beginTracing) {
        HomeStep(runSpeed, runSpeed * walkAniSpeed, true);
        return;
    }
    distance = engine::Distance(Waypoint(), Position());
    // The player's distance is not asked: reaching a point just draws the next, so the flight
    // lasts until death or vanishing.
    if (distance <= creature.atkDist) MoveWaypoint();
    if (curWaypointTr) Run(*curWaypointTr);
}

void AnimalCtrl_Escape::Death() {
    CreatureBase::Death();
    const engine::Vector3 at     = Position();
    int                   stones = 0;
    // Each meteor stone has its own draw, so one kill may pay several or none: a draw of 29 drops
    // the stone, a draw of 30 does not.
    if (const NaturalMngr* naturals = NaturalMngr::instance.Get())
        for (const int stone : naturals->meteorIDs)
            if (engine::Random::IntInRange(0, 101) < kStoneChance) {
                if (DropItemMngr::instance) DropItemMngr::instance->DropItem(stone, at);
                ++stones;
            }
    if (EffectMngr::instance) EffectMngr::instance->SetActiveObject(kPaidEffect, transform());
    if (MessageMngr::instance) MessageMngr::instance->ShowMessage(kNoticePaid);
    RunEvents::Report("event animal paid " + std::to_string(stones) + " stones");
}

// Whichever of the vanishing and the return after death comes first hides the animal, which
// stops the other: the next event animal is scheduled once per life.
engine::Routine AnimalCtrl_Escape::PushObjectPool() {
    // With a removeTime of 10, an animal provoked at 0 s and killed at 3 s is hidden here at 7 s;
    // killed at 8 s, it is hidden by RemoveCreature at 10 s.
    co_await engine::WaitSeconds(kBodyStays);
    if (NPCMngr::instance) NPCMngr::instance->DeathEventAnimal();
    gameObject().SetActive(false);
}

engine::Routine AnimalCtrl_Escape::RemoveCreature() {
    co_await engine::WaitSeconds(removeTime);
    if (EffectMngr::instance) {
        EffectMngr::instance->SetActiveObject(kDustEffect, transform());
        EffectMngr::instance->SetActiveObject(kVanishEffect, transform());
    }
    if (isLive) RunEvents::Report("event animal vanished"); // not when it lay dead already
    // This must precede the hiding, which would stop the routine before the next event animal is
    // scheduled.
    if (NPCMngr::instance) NPCMngr::instance->DeathEventAnimal();
    gameObject().SetActive(false);
}

} // namespace vorrowdun
