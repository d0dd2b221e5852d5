/*
 * Shows the structure beside the player next to its next level and, on request, replaces it in
 * place with that level. Drawing the window copies the structure's object, id and position from
 * the windows manager and decides which make button shows. Upgrading works from that copy, so it
 * first checks that the structure still stands as drawn, then counts power and ingredients again.
 * After a successful upgrade the manager is pointed at the new structure before the window is
 * redrawn, so the next level can follow at once.
 */
#include "game/inventory/UpgradeWindow.h"

#include "engine/core/Transform.h"
#include "game/core/feedback/EffectMngr.h"
#include "game/core/feedback/MessageMngr.h"
#include "game/core/feedback/SoundMngr.h"
#include "game/core/player/Btn_Action.h"
#include "game/core/run/RunEvents.h"
#include "game/core/run/VDSystem.h"
#include "game/data/FindTagged.h"
#include "game/data/ItemDatabase.h"
#include "game/inventory/ConfirmCraft.h"
#include "game/inventory/Inventory.h"
#include "game/inventory/UIMngr.h"
#include "game/world/structures/BuildItem.h"
#include "game/world/structures/BuildMngr.h"

#include <string>

namespace vorrowdun {

namespace {

constexpr int kUpgradedNotice = 6;
constexpr int kNoPowerNotice  = 25;
constexpr int kArriveEffect   = 33;

// The families, first and last level.
constexpr struct { int first, last; } kFamilies[] = {{54, 59}, {60, 65}, {66, 71}, {72, 77}, {120, 125}};

void ErrorSound() {
    if (SoundMngr::instance) SoundMngr::instance->ErrorSound();
}

// The id doubles as the index into the item table, so ids outside it, such as -1 for no structure,
// give null instead of reading past the end.
const Item* Row(const VDSystem* VD, int id) {
    const ItemDatabase* database = VD ? VD->database.Get() : nullptr;
    if (!database || id < 0 || id >= static_cast<int>(database->items.size())) return nullptr;
    return database->ItemAt(id).get();
}

// A null row clears the picture and the text, so nothing of an earlier structure stays on show.
void ShowRow(const Item* row, engine::Image* image, engine::Text* text) {
    if (image) image->SetSprite(row && row->itemIcon ? row->itemIcon->name : std::string());
    if (text) text->SetString(row ? row->itemDesc : std::string());
}

} // namespace

// Ids within a family are consecutive, so the next level is id + 1: 56 gives false and 59 gives
// true. An id outside the families, such as 80, also counts as last, which keeps id + 1 from being
// offered as its upgrade.
bool UpgradeWindow::IsLastLevel(int id) {
    for (const auto& family : kFamilies)
        if (id >= family.first && id <= family.last) return id == family.last;
    return true;
}

void UpgradeWindow::OnCreate() {
    VD           = VDSystem::Find();
    confirmCraft = TaggedComponent<ConfirmCraft>("Inventory");
    crafting     = false;
    SetUsable(false);
    if (blackImage) blackImage->SetEnabled(false);
}

// Without a manager the redraw would only play the error sound, so it is left out.
void UpgradeWindow::OnEnable() {
    if (UIMngr::instance) ResetWindow();
}

// Exactly one of the two buttons is active at a time.
void UpgradeWindow::SetUsable(bool usable) {
    if (makingButton) makingButton->SetActive(usable);
    if (notMakingButton) notMakingButton->SetActive(!usable);
}

void UpgradeWindow::ResetWindow() {
    const UIMngr* ui = UIMngr::instance.Get();
    if (!ui || !ui->nearStructureGO) {
        ErrorSound();
        return;
    }
    curSelecObject   = ui->nearStructureGO;
    curSelecObjectID = ui->nearStructureID;
    // StillStands compares against this position later, so it must be taken together with the
    // object and the id.
    selectedAt_      = curSelecObject->GetTransform().Position();
    ShowRow(Row(VD.Get(), curSelecObjectID), beforeImage.Get(), beforeText.Get());
    const bool last = IsLastLevel(curSelecObjectID);
    if (lockText) lockText->SetEnabled(last);
    if (afterText) afterText->SetEnabled(!last);
    if (last) {
        if (afterImage) afterImage->SetSprite(lockImage);
        if (toolTip) toolTip->SetEnabled(false);
    } else {
        const Item* next = Row(VD.Get(), curSelecObjectID + 1);
        ShowRow(next, afterImage.Get(), afterText.Get());
        if (toolTip) {
            toolTip->SetString(next ? next->itemAct : std::string());
            toolTip->SetEnabled(true);
        }
        if (confirmCraft && confirmCraft->ConfirmCrafting(curSelecObjectID + 1)) {
            crafting = true;
            SetUsable(true);
            if (blackImage) blackImage->SetEnabled(false);
            return;
        }
    }
    // Reached at the last level and when the ingredients do not suffice; both grey the button.
    crafting = false;
    SetUsable(false);
    if (blackImage) blackImage->SetEnabled(true);
}

// The position must match exactly, so the same object with the same id at another spot is refused.
bool UpgradeWindow::StillStands() const {
    if (!curSelecObject || !curSelecObject->ActiveSelf()) return false;
    const BuildItem* structure = curSelecObject->GetComponent<BuildItem>();
    return structure && structure->item.itemID == curSelecObjectID &&
           curSelecObject->GetTransform().Position() == selectedAt_;
}

void UpgradeWindow::UpgradeObject() {
    // A structure that fell, or whose pooled object stands elsewhere as another placement since
    // the window was drawn, is not taken down (again).
    if (!StillStands()) {
        ErrorSound();
        // With no structure near, ResetWindow would play the error sound a second time.
        if (UIMngr::instance && UIMngr::instance->nearStructureGO) ResetWindow();
        return;
    }
    BuildMngr*  build = BuildMngr::instance.Get();
    const int   id    = curSelecObjectID;
    const Item* now   = Row(VD.Get(), id);
    const Item* next  = Row(VD.Get(), id + 1);
    if (!build || !now || !next) {
        ErrorSound();
        return;
    }
    // Only the difference between the levels is asked for: going from 3 to 5 asks for 2. Nothing
    // has been removed or paid yet, so returning here leaves everything as it was.
    if (!build->ConfirmElecPower(next->elecPower - now->elecPower)) {
        if (MessageMngr::instance) MessageMngr::instance->ShowMessage(kNoPowerNotice);
        if (build->elecTextAni) build->elecTextAni->SetTrigger("Boing");
        return;
    }
    // The flag may be stale (an ingredient left the bag since the window was drawn): count again.
    if (!crafting || IsLastLevel(id) || !confirmCraft || !confirmCraft->ConfirmCrafting(id + 1)) {
        ErrorSound();
        ResetWindow();
        return;
    }
    BuildItem&         old   = *curSelecObject->GetComponent<BuildItem>();
    // This refers to the old structure's own transform and is still read after OffBuildObject, for
    // the new placement and the effect, so that object must outlive its removal.
    engine::Transform& place = old.transform();
    build->OffBuildObject(old.buildIndex);
    confirmCraft->DeletInventoryItem(id + 1);
    engine::GameObject* placed = build->ReturnOnBuildObject(*next, place);
    // Makes the new structure the manager's near one; the ResetWindow at the end reads it from
    // there.
    if (placed && UIMngr::instance) UIMngr::instance->ShowButtonAddAct(id + 1, *placed);
    if (SoundMngr::instance) SoundMngr::instance->UpgradeSound();
    if (EffectMngr::instance) EffectMngr::instance->SetActiveObject(kArriveEffect, place);
    if (MessageMngr::instance) MessageMngr::instance->ShowMessage(kUpgradedNotice);
    RunEvents::Report("upgraded item " + std::to_string(id) + " to " + std::to_string(id + 1));
    // Paying may have emptied the hand slot.
    if (Inventory::instance && Inventory::instance->btn_Action)
        Inventory::instance->btn_Action->SetActButton();
    ResetWindow();
}

} // namespace vorrowdun
