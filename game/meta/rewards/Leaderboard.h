// Reports achievements and best survival times to the platform game service, while the service
// says the local player is signed in. The service's identifiers come from the configuration
// ("achievementId0".."9", "leaderboardId0".."4").
//
// An achievement is never lost: one that could not be reported (nobody signed in, or the
// service did not take it) is kept in the settings and sent again at the next sign-in, and its
// guard ("FirstAltar", "SurvivalDay" + day, "ClearEasyMode") is set only once the service took it.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <array>
#include <string>
#include <vector>

namespace vorrowdun {

class Leaderboard : public engine::Component {
public:
    static constexpr int kAchievementCount = 10;

    // The first made while none lives; a later one stays unregistered.
    static engine::Ref<Leaderboard> instance;

    std::array<std::string, kAchievementCount> achieveList;     // by achievement number
    std::array<std::string, 5>                 leaderboardList; // by level

    // Achievement `index` reached in full.
    void SetAchievement(int index);
    // `score` to the leaderboard of level `index`.
    void SetLeaderboard(int index, int score);

    // The achievement was taken by the service (its guard is set) or waits to be sent: whoever
    // reports it once does not report it again.
    [[nodiscard]] static bool Achieved(int index);
    // The achievements waiting to be sent, in the order they were made.
    [[nodiscard]] static std::vector<int> Waiting();

protected:
    void OnCreate() override;
    void OnFrame() override;

private:
    void Report(int index);

    bool signedIn_ = false; // as last seen
};

} // namespace vorrowdun
