// The factory window: the first tier of doors, walls, attack towers, cannons and power towers,
// and the storage box, the bank and the laboratory, on one page of twelve slots. On the window
// tagged "FactorySystem". The better tiers come from the upgrade window.
#pragma once

#include "game/inventory/PagedStation.h"

#include <vector>

namespace vorrowdun {

class FactorySystem : public PagedStation {
public:
    static const std::vector<int>& Recipes();

protected:
    void                           OnStart() override;
    [[nodiscard]] std::string_view StationName() const override { return "factory"; }
};

} // namespace vorrowdun
