// A page of recipe slots in a station window, built once from a fixed list of result ids: the
// slots are the page's children, each counted from the inventory's tally whenever the page is
// refreshed. Each station has its own kind of page.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <vector>

namespace vorrowdun {

class BlueprintDatabase;
class RecipeSlot;
class VDSystem;

class RecipePage : public engine::Component {
public:
    engine::Ref<VDSystem>                VD;
    engine::Ref<BlueprintDatabase>       blueprintDatabase; // tagged "BlueprintDatabase"
    int                                  thisPageIndex = 0;
    std::vector<engine::Ref<RecipeSlot>> outputSlots; // the page's slots, index = slot number
    std::vector<int>                     itemID;      // the page's result ids, in slot order
    std::vector<int>                     tempinvenItems, tempinvenItemCount; // working copies of the tally

    // Builds the page from its result ids: children 0 to `slotCount` - 1 are its slots, the first
    // ones making the listed items, the rest empty.
    void FirstSetAllSlots(const std::vector<int>& list, int slotCount);
    // Every slot's makeable count from the tally as it is now.
    void ConfirmCrafting();
    // How many of item `id` its craft recipe makes from the tally as it is now; 0 without one.
    [[nodiscard]] int MakeableNow(int id);

protected:
    void OnCreate() override;
};

} // namespace vorrowdun
