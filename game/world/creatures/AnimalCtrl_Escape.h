// The event animal: a rare, harmless creature that wanders widely. Hurt, or finding the player
// near, it panics and runs from point to point, and vanishes removeTime seconds later unless it
// is killed first; killed, it pays its drops and coins and, with luck, meteor stones.
#pragma once

#include "engine/core/Routine.h"
#include "game/world/creatures/AnimalCtrl.h"

namespace vorrowdun {

class AnimalCtrl_Escape : public AnimalCtrl {
public:
    static constexpr int kStoneChance = 30; // of 101: each meteor stone drops on a draw of 0..100 below it

    float removeTime = 10.0f; // (template data) from the first provocation to vanishing

    AnimalCtrl_Escape();

    // The flight: the first in a life stops the target scan and starts the count to vanishing.
    void            StartTracing() override;
    void            Attack() override {} // it never strikes
    void            Death() override;
    engine::Routine PushObjectPool() override;
    engine::Routine RemoveCreature();

protected:
    void OnStart() override;
    void StateStep() override;
};

} // namespace vorrowdun
