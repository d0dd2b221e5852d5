// The attack tower: it shoots at once when a creature comes into an idle tower's range, then
// every reload, always at the creature listed longest that still lives; its muzzle snaps toward
// the target at each shot.
#pragma once

#include "game/world/structures/AttackTowerBase.h"

namespace vorrowdun {

class WatchTower : public AttackTowerBase {
public:
    static constexpr const char* kMuzzlePath = "TCannon/Muzzle";

    engine::Routine CheckState() override;
    void            Attack(int index) override;

protected:
    void OnStart() override;
};

} // namespace vorrowdun
