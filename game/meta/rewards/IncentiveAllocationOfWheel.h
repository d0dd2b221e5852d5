// The spin wheel's eight prizes: how each slice looks (whether it offers its double, its icon
// and name) and what the prize pays, singly and doubled; and the price of a paid spin. On the
// wheel's object, kept across scene loads with it.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/meta/rewards/RewardSlots.h"

#include <string>

namespace vorrowdun {

class IncentiveAllocationOfWheel : public engine::Component {
public:
    static constexpr int         kPrizes    = 8;
    static constexpr int         kSpinPrice = 200; // Ruby
    static constexpr const char* kNoRuby    = "金币不足无法抽奖";
    static constexpr const char* kSpinOnce  = "200金币抽奖一次!";

    // The first one made.
    static engine::Ref<IncentiveAllocationOfWheel> instance;

    RewardSlots prizes{kPrizes, "wheel prize"}; // looks: scene data; rewards: DailyRewardCallBack

    // What prize `awardId` (1..8) pays, singly or doubled; other ids are ignored.
    void AddTurntableReward(int awardId, engine::Callback action, bool isDouble) {
        prizes.Add(awardId, std::move(action), isDouble);
    }
    // The paid spin: with less than 200 Ruby false and `message` says so; otherwise the 200
    // Ruby are taken at once, `message` is empty and true.
    bool IsStartSpin(std::string& message) const;
    // The paid spin button's label for the Ruby held now.
    [[nodiscard]] static std::string IsStartSpin();
    // Pays prize `awardId` singly or doubled when one is registered, with a debug line.
    void Day(int awardId) const { prizes.Run(awardId, false); }
    void Day_2(int awardId) const { prizes.Run(awardId, true); }
    // Applies the prizes to the wheel's slices again.
    void Refresh();

protected:
    void OnCreate() override;
};

} // namespace vorrowdun
