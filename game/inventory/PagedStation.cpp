/*
 * Shows one recipe page at a time and passes the station's questions about slots and counts on to
 * the page at curPageIndex. BuildPages comes first, as it fills childPages in step with
 * slotsPageObjs, so that one index serves both lists. An arrow click goes through Turn, which
 * hides the old page and moves the index, and then ResetShowPage, which shows and recounts the new
 * one.
 */
#include "game/inventory/PagedStation.h"

#include "engine/core/GameObject.h"
#include "game/core/feedback/SoundMngr.h"
#include "game/inventory/RecipePage.h"

#include <string>

namespace vorrowdun {

namespace {

// ShownSlots returns a reference, so its empty answer needs an object that outlives the call.
const std::vector<engine::Ref<RecipeSlot>> kNoSlots;

} // namespace

void PagedStation::BuildPages(const std::vector<std::vector<int>>& lists, bool showFirstOnly) {
    childPages.clear();
    for (std::size_t index = 0; index < slotsPageObjs.size(); ++index) {
        engine::GameObject* obj  = slotsPageObjs[index].Get();
        RecipePage*         page = obj ? obj->GetComponent<RecipePage>() : nullptr;
        // A missing page is stored as null instead of being skipped, since dropping it would shift
        // every later page against slotsPageObjs.
        childPages.emplace_back(page);
        if (!page) continue;
        page->thisPageIndex = static_cast<int>(index);
        if (index < lists.size()) page->FirstSetAllSlots(lists[index], 12);
        if (showFirstOnly && index > 0) obj->SetActive(false);
    }
    curPageIndex = 0;
    if (pageNumber) pageNumber->SetString("1");
}

const std::vector<engine::Ref<RecipeSlot>>& PagedStation::ShownSlots() const {
    if (curPageIndex < 0 || curPageIndex >= static_cast<int>(childPages.size())) return kNoSlots;
    const RecipePage* page = childPages[static_cast<std::size_t>(curPageIndex)].Get();
    return page ? page->outputSlots : kNoSlots;
}

void PagedStation::Recount() {
    if (curPageIndex < 0 || curPageIndex >= static_cast<int>(childPages.size())) return;
    if (RecipePage* page = childPages[static_cast<std::size_t>(curPageIndex)].Get()) page->ConfirmCrafting();
}

int PagedStation::MakeableNow(int id) {
    if (curPageIndex < 0 || curPageIndex >= static_cast<int>(childPages.size())) return 0;
    RecipePage* page = childPages[static_cast<std::size_t>(curPageIndex)].Get();
    return page ? page->MakeableNow(id) : 0;
}

void PagedStation::ResetShowPage() {
    UnSelectSlot();
    if (pageNumber) pageNumber->SetString(std::to_string(curPageIndex + 1));
    if (curPageIndex >= 0 && curPageIndex < static_cast<int>(slotsPageObjs.size()))
        if (engine::GameObject* page = slotsPageObjs[static_cast<std::size_t>(curPageIndex)].Get())
            page->SetActive(true);
    // The new page is counted before the making button is updated, and only after curPageIndex has
    // moved, because Recount reaches no page but the current one.
    Recount();
    UpdateMakingButton();
}

void PagedStation::LeftPageClick() {
    Turn(-1);
}

void PagedStation::RightPageClick() {
    Turn(1);
}

void PagedStation::Turn(int step) {
    const int count = static_cast<int>(slotsPageObjs.size());
    if (count == 0) return;
    // A single page stays where it is.
    if (count > 1)
        if (engine::GameObject* page = slotsPageObjs[static_cast<std::size_t>(curPageIndex)].Get())
            page->SetActive(false);
    // The remainder of a negative number is negative in C++, so the count is added before the
    // second remainder. With 3 pages, left from page 0 gives -1, then 2, and right from page 2
    // gives 0.
    curPageIndex = ((curPageIndex + step) % count + count) % count;
    if (PageSound() && SoundMngr::instance) SoundMngr::instance->OpenWindowSound();
    ResetShowPage();
}

} // namespace vorrowdun
