#include "game/world/environment/Lava.h"

namespace vorrowdun {

bool Lava::DownLavaAmount(float amount) {
    if (empty || amount > curAmount) return false;
    curAmount -= amount;
    if (curAmount <= 0.0f) {
        curAmount = 0.0f;
        empty     = true;
    }
    if (!filling) {
        filling = true;
        StartRoutine("FillLava", FillLava());
    }
    return true;
}

engine::Routine Lava::FillLava() {
    co_await engine::WaitSeconds(1.0f);
    while (curAmount < maxAmount) {
        curAmount = curAmount + 1.0f < maxAmount ? curAmount + 1.0f : maxAmount;
        empty     = false;
        co_await engine::WaitSeconds(0.5f);
    }
    filling = false;
}

} // namespace vorrowdun
