// The level's field boss, summoned at the altar: it stands guard where it was placed until
// provoked, then follows the player whatever the distance until it is past its leash from that
// point, and runs home at two and a half times its run speed. Its blow is heavier on structures,
// and its death ends the boss fight.
#pragma once

#include "engine/core/Routine.h"
#include "game/world/creatures/AnimalCtrl.h"

namespace vorrowdun {

class AnimalCtrl_FieldBoss : public AnimalCtrl {
public:
    static constexpr float kStructureBlow = 4.0f; // a single blow on a structure, times the attack power
    static constexpr float kHomeRun       = 2.5f; // running home, times the run speed
    static constexpr float kHomeClip      = 1.7f; // the walk clip meanwhile, times its run speed
    static constexpr float kBodyStays     = 6.0f; // seconds the dead boss lies before it is hidden

    void            StartTracing() override;
    void            Attack() override;
    void            Death() override;
    engine::Routine PushObjectPool() override;

protected:
    void OnStart() override;
    void OnEnable() override;
    void StateStep() override;
};

} // namespace vorrowdun
