// The daily sign-in's seven days: how each day's cell looks (whether it offers its double first,
// its icon and text) and what the day pays, singly and doubled. It keeps its object — the
// sign-in's, with the calendar — across scene loads.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/meta/rewards/RewardSlots.h"

namespace vorrowdun {

class IncentiveAllocation : public engine::Component {
public:
    static constexpr int kDays = 7;

    // The first one made.
    static engine::Ref<IncentiveAllocation> instance;

    RewardSlots days{kDays, "sign-in day"}; // looks: scene data; rewards: DailyRewardCallBack

    // What day `day` (1..7) pays, singly or doubled; any other day is ignored.
    void AddDailyReward(int day, engine::Callback action, bool isDouble) {
        days.Add(day, std::move(action), isDouble);
    }
    // Pays day `day`'s reward (single or double) when one is registered, with a debug line.
    void Day(int day) const { days.Run(day, false); }
    void Day_2(int day) const { days.Run(day, true); }
    // Applies the days to the calendar's cells again.
    void Refresh();

protected:
    void OnCreate() override;
};

} // namespace vorrowdun
