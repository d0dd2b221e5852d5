/*
 * Joins two parallel tables, whole numbers and fractions, into one record per slot.
 */
#include "game/core/save/ItemDataList.h"

#include "engine/core/Guard.h"

namespace vorrowdun {

ItemDataList::ItemDataList(const std::vector<std::array<int, 2>>&   list,
                           const std::vector<std::array<float, 2>>& floatList) {
    itemsData.reserve(list.size());
    // The length of list decides the slot count; further rows of floatList are ignored.
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::array<float, 2>& f = engine::At(floatList, i, "storage slot values");
        itemsData.emplace_back(list[i][0], list[i][1], f[0], f[1]);
    }
}

} // namespace vorrowdun
