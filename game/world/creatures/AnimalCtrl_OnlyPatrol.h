// A scenery creature placed in a scene: no HP, no fight, no pool, no save. It walks between
// random ground points near the middle of the world and idles 5 s at each.
#pragma once

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector.h"
#include "engine/nav/NavAgent.h"

#include <string>

namespace vorrowdun {

class AnimalCtrl_OnlyPatrol : public engine::Component {
public:
    enum class CreatureState : int { Idle = 0, Patrol = 1 };

    struct AniClip {
        std::string idle_Ani = "Idle";
        std::string walk_Ani = "Walk";
    };

    engine::Ref<engine::GameObject> parentObj; // (scene data) where the waypoint is parked; else the parent
    engine::Ref<engine::NavAgent>   agent;
    engine::Ref<engine::Transform>  target;
    CreatureState                   creatureState = CreatureState::Idle;
    engine::Ref<engine::Transform>  creatureTr;
    AniClip                         ani;
    engine::Ref<engine::Animator>   animation; // on the child "Model"
    float                           walkSpeed = 1.0f;
    float                           distance  = 0.0f; // to the waypoint, at the last step
    engine::WaitSeconds             delayFrame{0.5f};
    engine::Ref<engine::Transform>  curWaypointTr;     // the child "NextWayPoint"
    int                             mapSize       = 0; // waypoints lie inside this square around the origin
    float                           checkheight   = 5.0f;
    float                           limitDis      = 15.0f; // and within this of the creature
    float                           reachWaypoint = 2.0f;
    float                           waitingTime   = 5.0f;
    bool                            timeCounting  = false;
    float                           elapsedTime   = 0.0f;

    // A new waypoint: a random ground point near the creature inside the square, or (logged) the
    // creature's own place when none is found, so that it stays where it is.
    [[nodiscard]] engine::Vector3 SearchEmptyPos() const;
    engine::Routine               CheckCreatureState();
    engine::Routine               CheckWaitingTime();

protected:
    void OnCreate() override;
    void OnStart() override;
};

} // namespace vorrowdun
