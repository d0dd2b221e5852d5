#include "game/inventory/FactorySystem.h"

#include "game/inventory/Inventory.h"

namespace vorrowdun {

const std::vector<int>& FactorySystem::Recipes() {
    // Door_Wood, Wall_Wood, ATower_Wood, Cannon_Wood, TransTower_Step01, Storage, Bank, Laboratory;
    // the last four slots empty
    static const std::vector<int> recipes = {54, 60, 66, 72, 120, 48, 52, 53};
    return recipes;
}

void FactorySystem::OnStart() {
    // Only the first page carries recipes; no page is hidden.
    BuildPages({Recipes()}, false);
    if (inventory) inventory->HideInventory();
    FinishSetUp();
}

} // namespace vorrowdun
