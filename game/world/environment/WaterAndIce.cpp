#include "game/world/environment/WaterAndIce.h"

namespace vorrowdun {

void WaterAndIce::OnStart() {
    curAmount = maxAmount;
}

void WaterAndIce::ForceSetWater(float amount, bool frozen) {
    curAmount = amount;
    freeze    = frozen;
    empty     = curAmount <= 0.0f;
}

} // namespace vorrowdun
