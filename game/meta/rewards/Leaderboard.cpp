/*
 * Passes achievements and scores to the platform's game service. An achievement first enters a
 * stored waiting list and is then reported if the player is signed in; once the service accepts
 * it, its guard is set and it leaves the list. OnFrame reports the list again when the player
 * becomes signed in, which makes up for failed reports and signed-out play. Scores take no part in
 * the list.
 */
#include "game/meta/rewards/Leaderboard.h"

#include "engine/core/Engine.h"
#include "engine/core/Guard.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/storage/Config.h"
#include "game/core/run/RunEvents.h"
#include "game/core/save/StoredSettings.h"

#include <algorithm>
#include <charconv>
#include <optional>

namespace vorrowdun {

engine::Ref<Leaderboard> Leaderboard::instance;

namespace {

constexpr const char* kNotSignedIn = "로그인이 안되있음";

template <std::size_t N> void ReadIds(std::array<std::string, N>& ids, const std::string& prefix) {
    const engine::Config& config = engine::GetService<engine::Config>();
    // A missing setting gives an empty id, so the other ids keep their own index.
    for (std::size_t i = 0; i < N; ++i) ids[i] = config.GetString(prefix + std::to_string(i)).value_or("");
}

engine::GameService& Games() {
    return engine::GetService<engine::Platform>().Games();
}

// The guard an achievement sets once it is taken; achievements 1..3 have none (they are
// reported at every use of a level key).
// clang-format off
struct Guard {
    int                 achievement;
    std::optional<int>  survivalDay;   // plain "SurvivalDay" + day
    bool                firstAltar;    // plain "FirstAltar"
    bool                clearEasyMode; // encrypted "ClearEasyMode"
};
constexpr Guard kGuards[] = {
//   achievement  survivalDay  firstAltar  clearEasyMode
    {0,           {},          true,       false},
    {4,           10,          false,      false},
    {5,           20,          false,      false},
    {6,           30,          false,      false},
    {7,           50,          false,      false},
    {8,           100,         false,      false},
    {9,           {},          false,      true},
};
// clang-format on

const Guard* GuardOf(int achievement) {
    for (const Guard& g : kGuards)
        if (g.achievement == achievement) return &g;
    return nullptr;
}

bool GuardSet(int achievement) {
    const Guard* g = GuardOf(achievement);
    // Achievements without a guard read as not taken, so Achieved sees them only while they wait.
    if (!g) return false;
    if (g->survivalDay) return Prefs::SurvivalDay(*g->survivalDay).Get() != 0;
    if (g->firstAltar) return Prefs::FirstAltar.Get() != 0;
    // A row with neither of the first two conditions falls through to here, so a new kind of guard
    // needs its own branch both here and in SetGuard.
    return Prefs::ClearEasyMode.Unlocked();
}

void SetGuard(int achievement) {
    const Guard* g = GuardOf(achievement);
    if (!g) return;
    if (g->survivalDay) {
        Prefs::SurvivalDay(*g->survivalDay).Set(1);
    } else if (g->firstAltar) {
        Prefs::FirstAltar.Set(1);
    } else {
        Prefs::ClearEasyMode.Set("1");
    }
}

void StoreWaiting(const std::vector<int>& waiting) {
    std::string text;
    // Numbers 4 and 7 become 4,7, the form Waiting reads back.
    for (int n : waiting) text += (text.empty() ? "" : ",") + std::to_string(n);
    if (text.empty()) {
        Prefs::AchievementsToReport.Delete();
    } else {
        Prefs::AchievementsToReport.Set(text);
    }
}

void Keep(int achievement) {
    std::vector<int> waiting = Leaderboard::Waiting();
    // One entry per number, so an achievement made repeatedly while signed out is reported once at
    // sign-in.
    if (std::find(waiting.begin(), waiting.end(), achievement) != waiting.end()) return;
    waiting.push_back(achievement);
    StoreWaiting(waiting);
}

void Taken(int achievement) {
    // The guard goes in before the entry comes out, so Achieved stays true for a guarded
    // achievement throughout.
    SetGuard(achievement);
    std::vector<int> waiting = Leaderboard::Waiting();
    std::erase(waiting, achievement);
    StoreWaiting(waiting);
    RunEvents::Report("achievement " + std::to_string(achievement) + " reported");
}

} // namespace

std::vector<int> Leaderboard::Waiting() {
    // The list is in the settings file, which may have been edited: only numbers 0..9 count.
    std::vector<int>  waiting;
    const std::string text = Prefs::AchievementsToReport.Get();
    std::size_t       from = 0;
    while (from <= text.size()) {
        const std::size_t comma = std::min(text.find(',', from), text.size());
        int               n     = -1;
        const auto        r     = std::from_chars(text.data() + from, text.data() + comma, n);
        // The field must be a number to its last character. From 4,x,12,4 the result is 4 alone: x
        // does not parse, 12 is out of range and the second 4 is a duplicate.
        if (r.ec == std::errc() && r.ptr == text.data() + comma && n >= 0 && n < kAchievementCount &&
            std::find(waiting.begin(), waiting.end(), n) == waiting.end())
            waiting.push_back(n);
        from = comma + 1;
    }
    return waiting;
}

bool Leaderboard::Achieved(int index) {
    const std::vector<int> waiting = Waiting();
    return GuardSet(index) || std::find(waiting.begin(), waiting.end(), index) != waiting.end();
}

void Leaderboard::OnCreate() {
    if (!instance) instance = this;
    ReadIds(achieveList, "achievementId");
    ReadIds(leaderboardList, "leaderboardId");
}

void Leaderboard::OnFrame() {
    // A player who signs in gets what was made meanwhile (and in earlier launches).
    const bool signedIn = Games().SignedIn();
    // Runs only on the change to signed in, and only on the registered instance, so a copy does
    // not report the list again.
    if (signedIn && !signedIn_ && instance == this)
        for (int n : Waiting()) Report(n);
    signedIn_ = signedIn;
}

void Leaderboard::SetAchievement(int index) {
    (void)engine::At(achieveList, index, "achievement"); // a number the game does not know stops here
    // Stored before the sign-in test and the report, so the achievement is kept if either fails.
    Keep(index);
    if (!Games().SignedIn()) {
        engine::Log::Info(kNotSignedIn);
        return;
    }
    Report(index);
}

void Leaderboard::Report(int index) {
    Games().ReportProgress(engine::At(achieveList, index, "achievement"), 100.0, [index](bool ok) {
        engine::Log::Info(ok ? "업적달성" : "업적달성실패");
        // On failure the entry stays in the list for the next sign-in. The callback holds only the
        // number, so a late answer does not need this component.
        if (ok) Taken(index);
    });
}

void Leaderboard::SetLeaderboard(int index, int score) {
    const std::string& id = engine::At(leaderboardList, index, "leaderboard");
    // Unlike an achievement, a score is not stored here: when signed out, the call only logs.
    if (!Games().SignedIn()) {
        engine::Log::Info(kNotSignedIn);
        return;
    }
    Games().ReportScore(id, score, [index](bool ok) {
        engine::Log::Info(ok ? "점수갱신" : "점수갱신실패");
        if (ok) RunEvents::Report("best time reported: level " + std::to_string(index));
    });
}

} // namespace vorrowdun
