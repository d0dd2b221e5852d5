#include "game/inventory/RecipeStation.h"

#include "engine/core/Guard.h"
#include "engine/core/Transform.h"
#include "game/core/feedback/MessageMngr.h"
#include "game/core/feedback/SoundMngr.h"
#include "game/core/run/RunEvents.h"
#include "game/data/BlueprintDatabase.h"
#include "game/data/FindTagged.h"
#include "game/inventory/Inventory.h"
#include "game/inventory/RecipeCount.h"
#include "game/inventory/RecipeSlot.h"

#include <string>

namespace vorrowdun {

void RecipeStation::OnCreate() {
    inventory         = TaggedComponent<Inventory>("Inventory");
    blueprintDatabase = TaggedComponent<BlueprintDatabase>("BlueprintDatabase");
}

void RecipeStation::OnEnable() {
    if (settingCraftSystem) ResetShowPage();
}

void RecipeStation::FinishSetUp() {
    UpdateMakingButton();
    settingCraftSystem = true;
    gameObject().SetActive(false);
}

void RecipeStation::SelectSlot(int /*page*/, int slotNumer) {
    // A recipe selection and an inventory selection never show together.
    if (inventory) {
        inventory->UnSelectInvenSlot();
        inventory->ShowTooltip(false);
    }
    const RecipeSlot* slot = engine::At(ShownSlots(), slotNumer, "recipe slot").Get();
    if (slot && slot->item->itemType != Item::ItemType::None) {
        selectingItem = true;
        curSlotIndex  = slotNumer;
        selectItemID  = slot->item->itemID;
        if (selectSlotImg) {
            selectSlotImg->SetEnabled(true);
            selectSlotImg->transform().SetPosition(slot->transform().Position());
        }
        ShowTooltips(true, slot);
        if (SoundMngr::instance) SoundMngr::instance->SelectSlotSound();
    } else {
        selectingItem = false;
        if (selectSlotImg) selectSlotImg->SetEnabled(false);
        ShowTooltips(false, nullptr);
    }
    UpdateMakingButton();
}

void RecipeStation::ShowTooltips(bool on, const RecipeSlot* slot) {
    if (tooltipText) {
        tooltipText->SetEnabled(on);
        if (on && slot) tooltipText->SetString(slot->item->itemAct);
    }
    if (tooltipNameText) {
        tooltipNameText->SetEnabled(on);
        if (on && slot) tooltipNameText->SetString(slot->item->itemDesc);
    }
}

void RecipeStation::UnSelectSlot() {
    if (selectSlotImg) selectSlotImg->SetEnabled(false);
    ShowTooltips(false, nullptr);
    selectingItem = false;
    UpdateMakingButton();
}

void RecipeStation::UpdateMakingButton() {
    const std::vector<engine::Ref<RecipeSlot>>& slots    = ShownSlots();
    const bool                                  makeable = selectingItem && curSlotIndex >= 0 &&
                          curSlotIndex < static_cast<int>(slots.size()) &&
                          slots[static_cast<std::size_t>(curSlotIndex)] &&
                          slots[static_cast<std::size_t>(curSlotIndex)]->operateCrafting;
    if (makingButton) makingButton->SetActive(makeable);
    if (notMakingButton) notMakingButton->SetActive(!makeable);
}

void RecipeStation::ResetShowPage() {
    UnSelectSlot();
    Recount();
    UpdateMakingButton();
}

void RecipeStation::MakingItem() {
    if (!selectingItem || !inventory) return;
    // The counts on show may be older than what is held: a tool used up or an item taken since
    // then. What no longer holds is not made.
    if (MakeableNow(selectItemID) < 1) {
        if (SoundMngr::instance) SoundMngr::instance->ErrorSound();
        Recount();
        UpdateMakingButton();
        return;
    }
    if (!inventory->AddItem(selectItemID)) {
        if (MessageMngr::instance) MessageMngr::instance->ShowMessage(1);
        return;
    }
    if (SoundMngr::instance) SoundMngr::instance->ButtonDownSound();
    TakeIngredients(selectItemID);
    RunEvents::Report("crafted item " + std::to_string(selectItemID) + " at " + std::string(StationName()));
    Recount();
    UpdateMakingButton();
}

void RecipeStation::TakeIngredients(int id) {
    const Blueprint* recipe = blueprintDatabase ? blueprintDatabase->FindBlueprint(id) : nullptr;
    if (recipe) DeleteIngredients(*inventory, recipe->ingredients, recipe->amount);
}

} // namespace vorrowdun
