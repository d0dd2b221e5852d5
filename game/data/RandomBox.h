// A random box: opening it makes a number of weighted draws and gives copies of each drawn item.
#pragma once

#include <array>
#include <vector>

namespace vorrowdun {

class RandomBox {
public:
    RandomBox() = default;
    // Keeps `dropItems` ({item id, weight} rows) and turns its weights into running totals from
    // the end; `totalPer` is then the sum of all weights plus 1.
    RandomBox(int id, int typeCount, int giveCount, std::vector<std::array<int, 2>> dropItems);

    int                             itemID     = 0;
    int                             typeAmount = 0; // draws per opening
    int                             giveAmount = 0; // copies of each drawn item
    std::vector<std::array<int, 2>> dropItemsAndPer;
    int                             totalPer = 0; // exclusive upper bound of a draw
};

} // namespace vorrowdun
