/*
 * Fills one page with four fixed recipes and passes the station's recounts and questions on to it;
 * without a page it answers with no slots and 0.
 */
#include "game/inventory/BasicCraftSystem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/inventory/BasicCraftChildPage.h"

namespace vorrowdun {

namespace {

// ShownSlots returns a reference, so the empty answer needs a list that outlives the call.
const std::vector<engine::Ref<RecipeSlot>> kNoSlots;

} // namespace

const std::vector<int>& BasicCraftSystem::Recipes() {
    //                                      Trap_Wood  Worktable  Campfire  Torch
    static const std::vector<int> recipes = {81, 47, 46, 90};
    return recipes;
}

void BasicCraftSystem::OnStart() {
    if (transform().ChildCount() > 0)
        basicCraftChildPage = transform().GetChild(0)->gameObject().GetComponent<BasicCraftChildPage>();
    // The slots are filled before FinishSetUp, so the set-up ends with the recipes in place.
    if (basicCraftChildPage) basicCraftChildPage->FirstSetAllSlots(Recipes(), 4);
    FinishSetUp();
}

const std::vector<engine::Ref<RecipeSlot>>& BasicCraftSystem::ShownSlots() const {
    return basicCraftChildPage ? basicCraftChildPage->outputSlots : kNoSlots;
}

void BasicCraftSystem::Recount() {
    if (basicCraftChildPage) basicCraftChildPage->ConfirmCrafting();
}

int BasicCraftSystem::MakeableNow(int id) {
    return basicCraftChildPage ? basicCraftChildPage->MakeableNow(id) : 0;
}

} // namespace vorrowdun
