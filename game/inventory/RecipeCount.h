// The count every station makes: how many times a recipe can be made from the inventory's tally.
#pragma once

#include <vector>

namespace vorrowdun {

class Inventory;

// One cell per ingredient: how many times the tally holds that ingredient's amount. The counts
// are taken from `tallyCounts` (a working copy of the tally's totals, by the ids of `tallyIds`),
// so an id listed twice in one recipe sees only what its first listing left. An ingredient not
// held, or with an amount below 1, gives 0.
[[nodiscard]] std::vector<int> CountIngredients(const std::vector<int>& ingredients,
                                                const std::vector<int>& amount,
                                                const std::vector<int>& tallyIds,
                                                std::vector<int>&       tallyCounts);

// Takes each ingredient's amount out of the inventory (as much as it holds).
void DeleteIngredients(Inventory& inventory, const std::vector<int>& ingredients,
                       const std::vector<int>& amount);

// The smallest element; 0 for none.
[[nodiscard]] int SeekTheNumber(const std::vector<int>& amount);

} // namespace vorrowdun
