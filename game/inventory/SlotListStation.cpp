#include "game/inventory/SlotListStation.h"

#include "engine/core/Transform.h"
#include "game/core/run/VDSystem.h"
#include "game/data/ItemDatabase.h"
#include "game/inventory/Inventory.h"
#include "game/inventory/RecipeSlot.h"

#include <stdexcept>

namespace vorrowdun {

void SlotListStation::FirstSetAllSlots(engine::GameObject* parent, const std::vector<int>& list,
                                       int slotCount) {
    const VDSystem* VD = VDSystem::Find();
    if (!VD || !VD->database || !parent) throw std::logic_error("station: no catalogue or no slots");
    outputSlots.clear();
    engine::Transform& slots = parent->GetTransform();
    for (int k = 0; k < slotCount && k < slots.ChildCount(); ++k) {
        auto* slot = slots.GetChild(k)->gameObject().GetComponent<RecipeSlot>();
        outputSlots.emplace_back(slot);
        if (!slot) continue;
        slot->SetUp();
        slot->slotNumber = k;
        if (k < static_cast<int>(list.size()))
            slot->FirstSetSlotState(VD->database->ItemAt(list[static_cast<std::size_t>(k)]));
        else
            slot->SetEmpty();
    }
}

void SlotListStation::FreshTally() {
    tempinvenItems     = inventory->invenItems;
    tempinvenItemCount = inventory->invenItemCount;
}

void SlotListStation::ConfirmCrafting() {
    if (!inventory) return;
    inventory->ResetInvenItemList();
    for (const engine::Ref<RecipeSlot>& ref : outputSlots) {
        RecipeSlot* slot = ref.Get();
        if (!slot || slot->item->itemType == Item::ItemType::None) continue;
        FreshTally();
        const int id = slot->item->itemID;
        slot->ResetSlotState(ShownAmount(id, CountRecipe(id)));
    }
}

int SlotListStation::MakeableNow(int id) {
    if (!inventory) return 0;
    inventory->ResetInvenItemList();
    FreshTally();
    return CountRecipe(id);
}

} // namespace vorrowdun
