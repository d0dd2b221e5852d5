#include "game/inventory/PurifierSystem.h"

#include "engine/core/Transform.h"
#include "game/core/feedback/MessageMngr.h"
#include "game/core/feedback/SoundMngr.h"
#include "game/core/run/VDSystem.h"
#include "game/data/FindTagged.h"
#include "game/data/ItemDatabase.h"
#include "game/data/PurifierDatabase.h"
#include "game/inventory/DragDrop.h"
#include "game/inventory/Inventory.h"
#include "game/inventory/Purifier.h"
#include "game/inventory/RecipeCount.h"

#include <algorithm>
#include <string>
#include <utility>

namespace vorrowdun {

namespace {

constexpr int kDirtyBottle = 92;
constexpr int kDirtyBucket = 95;

} // namespace

const std::vector<int>& PurifierSystem::Recipes() {
    //                                      WBottle_Clean  WBucket_Clean
    static const std::vector<int> recipes = {93, 96};
    return recipes;
}

void PurifierSystem::OnCreate() {
    RecipeStation::OnCreate();
    VD               = VDSystem::Find();
    purifierDatabase = TaggedComponent<PurifierDatabase>("BlueprintDatabase");
}

void PurifierSystem::OnStart() {
    FirstSetAllSlots(slotsObj.Get(), Recipes(), static_cast<int>(Recipes().size()));
    ShowDirty(0, 0.0f);
    if (cleanMaxText) cleanMaxText->SetString("/" + std::to_string(cleanMaxAmount));
    if (cleanWaterText) cleanWaterText->SetString("0");
    if (cleanWaterBar) cleanWaterBar->SetFillAmount(0.0f);
    if (tooltipNameText) tooltipNameText->SetEnabled(false);
    if (tooltipText) tooltipText->SetEnabled(false);
    // The window hides; this controller stays on its always-active object and follows the
    // purifier it is bound to.
    if (PurifierUIObj) PurifierUIObj->SetActive(false);
    UpdateMakingButton();
    settingCraftSystem = true;
}

void PurifierSystem::RenewalCurPurifier(engine::GameObject* purifierObj) {
    if (curPurifier) curPurifier->inUse = false;
    curPurifierObj = purifierObj;
    curPurifier    = purifierObj ? purifierObj->GetComponent<Purifier>() : nullptr;
    if (curPurifier) {
        curPurifier->inUse = true;
        ShowDirty(curPurifier->dirtyWater, curPurifier->purifyCount);
    }
    ShowClean();
    ConfirmCrafting();
    UpdateMakingButton();
}

void PurifierSystem::EmptyCurPurifier() {
    if (curPurifier) curPurifier->inUse = false;
    curPurifier.Reset();
    curPurifierObj.Reset();
}

void PurifierSystem::ShowDirty(int dirty, float fill) const {
    if (dirtyWaterText) dirtyWaterText->SetString(std::to_string(dirty));
    if (dirtyWaterBar) dirtyWaterBar->SetFillAmount(fill);
}

void PurifierSystem::ShowClean() const {
    const int clean = curPurifier ? curPurifier->cleanWater : 0;
    if (cleanWaterText) cleanWaterText->SetString(std::to_string(clean));
    if (cleanWaterBar)
        cleanWaterBar->SetFillAmount(
            cleanMaxAmount > 0 ? static_cast<float>(clean) / static_cast<float>(cleanMaxAmount) : 0.0f);
}

void PurifierSystem::CallConfirmCrafting() {
    ShowClean();
    if (SoundMngr::instance) SoundMngr::instance->ButtonDownSound();
    ConfirmCrafting();
    UpdateMakingButton();
}

int PurifierSystem::CostOf(int id) const {
    return VD && VD->database ? static_cast<int>(VD->database->ItemAt(id)->itemRange) : 0;
}

int PurifierSystem::CalculationWater(int amount) {
    tempWaterAmount    = curPurifier ? curPurifier->cleanWater : 0;
    tempPossibleAmount = 0;
    if (amount < 1 || tempWaterAmount < amount) return 0;
    tempPossibleAmount = tempWaterAmount / amount;
    return tempPossibleAmount;
}

int PurifierSystem::SeekTheNumber(const std::vector<int>& amount) const {
    return std::min(vorrowdun::SeekTheNumber(amount), tempPossibleAmount);
}

int PurifierSystem::Count(const PurifierItem& row) {
    if (!row.finalItem || CalculationWater(static_cast<int>(row.finalItem->itemRange)) < 1) return 0;
    return SeekTheNumber(CountIngredients(row.ingredients, row.amount, tempinvenItems, tempinvenItemCount));
}

int PurifierSystem::CountRecipe(int id) {
    const PurifierItem* row = purifierDatabase ? purifierDatabase->Find(id) : nullptr;
    return row ? Count(*row) : 0;
}

void PurifierSystem::TakeIngredients(int id) {
    const PurifierItem* row = purifierDatabase ? purifierDatabase->Find(id) : nullptr;
    if (!row || !curPurifier) return;
    DeleteIngredients(*inventory, row->ingredients, row->amount);
    curPurifier->UpdateCleanWaterAmount(-CostOf(id));
}

void PurifierSystem::PourDragged() {
    Inventory* bag = inventory.Get();
    // Only what was dragged out of an inventory slot pours; a box's or the equipment's drag, or
    // a window already unbound while it closes, leaves the item to go back.
    if (!bag || !curPurifier || RunningDrag() != DragSource::Inventory || bag->indexOfDraggedItem < 0) return;
    const Item& dragged = bag->draggedTempItem;
    if (dragged.itemID != kDirtyBottle && dragged.itemID != kDirtyBucket) {
        if (MessageMngr::instance) MessageMngr::instance->ShowMessage(5);
        return;
    }
    const int n    = dragged.itemValue;
    const int slot = bag->indexOfDraggedItem;
    const int id   = dragged.itemID;
    curPurifier->CheckPurifier(n * static_cast<int>(dragged.itemRange));
    bag->draggedTempItem = Item();
    bag->DeleteItem(slot);
    bag->AddItems(id - 1, n, slot);
    ConfirmCrafting();
    UpdateMakingButton();
    bag->CloseDraggedItem();
    bag->succeedMove = true;
    bag->ShowTooltip(false);
    bag->UnSelectInvenSlot();
}

} // namespace vorrowdun
