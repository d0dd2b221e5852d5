// A structure the player placed: its item, its HP, and the counter that dismantling takes down.
// Stand-in until the structures subsystem lands: hits, dismantling and repair with their sounds
// and drops; no HP bar or flash yet.
#pragma once

#include "engine/core/Component.h"
#include "game/data/Item.h"

namespace vorrowdun {

class BuildItem : public engine::Component {
public:
    int   buildIndex = 0; // in the structure manager's pool
    float hp         = 0.0f;
    float keepHp     = 100.0f; // the dismantle counter, 100 whenever the structure is shown
    Item  item;                // item.hp is the maximum HP, item.curHp the HP it is shown with

    // A blow: true while it still stands (or had fallen already), false for the blow that
    // brings it down, which drops one wood and removes it.
    bool Hurt(float damage);
    // One dismantle hit of `per` on the counter; at 0 the structure goes back to the ground as
    // its item, carrying its HP.
    void KeepHpHurt(int per);
    // One repair hit: 15 % of the maximum HP, not above it.
    void RepairBuild();
    // HP from the item and a full counter, as whenever the structure is shown.
    void ReOnEnable();
};

} // namespace vorrowdun
