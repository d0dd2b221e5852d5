#include "game/world/environment/WaterAndIce.h"

namespace vorrowdun {

void WaterAndIce::OnStart() {
    curAmount = maxAmount;
}

bool WaterAndIce::DownWaterAmount(float amount) {
    if (freeze || empty || amount > curAmount) return false;
    curAmount -= amount;
    if (curAmount <= 0.0f) {
        curAmount = 0.0f;
        empty     = true;
    }
    return true;
}

void WaterAndIce::ForceSetWater(float amount, bool frozen) {
    curAmount = amount;
    freeze    = frozen;
    empty     = curAmount <= 0.0f;
}

} // namespace vorrowdun
