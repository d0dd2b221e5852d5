// The bank: selling and buying items for coins, and coins for Ruby.
// Stand-in until the windows and stations land: only the outcome of its reopening ad, which sets
// the run going again (the bank stopped time when it asked for the ad).
#pragma once

#include "engine/core/Component.h"

namespace vorrowdun {

class BankSystem : public engine::Component {
public:
    void SuccessAd_Bank();
    void FailAd_Bank();
};

} // namespace vorrowdun
