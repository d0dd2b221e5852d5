#include "game/inventory/RecipePage.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/core/run/VDSystem.h"
#include "game/data/BlueprintDatabase.h"
#include "game/data/FindTagged.h"
#include "game/data/ItemDatabase.h"
#include "game/inventory/Inventory.h"
#include "game/inventory/RecipeCount.h"
#include "game/inventory/RecipeSlot.h"

#include <stdexcept>

namespace vorrowdun {

void RecipePage::OnCreate() {
    VD                = VDSystem::Find();
    blueprintDatabase = TaggedComponent<BlueprintDatabase>("BlueprintDatabase");
}

void RecipePage::FirstSetAllSlots(const std::vector<int>& list, int slotCount) {
    if (!VD || !VD->database) throw std::logic_error("recipe page: no item catalogue");
    outputSlots.clear();
    itemID.clear();
    engine::Transform& parent = transform();
    for (int k = 0; k < slotCount && k < parent.ChildCount(); ++k) {
        RecipeSlot* slot = parent.GetChild(k)->gameObject().GetComponent<RecipeSlot>();
        outputSlots.emplace_back(slot);
        if (!slot) continue;
        slot->SetUp();
        slot->slotNumber = k;
        if (k < static_cast<int>(list.size())) {
            const int id = list[static_cast<std::size_t>(k)];
            itemID.push_back(id);
            slot->FirstSetSlotState(VD->database->ItemAt(id));
        } else {
            slot->SetEmpty();
        }
    }
}

int RecipePage::MakeableNow(int id) {
    const Blueprint* recipe = blueprintDatabase ? blueprintDatabase->FindBlueprint(id) : nullptr;
    if (!recipe || !Inventory::instance) return 0;
    Inventory& inventory = *Inventory::instance;
    inventory.ResetInvenItemList();
    tempinvenItems     = inventory.invenItems;
    tempinvenItemCount = inventory.invenItemCount;
    return SeekTheNumber(
        CountIngredients(recipe->ingredients, recipe->amount, tempinvenItems, tempinvenItemCount));
}

void RecipePage::ConfirmCrafting() {
    if (!Inventory::instance || !blueprintDatabase) return;
    Inventory& inventory = *Inventory::instance;
    inventory.ResetInvenItemList();
    for (const engine::Ref<RecipeSlot>& ref : outputSlots) {
        RecipeSlot* slot = ref.Get();
        // Each slot counts on a fresh copy, so that no slot's count takes from another's.
        tempinvenItems     = inventory.invenItems;
        tempinvenItemCount = inventory.invenItemCount;
        if (!slot || slot->item->itemType == Item::ItemType::None) continue;
        // A slot whose item no recipe makes keeps what it showed.
        if (const Blueprint* recipe = blueprintDatabase->FindBlueprint(slot->item->itemID))
            slot->ResetSlotState(SeekTheNumber(
                CountIngredients(recipe->ingredients, recipe->amount, tempinvenItems, tempinvenItemCount)));
    }
}

} // namespace vorrowdun
