/*
 * Fills the laboratory's slots at start, prices them from the recipe database, and from then on
 * answers how many of a recipe can be made and takes what one costs. A count runs from CountRecipe
 * to Count, which tests the beard, then the coins, then the ingredients, and TakeIngredients later
 * takes from the same three. The coin step leaves its result in tempPossibleAmount, which
 * SeekTheNumber reads as an upper limit, so CalculationCoin has to run first.
 */
#include "game/inventory/Laboratory.h"

#include "engine/core/Transform.h"
#include "game/core/run/GameMngr.h"
#include "game/core/run/VDSystem.h"
#include "game/data/FindTagged.h"
#include "game/data/ItemDatabase.h"
#include "game/data/LaboratoryDatabase.h"
#include "game/inventory/Inventory.h"
#include "game/inventory/LaboratorySlot.h"
#include "game/inventory/RecipeCount.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace vorrowdun {

const std::vector<int>& Laboratory::Recipes() {
    //                                      Tower_SpeedNerf  Tower_PowerNerf  Tower_HPBuff  Altar
    static const std::vector<int> recipes = {78, 79, 80, kAltar};
    return recipes;
}

void Laboratory::OnCreate() {
    RecipeStation::OnCreate();
    VD                 = VDSystem::Find();
    laboratoryDatabase = TaggedComponent<LaboratoryDatabase>("BlueprintDatabase");
}

void Laboratory::OnStart() {
    FirstSetAllSlots(Recipes());
    FinishSetUp();
}

void Laboratory::FirstSetAllSlots(const std::vector<int>& list) {
    SlotListStation::FirstSetAllSlots(slotsObjs.Get(), list, 4);
    // Prices are added once the base class has filled the slots, because each one is looked up by
    // the item its slot now holds. A slot without an item, or whose item has no database row,
    // keeps the price text it had.
    for (const engine::Ref<RecipeSlot>& ref : outputSlots) {
        auto* slot = dynamic_cast<LaboratorySlot*>(ref.Get());
        if (!slot || slot->item->itemType == Item::ItemType::None) continue;
        if (const LaboratoryItem* row =
                laboratoryDatabase ? laboratoryDatabase->Find(slot->item->itemID) : nullptr)
            slot->buyMoneyAmount = std::to_string(row->buyAmount);
    }
}

// Whole purchases and the change: 250 coins at a price of 100 give 2 with 50 left. A price below 1
// or too few coins gives 0 and leaves tempCoinAmount at the full purse, which also keeps the
// division away from zero.
int Laboratory::CalculationCoin(int amount) {
    const int coins    = GameMngr::instance ? GameMngr::instance->secretCoin.GetInt() : 0;
    tempCoinAmount     = coins;
    tempPossibleAmount = 0;
    if (amount < 1 || coins < amount) return 0;
    tempPossibleAmount = coins / amount;
    tempCoinAmount     = coins % amount;
    return tempPossibleAmount;
}

int Laboratory::SeekTheNumber(const std::vector<int>& amount) const {
    // The namespace is spelled out because this method hides the free function of the same name.
    // Ingredients for 5 with coins for 2 give 2.
    return std::min(vorrowdun::SeekTheNumber(amount), tempPossibleAmount);
}

int Laboratory::Count(const LaboratoryItem& row) {
    const bool beard = !row.needBeard || (GameMngr::instance && GameMngr::instance->growBeard);
    if (!beard || CalculationCoin(row.buyAmount) < 1) return 0;
    return SeekTheNumber(CountIngredients(row.ingredients, row.amount, tempinvenItems, tempinvenItemCount));
}

int Laboratory::CountRecipe(int id) {
    const LaboratoryItem* row = laboratoryDatabase ? laboratoryDatabase->Find(id) : nullptr;
    return row ? Count(*row) : 0;
}

int Laboratory::ShownAmount(int id, int amount) const {
    // The beard allows one altar at a time.
    return id == kAltar && amount > 0 ? 1 : amount;
}

void Laboratory::TakeIngredients(int id) {
    const LaboratoryItem* row = laboratoryDatabase ? laboratoryDatabase->Find(id) : nullptr;
    if (!row) return;
    if (row->needBeard && GameMngr::instance) GameMngr::instance->UpdateBeard(false);
    DeleteIngredients(*inventory, row->ingredients, row->amount);
    if (GameMngr::instance) GameMngr::instance->UpdateCoinAmount(-row->buyAmount);
}

void Laboratory::ShowTooltips(bool on, const RecipeSlot* slot) {
    RecipeStation::ShowTooltips(on, slot);
    if (tooltipMoneyText) {
        tooltipMoneyText->SetEnabled(on);
        // The cast yields null for a null slot or one of another type, and the old price text then
        // stays.
        if (const auto* lab = dynamic_cast<const LaboratorySlot*>(slot); on && lab)
            tooltipMoneyText->SetString(lab->buyMoneyAmount);
    }
    if (coinImg) coinImg->SetEnabled(on);
}

} // namespace vorrowdun
