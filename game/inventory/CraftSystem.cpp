#include "game/inventory/CraftSystem.h"

#include "game/core/run/VDSystem.h"
#include "game/data/BlueprintDatabase.h"
#include "game/inventory/CharacterWindow.h"
#include "game/inventory/Inventory.h"

namespace vorrowdun {

const std::vector<std::vector<int>>& CraftSystem::Recipes() {
    // clang-format off
    static const std::vector<std::vector<int>> pages = {
        // Tent, Worktable, Campfire, Torch, Toilet, Factory, Trap_Wood, Purifier, Bottle, Bucket,
        // Bandage, Wrench
        {45, 47, 46, 90, 50, 51, 81, 49, 91, 94, 109, 44},
        // Axe, Pickax and Sword of wood, stone and iron; Chest_Iron, Shoes_Iron, FishingRod
        {30, 36, 24, 31, 37, 25, 32, 38, 26, 16, 20, 42},
        // Axe, Pickax and Sword of silver; Chest_Silver, Shoes_Silver, FishingRod_L; gold and
        // diamond Axe, Pickax and Sword
        {33, 39, 27, 17, 21, 43, 34, 40, 28, 35, 41, 29},
        // Chest and Shoes of gold and diamond, Hammer, Hammer_Dia, Anvil, Bone_Extract,
        // Hearthstone; three slots empty
        {18, 22, 19, 23, 133, 134, 119, 111, 112},
    };
    // clang-format on
    return pages;
}

void CraftSystem::OnStart() {
    BuildPages(Recipes(), true);
    FinishSetUp();
}

void CraftSystem::TakeIngredients(int id) {
    const Blueprint* recipe = blueprintDatabase ? blueprintDatabase->FindBlueprint(id) : nullptr;
    if (!recipe) return;
    const Item::ItemType kind = recipe->finalItem ? recipe->finalItem->itemType : Item::ItemType::None;
    // The equipment slot a piece of the product's kind is worn in.
    const int        worn   = kind == Item::ItemType::Chest ? 0 : kind == Item::ItemType::Shoes ? 1 : -1;
    const VDSystem*  VD     = VDSystem::Find();
    CharacterWindow* window = VD ? VD->characterWindow.Get() : nullptr;
    for (std::size_t i = 0; i < recipe->ingredients.size() && i < recipe->amount.size(); ++i) {
        const int ingredient = recipe->ingredients[i];
        int       amount     = recipe->amount[i];
        if (worn >= 0 && window && window->Worn(worn).itemID == ingredient) {
            // The worn piece is the first unit: the player is unarmoured there until the new one
            // is put on.
            window->CallDeleteItem(worn);
            --amount;
        }
        if (amount > 0) inventory->DeleteItems(ingredient, amount);
    }
}

} // namespace vorrowdun
