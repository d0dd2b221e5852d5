#include "game/meta/rewards/DailyRewardCallBack.h"

#include "game/meta/rewards/IncentiveAllocation.h"
#include "game/meta/rewards/IncentiveAllocationOfWheel.h"
#include "game/meta/rewards/RubyPurse.h"

#include <string>

namespace vorrowdun {

namespace {

// Pays `ruby`; held by `owner`, the allocation it is registered on, which lives as long as the
// rewards are offered (a copy of this component in a lobby loaded again registers the same).
engine::Callback Paying(engine::Component& owner, int ruby) {
    return engine::Callback(engine::Ref<engine::Object>(&owner), "AdddCoins" + std::to_string(ruby),
                            [ruby] { DailyRewardCallBack::AdddCoins(ruby); });
}

} // namespace

void DailyRewardCallBack::Init() {
    if (IncentiveAllocation* days = IncentiveAllocation::instance.Get()) {
        for (int n = 1; n <= IncentiveAllocation::kDays; ++n) {
            days->AddDailyReward(n, Paying(*days, kDayRuby[static_cast<std::size_t>(n - 1)]), false);
            days->AddDailyReward(n, Paying(*days, kDayDoubleRuby[static_cast<std::size_t>(n - 1)]), true);
        }
    }
    if (IncentiveAllocationOfWheel* wheel = IncentiveAllocationOfWheel::instance.Get()) {
        for (int n = 1; n <= IncentiveAllocationOfWheel::kPrizes; ++n) {
            wheel->AddTurntableReward(n, Paying(*wheel, kPrizeRuby[static_cast<std::size_t>(n - 1)]), false);
            wheel->AddTurntableReward(n, Paying(*wheel, kPrizeDoubleRuby[static_cast<std::size_t>(n - 1)]),
                                      true);
        }
    }
}

void DailyRewardCallBack::AdddCoins(int coins) {
    RubyPurse::Pay(coins);
}

} // namespace vorrowdun
