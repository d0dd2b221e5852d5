// The hand-craft window: four recipes the player can always make, from the inventory set (it
// opens with the inventory while the sub-windows are linked). On the window tagged
// "BasicCraftSystem"; its page is child 0.
#pragma once

#include "engine/core/Ref.h"
#include "game/inventory/RecipeStation.h"

#include <vector>

namespace vorrowdun {

class BasicCraftChildPage;

class BasicCraftSystem : public RecipeStation {
public:
    // The trap, the workbench, the campfire and the torch.
    static const std::vector<int>& Recipes();

    engine::Ref<BasicCraftChildPage> basicCraftChildPage;

protected:
    void                                                      OnStart() override;
    [[nodiscard]] const std::vector<engine::Ref<RecipeSlot>>& ShownSlots() const override;
    void                                                      Recount() override;
    [[nodiscard]] int                                         MakeableNow(int id) override;
    [[nodiscard]] std::string_view                            StationName() const override { return "hand"; }
};

} // namespace vorrowdun
