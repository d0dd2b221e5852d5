/*
 * Answers whether the bag can pay a recipe, and takes the payment as a separate step. Holds does
 * the counting for both checks; the two paying methods do not call it, so a check has to come
 * first. Craft recipes are looked up by the item they make, while the repair check takes a
 * position in the repair list and the repair payment an item id.
 */
#include "game/inventory/ConfirmCraft.h"

#include "engine/core/GameObject.h"
#include "game/data/BlueprintDatabase.h"
#include "game/data/FindTagged.h"
#include "game/inventory/Inventory.h"
#include "game/inventory/RecipeCount.h"

namespace vorrowdun {

void ConfirmCraft::OnCreate() {
    inventory         = gameObject().GetComponent<Inventory>();
    blueprintDatabase = TaggedComponent<BlueprintDatabase>("BlueprintDatabase");
}

bool ConfirmCraft::Holds(const std::vector<int>& ingredients, const std::vector<int>& amount) {
    inventory->ResetInvenItemList();
    operateCrafting = false;
    for (std::size_t i = 0; i < ingredients.size() && i < amount.size(); ++i) {
        for (std::size_t k = 0; k < inventory->invenItems.size(); ++k) {
            if (inventory->invenItems[k] != ingredients[i]) continue;
            if (inventory->invenItemCount[k] < amount[i]) return false;
            operateCrafting = true;
        }
        // Not held at all.
        if (!operateCrafting) return false;
        // Cleared for the next ingredient: with 5 and 7 needed and just 5 in the bag, a flag left
        // set would let the missing 7 pass.
        operateCrafting = false;
    }
    return true;
}

bool ConfirmCraft::ConfirmCrafting(int id) {
    if (!inventory || !blueprintDatabase) return false;
    // When several recipes make the item, each must be payable, because DeletInventoryItem takes
    // the ingredients of them all.
    for (const Blueprint& recipe : blueprintDatabase->blueprints)
        if (recipe.finalItem && recipe.finalItem->itemID == id && !Holds(recipe.ingredients, recipe.amount))
            return false;
    return true;
}

void ConfirmCraft::DeletInventoryItem(int id) {
    if (!inventory || !blueprintDatabase) return;
    for (const Blueprint& recipe : blueprintDatabase->blueprints)
        if (recipe.finalItem && recipe.finalItem->itemID == id)
            DeleteIngredients(*inventory, recipe.ingredients, recipe.amount);
}

int ConfirmCraft::RepairIndexCheck(int id) const {
    return blueprintDatabase ? blueprintDatabase->FindRepairIndex(id) : -1;
}

bool ConfirmCraft::RepairConfirmCrafting(int id) {
    // The range test also turns away the -1 that RepairIndexCheck gives when nothing repairs the
    // item.
    if (!inventory || !blueprintDatabase || id < 0 ||
        id >= static_cast<int>(blueprintDatabase->repairPrints.size()))
        return false;
    const Repairprint& recipe = blueprintDatabase->repairPrints[static_cast<std::size_t>(id)];
    return Holds(recipe.ingredients, recipe.amount);
}

void ConfirmCraft::RepairDeletInventoryItem(int id) {
    if (!inventory || !blueprintDatabase) return;
    for (const Repairprint& recipe : blueprintDatabase->repairPrints)
        if (recipe.finalItem && recipe.finalItem->itemID == id)
            DeleteIngredients(*inventory, recipe.ingredients, recipe.amount);
}

} // namespace vorrowdun
