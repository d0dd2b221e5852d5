// The water purifier's window, on the object tagged "BuildManager": bound to the purifier beside
// the player while it is open, it shows that purifier's dirty and clean water and fills empty
// bottles and buckets from the clean water (two recipe slots, a clean bottle and a clean bucket,
// each costing its water content). Dirty water is poured in at the window's drop area.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "game/inventory/SlotListStation.h"

#include <vector>

namespace vorrowdun {

class Purifier;
class PurifierDatabase;
class PurifierItem;
class VDSystem;

class PurifierSystem : public SlotListStation {
public:
    // The clean bottle and the clean bucket.
    static const std::vector<int>& Recipes();

    engine::Ref<VDSystem>           VD;
    engine::Ref<PurifierDatabase>   purifierDatabase; // tagged "BlueprintDatabase"
    engine::Ref<engine::GameObject> PurifierUIObj;    // the window (scene data)
    engine::Ref<engine::GameObject> slotsObj;         // parent of the two slots (scene data)
    engine::Ref<engine::GameObject> curPurifierObj;   // the purifier the window shows, or none
    engine::Ref<Purifier>           curPurifier;
    int                             cleanMaxAmount = 10;
    float                           cutSpeed       = 0.1f;                        // of a unit, each second
    engine::Ref<engine::Image>      dirtyWaterBar, cleanWaterBar;                 // (scene data)
    engine::Ref<engine::Text>       dirtyWaterText, cleanWaterText, cleanMaxText; // (scene data)
    int                             tempWaterAmount    = 0; // the clean water of the last count
    int                             tempPossibleAmount = 0; // how many times it pays the cost
    int                             steamEffectID      = 17;
    int                             waterEffectID      = 18;

    // Binds the window to the purifier on `purifierObj` and shows its water and counts; the
    // selection stays.
    void RenewalCurPurifier(engine::GameObject* purifierObj);
    // The window closed: the purifier it showed is no longer in use.
    void EmptyCurPurifier();
    // The bound purifier's clean water changed: its text and bar, then the counts.
    void CallConfirmCrafting();
    // How many times the clean water pays `amount` (0 for a cost below 1).
    int CalculationWater(int amount);
    // The smallest ingredient count, within what the clean water pays for.
    [[nodiscard]] int SeekTheNumber(const std::vector<int>& amount) const;
    // The bound purifier's dirty water: `dirty` units, the unit in progress at `fill`.
    void ShowDirty(int dirty, float fill) const;
    // A drag from an inventory slot dropped on the drop area: dirty bottles and buckets pour their
    // water into the bound purifier and come back empty into their slot. Anything else, or a drag
    // from a box or the equipment, or no purifier bound, is not taken and goes back.
    void PourDragged();

protected:
    void OnCreate() override;
    void OnStart() override;
    // The empty containers held, within what the clean water pays for.
    [[nodiscard]] int              CountRecipe(int id) override;
    void                           TakeIngredients(int id) override;
    [[nodiscard]] std::string_view StationName() const override { return "purifier"; }

private:
    // How many of the row's result can be made from the working copy of the tally.
    int Count(const PurifierItem& row);
    // The clean water one `id` costs: its water content.
    [[nodiscard]] int CostOf(int id) const;
    void              ShowClean() const;
};

} // namespace vorrowdun
