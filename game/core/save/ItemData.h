// One saved item: an inventory slot, a storage box slot. Saved as {"itemID","value","curHp","curDur"}.
#pragma once

#include "engine/storage/JsonRecord.h"

#include <tuple>

namespace vorrowdun {

struct ItemData {
    int   itemID = -1; // -1 is an empty slot
    int   value  = 0;  // count
    float curHp  = 0.0f;
    float curDur = 0.0f;

    ItemData() = default;
    ItemData(int id, int count, float hp, float dur);

    bool operator==(const ItemData&) const = default;

    static constexpr auto JsonFields() {
        return std::tuple{engine::Field("itemID", &ItemData::itemID),
                          engine::Field("value", &ItemData::value), engine::Field("curHp", &ItemData::curHp),
                          engine::Field("curDur", &ItemData::curDur)};
    }
};

} // namespace vorrowdun
