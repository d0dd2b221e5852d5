// What every crafting station window shares: the selection of a recipe slot with its materials
// tooltip, the two make buttons (exactly one shown: the usable one for a selection that can be
// made), the refresh that recounts the slots and clears the selection, and making: the product
// goes in first, and only when it fitted are the ingredients taken.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"

#include <string_view>
#include <vector>

namespace vorrowdun {

class BlueprintDatabase;
class Inventory;
class RecipePage;
class RecipeSlot;

class RecipeStation : public engine::Component {
public:
    engine::Ref<Inventory>          inventory;         // tagged "Inventory"
    engine::Ref<BlueprintDatabase>  blueprintDatabase; // tagged "BlueprintDatabase"
    int                             curSlotIndex = 0;  // the selected slot of the page on show
    engine::Ref<engine::Image>      selectSlotImg;     // the selection frame (scene data)
    bool                            selectingItem = false;
    int                             selectItemID  = -1;
    engine::Ref<engine::GameObject> makingButton, notMakingButton; // (scene data)
    engine::Ref<engine::Text>       tooltipNameText, tooltipText;  // (scene data)
    bool                            settingCraftSystem = false;    // the window has been built

    // A slot pressed: it becomes the selection with its materials and name, or, without a
    // recipe, the selection is cleared. An inventory selection goes away either way.
    void SelectSlot(int page, int slotNumer);
    void UnSelectSlot();
    void UpdateMakingButton();
    // The window opened or the inventory changed: the selection cleared, the slots recounted.
    virtual void ResetShowPage();
    // The make button: one of the selected item, paid with its ingredients. A recipe that no
    // longer holds now (an ingredient gone since the slots were counted) makes nothing and plays
    // the error sound; with no room for the product nothing is taken (notice 1).
    void MakingItem();

protected:
    // The slots of the page on show.
    [[nodiscard]] virtual const std::vector<engine::Ref<RecipeSlot>>& ShownSlots() const = 0;
    // Counts the slots of the page on show again.
    virtual void Recount() = 0;
    // How many of item `id` can be made from what is held now.
    [[nodiscard]] virtual int MakeableNow(int id) = 0;
    // Takes the price of one item `id`: by default its craft recipe's ingredients.
    virtual void TakeIngredients(int id);
    virtual void ShowTooltips(bool on, const RecipeSlot* slot);
    // How the crafted event names the station.
    [[nodiscard]] virtual std::string_view StationName() const = 0;

    void OnCreate() override;
    void OnEnable() override;

    // Builds the window at its first frame: the make buttons in their grey look, marked built,
    // the window hidden until the windows manager shows it.
    void FinishSetUp();
};

} // namespace vorrowdun
