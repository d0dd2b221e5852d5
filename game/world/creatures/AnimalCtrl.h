// A day animal: it wanders between random ground points near itself and idles at each; hit (or,
// when it attacks first, finding the player near) it chases, or flees when it is one that runs
// away; a chase too far from where it began sends it home at a run; it fights with a blow or,
// for some, a blow on everything around it. The field boss, the faction warriors and the event
// animal are built on it and replace the steps in which they differ.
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
    // A random ground point within limitDis of SearchCentre(), strictly inside the map; none
    // after kGroundSearchTries draws (logged), and the animal's waypoint then stays where it is.
    [[nodiscard]] std::optional<engine::Vector3> SearchEmptyPos() const;
    void                                         Attack() override;
    // The blow on every player, structure and plant within the attack distance, each once.
    void            WideAttack();
    bool            Hurt(float damage) override;
    engine::Routine PushObjectPool() override;
    virtual void    Death();

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;

    // One step of the state loop (which waits 0.7 s after it while provoked, else 1 s).
    virtual void StateStep();
    // Where new waypoints are drawn around: the animal itself.
    [[nodiscard]] virtual engine::Vector3 SearchCentre() const;
    // A chase step: home beyond the leash, the blow within reach, else the run after the aim
    // (the structure it found, else the player); with `giveUpFar` a chase farther than the
    // trace distance ends too.
    void ChaseStep(bool giveUpFar);
    // A step at peace: idle at the waypoint (waiting there when `waits`), else walking to it, or
    // running home at `homeSpeed` with the walk clip at `homeClipSpeed`.
    void HomeStep(float homeSpeed, float homeClipSpeed, bool waits);
    // The waypoint moves to a fresh ground point, or stays where it is when none is found.
    void                          MoveWaypoint();
    void                          SetWaypoint(engine::Vector3 point);
    [[nodiscard]] engine::Vector3 Waypoint() const;
    void                          Run(engine::Transform& aim);
};

} // namespace vorrowdun
