// A station window with a single row of recipe slots under one parent (the laboratory, the
// purifier): the slots set from a list of item ids, and each slot counted from a fresh working
// copy of the inventory's tally by the station's own rule.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/inventory/RecipeStation.h"

#include <vector>

namespace vorrowdun {

class SlotListStation : public RecipeStation {
public:
    std::vector<engine::Ref<RecipeSlot>> outputSlots;
    std::vector<int>                     tempinvenItems, tempinvenItemCount; // working copies of the tally

    // Child k of `parent` makes item `list[k]`; children past the list's end show nothing.
    void FirstSetAllSlots(engine::GameObject* parent, const std::vector<int>& list, int slotCount);
    // Every slot's count.
    void ConfirmCrafting();

protected:
    // How many of item `id` can be made from the working copy of the tally (0 without a recipe).
    [[nodiscard]] virtual int CountRecipe(int id) = 0;
    // What the slot of item `id` shows for `amount` makeable.
    [[nodiscard]] virtual int ShownAmount(int /*id*/, int amount) const { return amount; }

    [[nodiscard]] const std::vector<engine::Ref<RecipeSlot>>& ShownSlots() const override {
        return outputSlots;
    }
    void              Recount() override { ConfirmCrafting(); }
    [[nodiscard]] int MakeableNow(int id) override;

private:
    void FreshTally();
};

} // namespace vorrowdun
