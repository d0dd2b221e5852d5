// One saved natural object, farm plot or faction warrior: an id and a position.
#pragma once

#include "engine/math/Vector.h"
#include "engine/storage/JsonRecord.h"

#include <tuple>

namespace vorrowdun {

struct NaturalData {
    int             itemID = -1; // a natural id, or a creature id for a faction warrior
    engine::Vector3 pos;

    NaturalData() = default;
    NaturalData(int id, engine::Vector3 position);

    bool operator==(const NaturalData&) const = default;

    static constexpr auto JsonFields() {
        return std::tuple{engine::Field("itemID", &NaturalData::itemID),
                          engine::Field("pos", &NaturalData::pos)};
    }
};

} // namespace vorrowdun
