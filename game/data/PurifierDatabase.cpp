/*
 * Builds the purifier's recipe list from a small constant table when the component starts and
 * finds a recipe by the item it makes.
 */
#include "game/data/PurifierDatabase.h"

#include "game/data/FindTagged.h"
#include "game/data/RecipeLookup.h"

#include <array>

namespace vorrowdun {
namespace {

struct PurifierRow {
    std::vector<int> ingredients;
    std::vector<int> amount;
    int              result;
};

// clang-format off
const std::array<PurifierRow, 2> kPurifier = {{
//   ingredients amount result
    {{91},       {1},   93},   // WBottle_Clean
    {{94},       {1},   96},   // WBucket_Clean
}};
// clang-format on

} // namespace

void PurifierDatabase::OnStart() {
    database = &FindTagged<ItemDatabase>("ItemDatabase");
    for (const PurifierRow& r : kPurifier)
        blueprints.emplace_back(r.ingredients, r.amount, database->ItemAt(r.result));
}

// The id is that of the clean result, not of the container put in: 93 finds the first recipe, 91
// none.
const PurifierItem* PurifierDatabase::Find(int id) const {
    return FindFinalItem(blueprints, id);
}

} // namespace vorrowdun
