// One saved water pool: how much water it holds and whether it is frozen.
#pragma once

#include "engine/storage/JsonRecord.h"

#include <tuple>

namespace vorrowdun {

struct WaterData {
    float amount = 0.0f;
    bool  freeze = false;

    WaterData() = default;
    explicit WaterData(float amount, bool freeze = false);

    bool operator==(const WaterData&) const = default;

    static constexpr auto JsonFields() {
        return std::tuple{engine::Field("amount", &WaterData::amount),
                          engine::Field("freeze", &WaterData::freeze)};
    }
};

} // namespace vorrowdun
