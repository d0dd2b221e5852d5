// Recipe and station tables are looked up by the id of the item a row makes; each id has at
// most one row per table.
#pragma once

#include <cstddef>
#include <vector>

namespace vorrowdun {

// The position of the first row whose `finalItem` has item id `id`, or -1.
template <class Row> [[nodiscard]] int IndexOfFinalItem(const std::vector<Row>& rows, int id) {
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (rows[i].finalItem && rows[i].finalItem->itemID == id) return static_cast<int>(i);
    return -1;
}

// The first row whose `finalItem` has item id `id`, or nullptr.
template <class Row> [[nodiscard]] const Row* FindFinalItem(const std::vector<Row>& rows, int id) {
    const int i = IndexOfFinalItem(rows, id);
    return i < 0 ? nullptr : &rows[static_cast<std::size_t>(i)];
}

} // namespace vorrowdun
