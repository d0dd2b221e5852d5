/*
 * Lets a creature stroll between random ground points near itself, without hunting or striking.
 * OnStart sets the search limits, places the first waypoint and starts CheckCreatureState, which
 * walks the creature there and idles it on arrival. CheckWaitingTime then times the pause and
 * moves the waypoint, and the loop sets off again. The two routines work together through
 * creatureState and timeCounting.
 */
#include "game/world/creatures/AnimalCtrl_OnlyPatrol.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/world/creatures/GroundSearch.h"

namespace vorrowdun {

namespace {

constexpr float kMapSize  = 10.0f;
constexpr float kLimitDis = 10.0f;
constexpr float kFade     = 0.1f;

} // namespace

void AnimalCtrl_OnlyPatrol::OnCreate() {
    if (engine::Transform* model = transform().Find("Model"))
        animation = model->gameObject().GetComponent<engine::Animator>();
    creatureTr = transform();
    agent      = gameObject().GetComponent<engine::NavAgent>();
    if (engine::Transform* waypoint = transform().Find("NextWayPoint")) curWaypointTr = *waypoint;
    if (!parentObj && transform().Parent()) parentObj = transform().Parent()->gameObject();
    // Left as a child, the waypoint would move along with the creature and never come nearer, so
    // it goes under the creature's parent, or under none.
    if (curWaypointTr) curWaypointTr->SetParent(parentObj ? &parentObj->GetTransform() : nullptr);
}

void AnimalCtrl_OnlyPatrol::OnStart() {
    mapSize = static_cast<int>(kMapSize);
    if (agent) agent->SetSpeed(walkSpeed);
    // This and mapSize must be set before the first SearchEmptyPos below, which passes both to the
    // ground search.
    limitDis      = kLimitDis;
    creatureState = CreatureState::Idle;
    if (curWaypointTr) {
        curWaypointTr->SetPosition(SearchEmptyPos());
        target = curWaypointTr;
    }
    StartRoutine("CheckCreatureState", CheckCreatureState());
    timeCounting = false;
}

engine::Vector3 AnimalCtrl_OnlyPatrol::SearchEmptyPos() const {
    if (const std::optional<engine::Vector3> point =
            SearchGroundNear(creatureTr->Position(), limitDis, static_cast<float>(mapSize), checkheight))
        return *point;
    engine::Log::Warn("no free ground near the wanderer " + gameObject().Name() + ": it stays where it is");
    // The creature's own position counts as a reached waypoint, so a failed search costs one more
    // idle wait and the next draw follows after it.
    return creatureTr->Position();
}

engine::Routine AnimalCtrl_OnlyPatrol::CheckCreatureState() {
    for (;;) {
        if (curWaypointTr) {
            distance = engine::Distance(curWaypointTr->Position(), creatureTr->Position());
            if (distance <= reachWaypoint) {
                creatureState = CreatureState::Idle;
                if (animation) animation->FadeTo(ani.idle_Ani, kFade);
                // The loop passes here repeatedly during one pause; the flag keeps a single wait
                // running.
                if (!timeCounting) StartRoutine("CheckWaitingTime", CheckWaitingTime());
            } else {
                creatureState = CreatureState::Patrol;
                target        = curWaypointTr;
                if (agent) agent->SetDestination(curWaypointTr->Position());
                if (animation) animation->FadeTo(ani.walk_Ani, kFade);
            }
        }
        co_await delayFrame;
    }
}

engine::Routine AnimalCtrl_OnlyPatrol::CheckWaitingTime() {
    timeCounting = true;
    elapsedTime  = 0.0f;
    for (;;) {
        co_await engine::NextFrame{};
        // The loop sets Patrol when the waypoint is out of reach, which ends the pause without
        // drawing a new point.
        if (creatureState != CreatureState::Idle) break;
        elapsedTime += engine::Time::Delta();
        if (elapsedTime >= waitingTime) {
            if (curWaypointTr) curWaypointTr->SetPosition(SearchEmptyPos());
            creatureState = CreatureState::Patrol;
            break;
        }
    }
    timeCounting = false;
}

} // namespace vorrowdun
