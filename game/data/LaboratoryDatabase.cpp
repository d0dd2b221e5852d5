/*
 * Turns a fixed table of four recipes into blueprints when the component starts, each sharing the
 * catalogue's own result item. Lookups by item id then search that list.
 */
#include "game/data/LaboratoryDatabase.h"

#include "game/data/FindTagged.h"
#include "game/data/RecipeLookup.h"

#include <array>

namespace vorrowdun {
namespace {

struct LaboratoryRow {
    int              buyAmount;
    bool             needBeard;
    // Runs parallel to amount: the first row takes 3 of item 13 and 20 of item 10 to make item 78.
    std::vector<int> ingredients;
    std::vector<int> amount;
    int              result;
};

// clang-format off
const std::array<LaboratoryRow, 4> kLaboratory = {{
//   buyAmount needBeard ingredients        amount        result
    {100,      false,    {13, 10},          {3, 20},      78},   // Tower_SpeedNerf
    {100,      false,    {14, 10},          {3, 20},      79},   // Tower_PowerNerf
    {100,      false,    {15, 10},          {3, 20},      80},   // Tower_HPBuff
    {1000,     true,     {111, 13, 14, 15}, {1, 1, 1, 1}, 82},   // Altar
}};
// clang-format on

} // namespace

void LaboratoryDatabase::OnStart() {
    database = &FindTagged<ItemDatabase>("ItemDatabase");
    // ItemAt throws std::out_of_range for an id the catalogue does not hold, so its items must be
    // built before this runs.
    for (const LaboratoryRow& r : kLaboratory)
        blueprints.emplace_back(r.buyAmount, r.needBeard, r.ingredients, r.amount,
                                database->ItemAt(r.result));
}

const LaboratoryItem* LaboratoryDatabase::Find(int id) const {
    return FindFinalItem(blueprints, id);
}

} // namespace vorrowdun
