// What the daily sign-in's days and the spin wheel's prizes pay: Ruby, into the purse wherever
// the player is when a reward is paid. Registers the amounts at its first frame.
#pragma once

#include "engine/core/Component.h"

#include <array>

namespace vorrowdun {

class DailyRewardCallBack : public engine::Component {
public:
    // clang-format off
    static constexpr std::array<int, 7> kDayRuby         = {10, 20, 30, 40,  50,  60, 100};
    static constexpr std::array<int, 7> kDayDoubleRuby   = {20, 40, 60, 80, 100, 120, 200};
    static constexpr std::array<int, 8> kPrizeRuby       = {20, 30,  50,  80, 160, 300,  500, 1000};
    static constexpr std::array<int, 8> kPrizeDoubleRuby = {40, 60, 100, 160, 320, 600, 1000, 2000};
    // clang-format on

    // Registers every day's and every prize's amounts, single and double.
    void        Init();
    static void AdddCoins(int coins);

protected:
    void OnStart() override { Init(); }
};

} // namespace vorrowdun
