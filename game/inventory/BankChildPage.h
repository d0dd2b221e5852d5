// A page of the bank window, the sales or the purchases: its slots are the page's children, one
// per item of the page's list, each showing the units one trade moves and its price in coins.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <vector>

namespace vorrowdun {

class BankItemDatabase;
class BankSlot;
class VDSystem;

class BankChildPage : public engine::Component {
public:
    engine::Ref<VDSystem>              VD;
    engine::Ref<BankItemDatabase>      bankItemDatabase; // tagged "BlueprintDatabase"
    int                                thisPageIndex = 0;
    std::vector<engine::Ref<BankSlot>> outputSlots; // index = slot number

    // Slot k (the page's child k) trades item list[k].
    void FirstSetAllSlots(const std::vector<int>& list);
    // Which slots can trade now: a sale while the bag holds a trade's units, a purchase while the
    // coins pay for it.
    void ConfirmCrafting();
    // The tally holds at least one trade's units of item `id`.
    [[nodiscard]] bool ConfirmApiece(int id) const;

protected:
    void OnCreate() override;
};

} // namespace vorrowdun
