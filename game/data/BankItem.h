// A bank row: what selling and buying a fixed amount of one item pays or costs in coins.
#pragma once

namespace vorrowdun {

class BankItem {
public:
    BankItem() = default;
    BankItem(int sell, int buy, int id, int amount_)
        : sellAmount(sell), buyAmount(buy), finalItemID(id), amount(amount_) {}

    int sellAmount  = 0;
    int buyAmount   = 0; // -1: the buy page never offers it
    int finalItemID = 0;
    int amount      = 0; // how many one trade moves
};

} // namespace vorrowdun
