// A station whose window shows pages of recipes (the workbench, the factory), its children 0 and
// on, one at a time, turned with two arrows.
#pragma once

#include "game/inventory/RecipeStation.h"

#include <vector>

namespace vorrowdun {

class PagedStation : public RecipeStation {
public:
    std::vector<engine::Ref<engine::GameObject>> slotsPageObjs; // the page objects (scene data)
    std::vector<engine::Ref<RecipePage>>         childPages;
    int                                          curPageIndex = 0;
    engine::Ref<engine::Text>                    pageNumber; // (scene data)

    void ResetShowPage() override;
    // The arrows: the page before or after, round the pages the window has.
    void LeftPageClick();
    void RightPageClick();

protected:
    // The pages from the window's children; page k is built from lists[k] (pages without a
    // list stay empty); with `showFirstOnly` every page but the first is hidden.
    void BuildPages(const std::vector<std::vector<int>>& lists, bool showFirstOnly);
    [[nodiscard]] const std::vector<engine::Ref<RecipeSlot>>& ShownSlots() const override;
    void                                                      Recount() override;
    [[nodiscard]] int                                         MakeableNow(int id) override;
    // Whether turning a page plays the window sound.
    [[nodiscard]] virtual bool PageSound() const { return false; }

private:
    void Turn(int step);
};

} // namespace vorrowdun
