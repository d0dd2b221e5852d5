// The contents of one storage box, one ItemData per slot (empty slots included).
#pragma once

#include "game/core/save/ItemData.h"

#include <array>
#include <tuple>
#include <vector>

namespace vorrowdun {

struct ItemDataList {
    std::vector<ItemData> itemsData;

    ItemDataList() = default;
    // Row i of `list` holds the item id and count of slot i, row i of `floatList` its current HP
    // and durability; one entry per row of `list` (std::out_of_range when `floatList` is shorter).
    ItemDataList(const std::vector<std::array<int, 2>>&   list,
                 const std::vector<std::array<float, 2>>& floatList);

    bool operator==(const ItemDataList&) const = default;

    static constexpr auto JsonFields() {
        return std::tuple{engine::Field("itemsData", &ItemDataList::itemsData)};
    }
};

} // namespace vorrowdun
