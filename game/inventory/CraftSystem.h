// The workbench window: four pages of up to twelve recipes, opened beside a placed workbench. On
// the window tagged "CraftSystem". Better armour is made from the piece of the tier below, and a
// worn piece counts for it: making takes the worn piece before a spare one in the bag.
#pragma once

#include "game/inventory/PagedStation.h"

#include <vector>

namespace vorrowdun {

class CraftSystem : public PagedStation {
public:
    // The result ids of the four pages, in slot order.
    static const std::vector<std::vector<int>>& Recipes();

protected:
    void                           OnStart() override;
    void                           TakeIngredients(int id) override;
    [[nodiscard]] std::string_view StationName() const override { return "workbench"; }
    [[nodiscard]] bool             PageSound() const override { return true; }
};

} // namespace vorrowdun
