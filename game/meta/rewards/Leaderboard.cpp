#include "game/meta/rewards/Leaderboard.h"

#include "engine/core/Engine.h"
#include "engine/core/Guard.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/storage/Config.h"

namespace vorrowdun {

engine::Ref<Leaderboard> Leaderboard::instance;

namespace {

constexpr const char* kNotSignedIn = "로그인이 안되있음";

template <std::size_t N> void ReadIds(std::array<std::string, N>& ids, const std::string& prefix) {
    const engine::Config& config = engine::GetService<engine::Config>();
    for (std::size_t i = 0; i < N; ++i) ids[i] = config.GetString(prefix + std::to_string(i)).value_or("");
}

} // namespace

void Leaderboard::OnCreate() {
    if (!instance) instance = this;
    ReadIds(achieveList, "achievementId");
    ReadIds(leaderboardList, "leaderboardId");
}

void Leaderboard::SetAchievement(int index) {
    engine::GameService& games = engine::GetService<engine::Platform>().Games();
    if (!games.SignedIn()) {
        engine::Log::Info(kNotSignedIn);
        return;
    }
    games.ReportProgress(engine::At(achieveList, index, "achievement"), 100.0,
                         [](bool ok) { engine::Log::Info(ok ? "업적달성" : "업적달성실패"); });
}

void Leaderboard::SetLeaderboard(int index, int score) {
    engine::GameService& games = engine::GetService<engine::Platform>().Games();
    if (!games.SignedIn()) {
        engine::Log::Info(kNotSignedIn);
        return;
    }
    games.ReportScore(engine::At(leaderboardList, index, "leaderboard"), score,
                      [](bool ok) { engine::Log::Info(ok ? "점수갱신" : "점수갱신실패"); });
}

} // namespace vorrowdun
