/*
 * Fills a bank page's slots and decides which of them can trade. FirstSetAllSlots binds the child
 * slots to item ids and prices; ConfirmCrafting works on those bound slots and has to run again
 * when the bag or the coins change. The sell page compares the bag's tally with the units of a
 * trade, and the other page compares coins with the price.
 */
#include "game/inventory/BankChildPage.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/core/run/GameMngr.h"
#include "game/core/run/VDSystem.h"
#include "game/data/BankItemDatabase.h"
#include "game/data/FindTagged.h"
#include "game/data/ItemDatabase.h"
#include "game/inventory/BankSlot.h"
#include "game/inventory/BankSystem.h"
#include "game/inventory/Inventory.h"

namespace vorrowdun {

void BankChildPage::OnCreate() {
    VD               = VDSystem::Find();
    bankItemDatabase = TaggedComponent<BankItemDatabase>("BlueprintDatabase");
}

void BankChildPage::FirstSetAllSlots(const std::vector<int>& list) {
    outputSlots.clear();
    engine::Transform& page = transform();
    // The shorter of children and list sets the limit: 8 children and 5 items bind slots 0 to 4.
    for (int k = 0; k < page.ChildCount() && k < static_cast<int>(list.size()); ++k) {
        auto* slot = page.GetChild(k)->gameObject().GetComponent<BankSlot>();
        // A child without a BankSlot is stored as an empty entry, so that positions still equal
        // slot numbers.
        outputSlots.emplace_back(slot);
        if (!slot) continue;
        // The icon and texts are needed now, and the slot's own OnStart may not have run yet.
        slot->SetUp();
        slot->bankChildPage = this;
        slot->slotNumber    = k;
        slot->itemID        = list[static_cast<std::size_t>(k)];
        if (VD && VD->database && slot->sourceImage)
            if (const auto item = VD->database->ItemAt(slot->itemID); item && item->itemIcon)
                slot->sourceImage->SetSprite(item->itemIcon->name);
        const BankItem* row = bankItemDatabase ? bankItemDatabase->Find(slot->itemID) : nullptr;
        if (!row) continue;
        slot->FirstSetSlotState(row->amount,
                                thisPageIndex == BankSystem::kSellPage ? row->sellAmount : row->buyAmount);
    }
}

bool BankChildPage::ConfirmApiece(int id) const {
    const Inventory* inventory = Inventory::instance.Get();
    const BankItem*  row       = bankItemDatabase ? bankItemDatabase->Find(id) : nullptr;
    if (!inventory || !row) return false;
    // The first entry with the id decides; counts in later entries of the same item are not added.
    for (std::size_t i = 0; i < inventory->invenItems.size(); ++i)
        if (inventory->invenItems[i] == id) return inventory->invenItemCount[i] >= row->amount;
    return false;
}

void BankChildPage::ConfirmCrafting() {
    // The tally is refreshed first, since ConfirmApiece reads it below.
    if (thisPageIndex == BankSystem::kSellPage && Inventory::instance)
        Inventory::instance->ResetInvenItemList();
    const int coins = GameMngr::instance ? GameMngr::instance->secretCoin.GetInt() : 0;
    for (const engine::Ref<BankSlot>& slot : outputSlots) {
        if (!slot) continue;
        const BankItem* row = bankItemDatabase ? bankItemDatabase->Find(slot->itemID) : nullptr;
        // For a purchase, 49 coins against a price of 50 leave -1 and block the slot, while 50
        // coins leave 0 and allow it. A negative price blocks it too.
        if (thisPageIndex == BankSystem::kSellPage)
            slot->ResetSlotState(ConfirmApiece(slot->itemID));
        else
            slot->ResetSlotState(row && row->buyAmount >= 0 && coins - row->buyAmount >= 0);
    }
}

} // namespace vorrowdun
