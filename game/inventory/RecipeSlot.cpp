#include "game/inventory/RecipeSlot.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/data/FindTagged.h"
#include "game/inventory/RecipePage.h"
#include "game/inventory/RecipeStation.h"

#include <string>

namespace vorrowdun {

namespace {

template <class T> engine::Ref<T> ChildComponent(engine::Transform& parent, int index) {
    if (index >= parent.ChildCount()) return {};
    return engine::Ref<T>(parent.GetChild(index)->gameObject().GetComponent<T>());
}

} // namespace

void RecipeSlot::OnCreate() {
    station = TaggedComponent<RecipeStation>(stationTag_);
    page    = gameObject().GetComponentInParent<RecipePage>();
}

void RecipeSlot::OnStart() {
    SetUp();
}

void RecipeSlot::SetUp() {
    if (!itemImage) itemImage = ChildComponent<engine::Image>(transform(), 0);
    if (!operAmountText) operAmountText = ChildComponent<engine::Text>(transform(), 1);
    if (!blackImg) blackImg = ChildComponent<engine::Image>(transform(), 2);
}

void RecipeSlot::FirstSetSlotState(std::shared_ptr<Item> made) {
    item = std::move(made);
    if (itemImage) {
        itemImage->SetSprite(item->itemIcon ? item->itemIcon->name : std::string());
        itemImage->SetEnabled(true);
    }
    if (blackImg) blackImg->SetEnabled(true);
}

void RecipeSlot::SetEmpty() {
    item = std::make_shared<Item>();
    if (itemImage) itemImage->SetEnabled(false);
    if (operAmountText) operAmountText->SetEnabled(false);
    if (blackImg) blackImg->SetEnabled(false);
}

void RecipeSlot::ResetSlotState(int amount) {
    operateCrafting = amount != 0;
    operateAmount   = amount;
    if (blackImg) blackImg->SetEnabled(!operateCrafting);
    if (!operAmountText) return;
    operAmountText->SetEnabled(operateCrafting);
    if (operateCrafting) operAmountText->SetString(std::to_string(amount));
}

void RecipeSlot::OnPressed(const engine::PointerEvent& /*e*/) {
    if (station) station->SelectSlot(page ? page->thisPageIndex : 0, slotNumber);
}

} // namespace vorrowdun
