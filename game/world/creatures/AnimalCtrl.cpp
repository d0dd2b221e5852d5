/*
 * Steers a creature between peaceful wandering, chase or flight, and the blow, through a loop that
 * runs as long as the creature lives. CheckCreatureState calls StateStep on each pass, and that
 * hands over to ChaseStep or HomeStep, which set the state, the destination and the animation. Two
 * shared flags choose the mode: beginTracing tells chase from peace, and goBack marks the run home
 * after a broken chase. The waypoint has two roles, the next goal while wandering and the home
 * that the leash is measured from during a chase, so code that moves it must respect the mode.
 */
#include "game/world/creatures/AnimalCtrl.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "game/core/player/PlayerCtrl.h"
#include "game/core/run/BalanceMngr.h"
#include "game/core/run/RunEvents.h"
#include "game/core/run/VDSystem.h"
#include "game/world/creatures/GroundSearch.h"
#include "game/world/creatures/NPCMngr.h"
#include "game/world/creatures/WideBlow.h"

#include <string>

namespace vorrowdun {

namespace {

constexpr float kWaypointLimitDis  = 15.0f;
constexpr float kStructureWideBlow = 3.0f; // a wide blow on a structure, times the attack power

} // namespace

// ---------------------------------------------------------------- lifecycle

void AnimalCtrl::OnCreate() {
    CreatureBase::OnCreate();
    if (VD && VD->balanceMngr) mapSize = VD->balanceMngr->mapSize;
    curWaypointTr = transform().Find("NextWayPoint");
    // Parked under the population's object, the waypoint stays where it is put while the animal
    // walks to it.
    if (curWaypointTr)
        if (engine::GameObject* park = engine::FindWithTag("NPCMngr"))
            curWaypointTr->SetParent(&park->GetTransform(), true);
}

void AnimalCtrl::OnStart() {
    CreatureBase::OnStart();
    elapsedTime = 0.0f;
    limitDis    = kWaypointLimitDis;
    MoveWaypoint();
    target = curWaypointTr;
}

void AnimalCtrl::OnEnable() {
    CreatureBase::OnEnable();
    elapsedTime = 0.0f;
    // The parked waypoint does not travel with the animal, so a reused one needs a fresh draw or
    // it would head for the goal of its last life.
    MoveWaypoint();
    SetAgentSpeed(walkSpeed);
    SetWalkClipSpeed(walkSpeed * walkAniSpeed);
    // Hiding the animal stops a wait before it can clear this flag, and a leftover true would keep
    // HomeStep from ever starting another.
    timeCounting = false;
    beginTracing = false;
}

void AnimalCtrl::OnDisable() {
    CreatureBase::OnDisable();
    StopRotation();
}

// ---------------------------------------------------------------- waypoints

engine::Vector3 AnimalCtrl::SearchCentre() const {
    return Position();
}

engine::Vector3 AnimalCtrl::Waypoint() const {
    // Without a waypoint the animal's own position stands in, so the distance is 0 and HomeStep
    // treats it as arrived.
    return curWaypointTr ? curWaypointTr->Position() : Position();
}

std::optional<engine::Vector3> AnimalCtrl::SearchEmptyPos() const {
    if (const std::optional<engine::Vector3> point =
            SearchGroundNear(SearchCentre(), limitDis, static_cast<float>(mapSize), checkheight))
        return point;
    engine::Log::Warn("no free ground near creature " + std::to_string(creature.creatureID) + " (" +
                      gameObject().Name() + "): its waypoint stays where it is");
    return std::nullopt;
}

void AnimalCtrl::SetWaypoint(engine::Vector3 point) {
    if (curWaypointTr) curWaypointTr->SetPosition(point);
}

void AnimalCtrl::MoveWaypoint() {
    if (const std::optional<engine::Vector3> point = SearchEmptyPos()) SetWaypoint(*point);
}

// ---------------------------------------------------------------- behaviour

void AnimalCtrl::StartTracing() {
    CrossFade(ani.walk_Ani, 0.2f);
    // Where the chase begins is home: the leash is measured from it.
    if (!goBack) {
        // Skipped while goBack is set: an animal provoked again on its run home keeps the old
        // point, so repeated hits cannot drag its home farther out.
        const engine::Vector3 here = Position();
        SetWaypoint({here.x, 0.0f, here.z});
    }
    if (runAway) {
        // A fleeing animal has no leash, so a fresh random point replaces the home just set.
        MoveWaypoint();
        target = curWaypointTr;
    } else {
        target = playerTr;
    }
    if (target) SetDestination(target->Position());
    beginTracing = true;
}

void AnimalCtrl::Run(engine::Transform& aim) {
    creatureState = CreatureState::Trace;
    SetAgentSpeed(runSpeed);
    SetWalkClipSpeed(runSpeed * walkAniSpeed);
    target = aim;
    SetDestination(aim.Position());
    CrossFade(ani.walk_Ani);
}

engine::Routine AnimalCtrl::CheckCreatureState() {
    while (isLive) {
        StateStep();
        // Read after the step, so a step that ends the chase is already followed by the longer
        // wait.
        if (beginTracing)
            co_await delayFrame07;
        else
            co_await delayFrame1;
    }
}

void AnimalCtrl::StateStep() {
    if (beginTracing && runAway) {
        distFromWaypoint = engine::Distance(Position(), Waypoint());
        // Twice the attack distance counts as arrival: with an atkDist of 2, an animal 3.5 from
        // its goal already chooses. It draws another point if the player is nearer than traceDist,
        // else the flight ends.
        if (distFromWaypoint <= 2.0f * creature.atkDist) {
            if (engine::Distance(PlayerPosition(), Position()) < creature.traceDist) {
                MoveWaypoint();
            } else {
                beginTracing = false;
                RunEvents::Report("creature " + std::to_string(creature.creatureID) + " fled");
            }
        }
        if (curWaypointTr) Run(*curWaypointTr);
    } else if (beginTracing) {
        ChaseStep(true);
    } else {
        HomeStep(runSpeed, runSpeed * walkAniSpeed, true);
    }
}

void AnimalCtrl::ChaseStep(bool giveUpFar) {
    // The leash is tested before the reach, so an animal past it turns home even with its target
    // close enough to strike.
    distFromWaypoint = engine::Distance(Position(), Waypoint());
    if (distFromWaypoint > creature.limitWaypointDist) {
        creatureState = CreatureState::Patrol;
        beginTracing  = false;
        goBack        = true;
        CrossFade(ani.walk_Ani, 0.2f);
        StopRotation();
        return;
    }
    engine::Transform* aim = nearBuildTr ? nearBuildTr.Get() : playerTr.Get();
    // With no aim the distance is set just past traceDist, 13 for a traceDist of 12, which keeps
    // it out of an attack distance no longer than that; the missing aim then ends the chase below.
    distance               = aim ? engine::Distance(aim->Position(), Position()) : creature.traceDist + 1.0f;
    if (distance <= creature.atkDist) {
        SetCulling(engine::AnimationCulling::Always);
        creatureState = CreatureState::Attack;
        StartRotation();
        CrossFade(ani.attack_Ani);
        return;
    }
    StopRotation();
    if (aim && (!giveUpFar || distance <= creature.traceDist)) {
        Run(*aim);
    } else {
        creatureState = CreatureState::Patrol;
        beginTracing  = false;
        goBack        = true;
        CrossFade(ani.walk_Ani);
    }
}

void AnimalCtrl::HomeStep(float homeSpeed, float homeClipSpeed, bool waits) {
    const engine::Vector3 waypoint = Waypoint();
    distance                       = engine::Distance(waypoint, Position());
    StopRotation();
    if (distance <= creature.atkDist) {
        // Arrival ends the run home: the next walk is at walking speed, and the next chase may set
        // a new home.
        goBack        = false;
        creatureState = CreatureState::Idle;
        CrossFade(ani.idle_Ani);
        // Steps come about once a second while a wait lasts waitingTime, 10 s by default, so
        // without the flag several waits would run side by side.
        if (waits && !timeCounting) StartRoutine("CheckWaitingTime", CheckWaitingTime());
        return;
    }
    creatureState = CreatureState::Patrol;
    SetAgentSpeed(goBack ? homeSpeed : walkSpeed);
    SetWalkClipSpeed(goBack ? homeClipSpeed : walkSpeed * walkAniSpeed);
    target = curWaypointTr;
    SetDestination(waypoint);
    CrossFade(ani.walk_Ani);
}

engine::Routine AnimalCtrl::CheckWaitingTime() {
    timeCounting = true;
    elapsedTime  = 0.0f;
    for (;;) {
        co_await engine::NextFrame();
        // Provoked while idling, it leaves without a draw, because StartTracing has put the
        // waypoint at the start of the chase and moving it now would shift the leash.
        if (creatureState != CreatureState::Idle || beginTracing) break;
        elapsedTime += engine::Time::Delta();
        if (elapsedTime >= waitingTime) {
            // If no ground is found the waypoint stays, so the next step finds the animal still
            // there and begins another full wait.
            MoveWaypoint();
            creatureState = CreatureState::Patrol;
            break;
        }
    }
    timeCounting = false;
}

void AnimalCtrl::Attack() {
    if (!isLive) return;
    if (creature.doWide)
        WideAttack();
    else
        CreatureBase::Attack();
}

void AnimalCtrl::WideAttack() {
    ScanAround(creature.atkDist);
    WideBlow blow;
    blow.player     = atkPower;
    // With an atkPower of 10 the blow carries 10 for a player or a plant and 30 for a structure.
    blow.structure  = atkPower * kStructureWideBlow;
    blow.plant      = atkPower;
    blow.creatureID = creature.creatureID;
    blow.StrikeAll(targetsInViewRadius);
    creatureState = CreatureState::Trace;
    targetsInViewRadius.clear();
    // The structure may have gone inactive, perhaps by this very blow; the chase then turns to the
    // player.
    target = nearBuildTr && nearBuildTr->gameObject().ActiveInHierarchy() ? nearBuildTr : playerTr;
    if (target) SetDestination(target->Position());
    CrossFade(ani.walk_Ani);
}

// Returns true only when the animal outlives the blow. Provocation comes before the damage, so
// even a killing hit starts the chase or flight first.
bool AnimalCtrl::Hurt(float damage) {
    if (hp <= 0.0f) return false;
    if (!beginTracing) StartTracing(); // provoked: it flees or fights
    if (TakeBlow(damage, 0.2f)) return true;
    Death();
    return false;
}

void AnimalCtrl::Death() {
    CreatureBase::Death();
}

engine::Routine AnimalCtrl::PushObjectPool() {
    co_await engine::WaitSeconds(4.0f);
    // The population is told before the hiding, since hiding the animal stops its routines, this
    // one included.
    if (NPCMngr* mngr = NPCMngr::instance.Get()) mngr->SpawnAnimalObj(index);
    gameObject().SetActive(false);
}

} // namespace vorrowdun
