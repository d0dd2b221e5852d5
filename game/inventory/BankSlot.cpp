/*
 * Displays one trade of a bank page and passes a release on it to the bank system. The page calls
 * SetUp and FirstSetSlotState when it binds the slot, then ResetSlotState whenever it recomputes
 * what can trade. OnReleased reports the page index and slot number and leaves the rest to the
 * bank system.
 */
#include "game/inventory/BankSlot.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/data/FindTagged.h"
#include "game/inventory/BankChildPage.h"
#include "game/inventory/BankSystem.h"
#include "game/inventory/Inventory.h"

#include <string>

namespace vorrowdun {

namespace {

template <class T> engine::Ref<T> Child(engine::Transform& slot, std::string_view path) {
    engine::Transform* at = slot.Find(path);
    return engine::Ref<T>(at ? at->gameObject().GetComponent<T>() : nullptr);
}

} // namespace

void BankSlot::OnCreate() {
    bankChildPage = gameObject().GetComponentInParent<BankChildPage>();
}

void BankSlot::OnStart() {
    bank = TaggedComponent<BankSystem>("BankSystem");
    SetUp();
}

// Runs from both the page and OnStart, in either order; references already found are kept, so a
// repeated call changes nothing.
void BankSlot::SetUp() {
    if (!moneyAmount) moneyAmount = Child<engine::Text>(transform(), "Money/Coin_Amount");
    if (!sourceImage) sourceImage = Child<engine::Image>(transform(), "Item_Icon");
    if (!sourceAmount) sourceAmount = Child<engine::Text>(transform(), "Item_Icon/Item_Amount");
    if (!blackImg) blackImg = Child<engine::Image>(transform(), "BlackIcon");
}

void BankSlot::FirstSetSlotState(int amount, int money) {
    if (sourceAmount) sourceAmount->SetString(std::to_string(amount));
    if (moneyAmount) moneyAmount->SetString(std::to_string(money));
    // The cover stays on until ResetSlotState reports that the trade is possible.
    if (blackImg) blackImg->SetEnabled(true);
}

void BankSlot::ResetSlotState(bool possible) {
    operate = possible;
    if (blackImg) blackImg->SetEnabled(!possible);
}

void BankSlot::OnReleased(const engine::PointerEvent& /*e*/) {
    // Letting go while an item is being dragged must not count as selecting the slot.
    if (Inventory::instance && Inventory::instance->draggingItem) return;
    // Looked up again in case OnStart found no bank system or has not run.
    if (!bank) bank = TaggedComponent<BankSystem>("BankSystem");
    if (bank && bankChildPage) bank->SelectSlot(bankChildPage->thisPageIndex, slotNumber);
}

} // namespace vorrowdun
