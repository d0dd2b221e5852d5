// One saved structure or sapling. Saved as {"itemID","pos","hp","numA","numB"}.
#pragma once

#include "engine/math/Vector.h"
#include "engine/storage/JsonRecord.h"

#include <tuple>

namespace vorrowdun {

struct BuildData {
    int             itemID = -1; // the structure's item id; for a sapling the tree's natural id
    engine::Vector3 pos;
    float           hp   = 0.0f; // current HP; for a sapling its growth step
    int             numA = 0;    // extra values (a purifier's dirty and clean water)
    int             numB = 0;

    BuildData() = default;
    BuildData(int id, engine::Vector3 position, float hp = 0.0f, int A = 0, int B = 0);

    bool operator==(const BuildData&) const = default;

    static constexpr auto JsonFields() {
        return std::tuple{engine::Field("itemID", &BuildData::itemID), engine::Field("pos", &BuildData::pos),
                          engine::Field("hp", &BuildData::hp), engine::Field("numA", &BuildData::numA),
                          engine::Field("numB", &BuildData::numB)};
    }
};

} // namespace vorrowdun
