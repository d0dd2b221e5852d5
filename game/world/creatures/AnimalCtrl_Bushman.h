// A faction warrior: one of the band that guards the faction flag. It wanders within 5 of the
// flag and waits 30 s at each point; a hit on any warrior or on the flag sets every warrior whose
// leash reaches the player chasing it, and each follows until it is past its leash from where its
// chase began, then runs home. It hits structures twice as hard, and a fallen warrior stays gone.
#pragma once

#include "engine/core/Routine.h"
#include "game/world/creatures/AnimalCtrl.h"

namespace vorrowdun {

class AnimalCtrl_Bushman : public AnimalCtrl {
public:
    static constexpr float kStructureBlow = 2.0f;  // a blow on a structure, times the attack power
    static constexpr float kHomeRun       = 2.5f;  // running home, times the run speed
    static constexpr float kHomeClip      = 2.0f;  // the walk clip meanwhile, times its run speed
    static constexpr float kFlagSquare    = 5.0f;  // new points lie this far from the flag, each axis
    static constexpr float kWait          = 30.0f; // idling at each point

    AnimalCtrl_Bushman();

    // Joins the chase only while the player is within its leash.
    void            StartTracing() override;
    void            Attack() override;
    bool            Hurt(float damage) override;
    engine::Routine PushObjectPool() override;
    // Hides the fallen warrior 4 s after its death, for the rest of the run.
    engine::Routine FactionRemove();

protected:
    void                          OnStart() override;
    void                          OnEnable() override;
    void                          StateStep() override;
    [[nodiscard]] engine::Vector3 SearchCentre() const override;
};

} // namespace vorrowdun
