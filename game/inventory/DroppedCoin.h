// A pile of coins on the ground, from the drop manager's pool: the player within 3 units draws it
// in, and its coins go to the run's purse.
#pragma once

#include "game/inventory/GroundPickup.h"

namespace vorrowdun {

class DroppedCoin : public GroundPickup {
public:
    int coinAmount = 0;

protected:
    [[nodiscard]] bool Accepts() const override { return true; }
    void               Arrive() override;
};

} // namespace vorrowdun
