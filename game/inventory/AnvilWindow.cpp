/*
 * Shows the durability of the hand item and restores it, either for ingredients or through a
 * rewarded ad. ResetWindow derives the display and the button states from the hand item; both
 * repair routes go through Restore and then redraw. The paid route checks the cost again, deducts
 * it and repairs at once. The free route stops game time in ShowAd_Anvil, and the ad's outcome
 * must come back through SuccessAd_Anvil or FailAd_Anvil, which start time again.
 */
#include "game/inventory/AnvilWindow.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/core/feedback/EffectMngr.h"
#include "game/core/feedback/MessageMngr.h"
#include "game/core/feedback/SoundMngr.h"
#include "game/core/run/RunEvents.h"
#include "game/core/run/VDSystem.h"
#include "game/data/BlueprintDatabase.h"
#include "game/data/FindTagged.h"
#include "game/inventory/ConfirmCraft.h"
#include "game/inventory/Inventory.h"
#include "game/inventory/UIMngr.h"
#include "game/meta/ads/RewardedAdScript.h"

#include <cstdio>
#include <sstream>

namespace vorrowdun {

namespace {

constexpr int kRepairEffect   = 30;
constexpr int kAdFailedNotice = 26;

// Window parts are optional scene references, so an unassigned one is skipped.
void SetShown(const engine::Ref<engine::GameObject>& obj, bool on) {
    if (obj) obj->SetActive(on);
}

template <class G> void SetOn(const engine::Ref<G>& graphic, bool on) {
    if (graphic) graphic->SetEnabled(on);
}

// Stream formatting drops trailing zeros: 12.0 reads 12, while 2.5 stays 2.5.
std::string CountText(float value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

} // namespace

std::string AnvilWindow::PercentText(float fill) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", static_cast<double>(fill) * 100.0);
    return text;
}

void AnvilWindow::OnCreate() {
    VD                = VDSystem::Find();
    blueprintDatabase = TaggedComponent<BlueprintDatabase>("BlueprintDatabase");
    confirmCraft      = TaggedComponent<ConfirmCraft>("Inventory");
    repairable        = false;
    SetRepairUsable(false);
    SetFreeUsable(false);
}

void AnvilWindow::OnEnable() {
    ResetWindow();
    const UIMngr* ui = UIMngr::instance.Get();
    // Without a windows manager the cool-down display is hidden as well, since there is no count
    // to show.
    if (!ui || ui->anvilFreeAble) {
        SetShown(coolTimeObj, false);
        return;
    }
    SetShown(coolTimeObj, true);
    if (coolTimeText) coolTimeText->SetString(CountText(ui->anvilTimeCount));
    // The bar shows the count as a share of the full cool-down: 30 of 120 fills a quarter.
    if (coolTimeBar) coolTimeBar->SetFillAmount(ui->anvilTimeCount / ui->anvilCoolTime);
}

void AnvilWindow::SetRepairUsable(bool usable) {
    SetShown(makingButton, usable);
    SetShown(notMakingButton, !usable);
}

void AnvilWindow::SetFreeUsable(bool usable) {
    SetShown(freeButton, usable);
    SetShown(notFreeButton, !usable);
}

void AnvilWindow::ResetWindow() {
    const Inventory* bag = Inventory::instance.Get();
    if (!bag) return;
    const Item& hand = bag->HandItem();
    if (hand.itemType == Item::ItemType::None) {
        SetOn(itemImage, false);
        SetOn(itemText, false);
        SetOn(durBar, false);
        SetOn(durPer, false);
        SetOn(toolTip, false);
        repairable = false;
        SetRepairUsable(false);
        return;
    }
    if (itemImage) itemImage->SetSprite(hand.itemIcon ? hand.itemIcon->name : std::string());
    SetOn(itemImage, true);
    if (itemText) itemText->SetString(hand.itemDesc);
    SetOn(itemText, true);
    // An item without durability has nothing to repair, and leaving here also keeps the division
    // below from dividing by zero.
    if (hand.durability <= 0.0f) {
        SetOn(durBar, false);
        SetOn(durPer, false);
        SetOn(toolTip, false);
        repairable = false;
        SetRepairUsable(false);
        SetFreeUsable(false);
        return;
    }
    const float fill = hand.curDur / hand.durability;
    if (durBar) {
        durBar->SetFillAmount(fill);
        durBar->SetColor(fill < bag->durFewAmount ? bag->fewDurColor : bag->muchDurColor);
    }
    SetOn(durBar, true);
    if (durPer) durPer->SetString(PercentText(fill) + per);
    SetOn(durPer, true);
    curRepairPrintIndex = confirmCraft ? confirmCraft->RepairIndexCheck(hand.itemID) : -1;
    // The index is -1 without confirmCraft, so both ends of the range are checked before it is
    // used on the list.
    const bool hasPrint = blueprintDatabase && curRepairPrintIndex >= 0 &&
                          curRepairPrintIndex < static_cast<int>(blueprintDatabase->repairPrints.size());
    if (toolTip && hasPrint)
        toolTip->SetString(
            blueprintDatabase->repairPrints[static_cast<std::size_t>(curRepairPrintIndex)].itemAct);
    SetOn(toolTip, hasPrint);
    // The exact comparison works for a full item, since equal current and maximum values divide to
    // exactly 1.
    if (fill != 1.0f) {
        // hasPrint implies that confirmCraft is set, because the index stays -1 without it;
        // testing hasPrint first thus protects the call.
        repairable = hasPrint && confirmCraft->RepairConfirmCrafting(curRepairPrintIndex);
        SetRepairUsable(repairable);
        // The free repair does not depend on hasPrint, so a worn item without a recipe can still
        // be offered it.
        SetFreeUsable(UIMngr::instance && UIMngr::instance->anvilFreeAble);
    } else {
        repairable = false;
        SetRepairUsable(false);
        SetFreeUsable(false);
    }
}

void AnvilWindow::Restore() {
    // Inventory::instance must be set here; both callers check it first.
    Inventory& bag = *Inventory::instance;
    const int  id  = bag.HandItem().itemID;
    bag.DurabilityRestore();
    if (SoundMngr::instance) SoundMngr::instance->AnvilPurifier();
    if (EffectMngr::instance && VD && VD->playerTr)
        EffectMngr::instance->SetActiveObject(kRepairEffect, VD->playerTr->Position());
    RunEvents::Report("repaired item " + std::to_string(id) + " at the anvil");
}

void AnvilWindow::RepairObject() {
    Inventory* bag = Inventory::instance.Get();
    // A drag in progress ends the call silently, without the error sound.
    if (!bag || bag->draggingItem) return;
    const Item& hand = bag->HandItem();
    // The window's flag may be stale (an ingredient left the bag since): count again.
    const bool payable = hand.itemType != Item::ItemType::None && repairable && confirmCraft &&
                         hand.durability > 0.0f && hand.curDur < hand.durability &&
                         confirmCraft->RepairConfirmCrafting(confirmCraft->RepairIndexCheck(hand.itemID));
    if (!payable) {
        if (SoundMngr::instance) SoundMngr::instance->ErrorSound();
        ResetWindow();
        return;
    }
    // Payment comes before the restore, and the redraw comes last so that it sees the new
    // durability and the remaining ingredients.
    confirmCraft->RepairDeletInventoryItem(hand.itemID);
    Restore();
    ResetWindow();
}

void AnvilWindow::ShowAd_Anvil() {
    RewardedAdScript* ads = RewardedAdScript::instance.Get();
    if (!ads || ads->cfPlay) return;
    // What the button showed may be stale: the free repair must still be there and the hand
    // item still worn.
    const Inventory* bag  = Inventory::instance.Get();
    const Item*      hand = bag ? &bag->HandItem() : nullptr;
    if (!UIMngr::instance || !UIMngr::instance->anvilFreeAble || !hand || hand->durability <= 0.0f ||
        hand->curDur >= hand->durability) {
        if (SoundMngr::instance) SoundMngr::instance->ErrorSound();
        ResetWindow();
        return;
    }
    // Game time stands still until one of the two outcome methods sets the scale back to 1.
    engine::Time::SetScale(0.0f);
    ads->CallShowAd(RewardedAdScript::AdState::Anvil);
}

void AnvilWindow::SuccessAd_Anvil() {
    engine::Time::SetScale(1.0f);
    FreeRepairObject();
}

void AnvilWindow::FailAd_Anvil() {
    engine::Time::SetScale(1.0f);
    if (MessageMngr::instance) MessageMngr::instance->ShowMessage(kAdFailedNotice);
    // This changes just the buttons: anvilFreeAble is left alone here, so a later ResetWindow can
    // offer the free repair again.
    SetFreeUsable(false);
}

void AnvilWindow::FreeRepairObject() {
    Inventory* bag = Inventory::instance.Get();
    // The hand is checked anew because it was last looked at when the ad was requested; with an
    // empty hand the cool-down is not started.
    if (!bag || bag->HandItem().itemType == Item::ItemType::None) {
        if (SoundMngr::instance) SoundMngr::instance->ErrorSound();
        return;
    }
    Restore();
    SetFreeUsable(false);
    if (UIMngr::instance && UIMngr::instance->anvilFreeAble) UIMngr::instance->CallAnvilCoolTime();
    ResetWindow();
}

} // namespace vorrowdun
