// The bank: selling and buying items for coins, and coins for Ruby.
// Stand-in until the bank lands: only the outcome of its reopening ad, which sets the run going
// again (the bank stopped time when it asked for the ad); the day limit it shows is the windows
// manager's, and it draws nothing of it yet.
#pragma once

#include "engine/core/Component.h"

namespace vorrowdun {

class BankSystem : public engine::Component {
public:
    // Shows the day limit's state on the bank window; nothing to show yet.
    void ResetBankLimitUI() {}
    void SuccessAd_Bank();
    void FailAd_Bank();
};

} // namespace vorrowdun
