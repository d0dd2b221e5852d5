/*
 * Builds a pool record from its two values, storing them unchecked.
 */
#include "game/core/save/WaterData.h"

namespace vorrowdun {

WaterData::WaterData(float amount_, bool freeze_) : amount(amount_), freeze(freeze_) {}

} // namespace vorrowdun
