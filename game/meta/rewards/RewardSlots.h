// A numbered row of rewards, as the daily sign-in's days and the spin wheel's prizes are: how
// each one looks (scene data) and what it pays, once singly and once doubled (registered by
// DailyRewardCallBack).
#pragma once

#include "engine/core/Callback.h"

#include <string>
#include <string_view>
#include <vector>

namespace vorrowdun {

class RewardSlots {
public:
    // How reward N shows (scene data).
    struct Look {
        bool        isDouble = true; // the reward first offers its double for a host ad
        std::string icon;            // sprite
        std::string text;
    };

    // `count` rewards numbered 1..count; `what` names one in the debug log ("day", "prize").
    RewardSlots(int count, std::string what);

    [[nodiscard]] int         Count() const { return static_cast<int>(looks.size()); }
    [[nodiscard]] const Look& LookOf(int number) const {
        return looks.at(static_cast<std::size_t>(number - 1));
    }

    // Stores what reward `number` pays singly or doubled, replacing an earlier one; numbers
    // outside 1..Count() are ignored.
    void Add(int number, engine::Callback action, bool isDouble);
    // Pays reward `number` singly or doubled when something is registered for it (nothing
    // otherwise), then writes the debug line naming it.
    void Run(int number, bool isDouble) const;

    std::vector<Look> looks; // reward N at N - 1

private:
    std::vector<engine::Callback> single_, double_;
    std::string                   what_;
};

} // namespace vorrowdun
