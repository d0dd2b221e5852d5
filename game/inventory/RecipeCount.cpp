#include "game/inventory/RecipeCount.h"

#include "game/inventory/Inventory.h"

#include <algorithm>

namespace vorrowdun {

std::vector<int> CountIngredients(const std::vector<int>& ingredients, const std::vector<int>& amount,
                                  const std::vector<int>& tallyIds, std::vector<int>& tallyCounts) {
    std::vector<int> cells(ingredients.size(), 0);
    for (std::size_t i = 0; i < ingredients.size() && i < amount.size(); ++i) {
        const int needed = amount[i];
        if (needed < 1) continue;
        for (std::size_t k = 0; k < tallyIds.size() && k < tallyCounts.size(); ++k) {
            if (tallyIds[k] != ingredients[i]) continue;
            const int times = tallyCounts[k] / needed;
            tallyCounts[k] -= times * needed;
            cells[i] += times;
        }
    }
    return cells;
}

void DeleteIngredients(Inventory& inventory, const std::vector<int>& ingredients,
                       const std::vector<int>& amount) {
    for (std::size_t i = 0; i < ingredients.size() && i < amount.size(); ++i)
        inventory.DeleteItems(ingredients[i], amount[i]);
}

int SeekTheNumber(const std::vector<int>& amount) {
    return amount.empty() ? 0 : *std::min_element(amount.begin(), amount.end());
}

} // namespace vorrowdun
