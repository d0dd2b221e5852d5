// The laboratory window: the three skill towers and the summoning altar. Each recipe also costs
// coins, and the altar the player's grown beard, which making it shaves off. On the window
// tagged "LaboratorySystem"; its four slots are the children of `slotsObjs`.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/inventory/SlotListStation.h"

#include <vector>

namespace vorrowdun {

class LaboratoryDatabase;
class LaboratoryItem;
class VDSystem;

class Laboratory : public SlotListStation {
public:
    static constexpr int kAltar = 82;

    // The speed-down, power-down and healing towers and the altar.
    static const std::vector<int>& Recipes();

    engine::Ref<VDSystem>           VD;
    engine::Ref<LaboratoryDatabase> laboratoryDatabase;     // tagged "BlueprintDatabase"
    engine::Ref<engine::GameObject> slotsObjs;              // (scene data)
    engine::Ref<engine::Text>       tooltipMoneyText;       // the price (scene data)
    engine::Ref<engine::Image>      coinImg;                // beside the price (scene data)
    int                             tempCoinAmount     = 0; // coins left after the last count
    int                             tempPossibleAmount = 0; // how many the coins pay for

    // The four slots, each with its price.
    void FirstSetAllSlots(const std::vector<int>& list);
    // How many times the coins pay `amount` (at least 1).
    int CalculationCoin(int amount);
    // The smallest ingredient count, within what the coins pay for.
    [[nodiscard]] int SeekTheNumber(const std::vector<int>& amount) const;

protected:
    void OnCreate() override;
    void OnStart() override;
    // The ingredients held, the coins and, for the altar, the beard.
    [[nodiscard]] int              CountRecipe(int id) override;
    [[nodiscard]] int              ShownAmount(int id, int amount) const override;
    void                           TakeIngredients(int id) override;
    void                           ShowTooltips(bool on, const RecipeSlot* slot) override;
    [[nodiscard]] std::string_view StationName() const override { return "laboratory"; }

private:
    // How many of the row's result the player can make from the working copy of the tally.
    int Count(const LaboratoryItem& row);
};

} // namespace vorrowdun
