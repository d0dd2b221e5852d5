// A day animal: it wanders between random ground points near itself and idles at each; hit (or,
// when it attacks first, finding the player near) it chases, or flees when it is one that runs
// away; a chase too far from where it began sends it home at a run; it fights with a blow or,
// for some, a blow on everything around it.
//
// Until the field boss, the event animal and the faction warriors have behaviours of their own,
// they are animals too, and leave the map as theirs will have them leave it (see PushObjectPool).
#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector.h"
#include "game/world/creatures/CreatureBase.h"

#include <optional>

namespace vorrowdun {

class AnimalCtrl : public CreatureBase {
public:
    engine::Ref<engine::Transform> curWaypointTr; // the child "NextWayPoint", parked under the population
    int                            mapSize          = 0;
    float                          checkheight      = 5.0f;
    float                          limitDis         = 15.0f; // new waypoints lie within this of the animal
    float                          waitingTime      = 10.0f; // idling at a reached waypoint
    bool                           runAway          = false; // (template data) flees instead of chasing
    bool                           timeCounting     = false;
    float                          elapsedTime      = 0.0f;
    float                          distFromWaypoint = 0.0f;

    void            StartTracing() override;
    engine::Routine CheckCreatureState() override;
    engine::Routine CheckWaitingTime();
    // A random ground point within limitDis, strictly inside the map; none after kGroundSearchTries
    // draws (logged), and the animal's waypoint then stays where it is.
    [[nodiscard]] std::optional<engine::Vector3> SearchEmptyPos() const;
    void                                         Attack() override;
    // The blow on every player, structure and plant within the attack distance, each once.
    void            WideAttack();
    bool            Hurt(float damage) override;
    engine::Routine PushObjectPool() override;
    void            Death();

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    // The waypoint moves to a fresh ground point, or stays where it is when none is found.
    void MoveWaypoint();
    void SetWaypoint(engine::Vector3 point);
    void Run(engine::Transform& aim);
};

} // namespace vorrowdun
