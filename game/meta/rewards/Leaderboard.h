// Reports achievements and best survival times to the platform game service, while the service
// says the local player is signed in. The service's identifiers come from the configuration
// ("achievementId0".."9", "leaderboardId0".."4").
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <array>
#include <string>

namespace vorrowdun {

class Leaderboard : public engine::Component {
public:
    static engine::Ref<Leaderboard> instance;

    std::array<std::string, 10> achieveList;     // by achievement number
    std::array<std::string, 5>  leaderboardList; // by level

    // Achievement `index` reached in full.
    void SetAchievement(int index);
    // `score` to the leaderboard of level `index`.
    void SetLeaderboard(int index, int score);

protected:
    void OnCreate() override;
};

} // namespace vorrowdun
