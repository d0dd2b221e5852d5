// A slot of a bank page: the item's icon ("Item_Icon") with the units of a trade
// ("Item_Icon/Item_Amount"), the price ("Money/Coin_Amount") and the cover over a trade that
// cannot be made now ("BlackIcon"). Releasing a press on it trades, unless an item is being
// dragged.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Pointer.h"

namespace vorrowdun {

class BankChildPage;
class BankSystem;

class BankSlot : public engine::Component, public engine::PressHandler {
public:
    engine::Ref<BankSystem>    bank;          // tagged "BankSystem", found at the first frame
    engine::Ref<BankChildPage> bankChildPage; // the page above it
    int                        slotNumber = 0;
    int                        itemID     = -1;
    bool                       operate    = false; // the trade can be made now
    engine::Ref<engine::Text>  moneyAmount;
    engine::Ref<engine::Image> sourceImage;
    engine::Ref<engine::Text>  sourceAmount;
    engine::Ref<engine::Image> blackImg;

    // Finds the named children; the page calls it when it builds, first frame or not.
    void SetUp();
    // The slot's units and price, under the cover.
    void FirstSetSlotState(int amount, int money);
    void ResetSlotState(bool possible);

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnReleased(const engine::PointerEvent& e) override;
};

} // namespace vorrowdun
