/*
 * Prepares a box's weighted rows once, so that later draws need no summing.
 */
#include "game/data/RandomBox.h"

#include "game/data/CumulativeChoice.h"

#include <utility>

namespace vorrowdun {

RandomBox::RandomBox(int id, int typeCount, int giveCount, std::vector<std::array<int, 2>> dropItems)
    : itemID(id), typeAmount(typeCount), giveAmount(giveCount), dropItemsAndPer(std::move(dropItems)) {
    CumulativeChoice::ToRunningTotals(dropItemsAndPer.size(),
                                      [this](std::size_t i) -> int& { return dropItemsAndPer[i][1]; });
    // The first row's running total is the whole sum: weights 30, 20, 5 become 55, 25, 5 and
    // totalPer is 56.
    totalPer = (dropItemsAndPer.empty() ? 0 : dropItemsAndPer[0][1]) + 1;
}

} // namespace vorrowdun
