/*
 * Keeps achievement progress and best scores in a JSON file and answers reports through the
 * platform queue. The local service reads the file into data_ on first use. A report is compared
 * with the value held there, and an improvement goes through Store, which writes the whole file
 * before it updates data_. The recording service stores no values; it notes the report and answers
 * with its preset result.
 */
#include "engine/platform/GameService.h"

#include "engine/core/Log.h"
#include "engine/platform/PlatformQueue.h"
#include "engine/storage/DataFolder.h"

#include <algorithm>
#include <cmath>

namespace vorrowdun::engine {

namespace {

constexpr const char* kAchievements = "achievements";
constexpr const char* kBestScores   = "bestScores";

// True when `file` has both sections, achievements holding numbers and best scores whole numbers.
bool IsGameServiceFile(const ParsedJson& file) {
    if (!file.is_object()) return false;
    const auto achievements = file.find(kAchievements);
    const auto scores       = file.find(kBestScores);
    if (achievements == file.end() || !achievements->is_object()) return false;
    if (scores == file.end() || !scores->is_object()) return false;
    for (const auto& [id, value] : achievements->items())
        if (!value.is_number()) return false;
    // Scores are read back as std::int64_t, so a single 12.5 here makes the whole file unfit.
    // Progress is read as a double and may be either kind of number.
    for (const auto& [id, value] : scores->items())
        if (!value.is_number_integer()) return false;
    return true;
}

std::string PercentText(double percent) {
    // Rounds down, so 99.7 reads "99%" and an achievement does not show as complete before it is.
    return std::to_string(static_cast<int>(std::floor(percent))) + "%";
}

} // namespace

void GameService::Answer(ReportDone done, bool ok, std::string what) {
    // A caller may pass no callback; invoking an empty std::function from the queue would throw
    // std::bad_function_call.
    if (!done) return;
    PostToPlatformQueue(0.0, std::move(what), [done = std::move(done), ok] { done(ok); });
}

// ---------------------------------------------------------------- local

LocalGameService::LocalGameService(DataFolder& folder, bool signedIn)
    : folder_(folder), signedIn_(signedIn) {}

void LocalGameService::EnsureLoaded() {
    if (loaded_) return;
    // Set before the read, so a file that could not be used is not tried again on later calls.
    loaded_ = true;
    // Both sections exist from here on, whatever the file turns out to be. Progress, BestScore and
    // Store index data_ by these names and rely on it.
    data_   = ParsedJson{{kAchievements, ParsedJson::object()}, {kBestScores, ParsedJson::object()}};
    if (!folder_.Exists(kFileName)) return;
    std::string               error;
    const auto                text = folder_.ReadText(kFileName, &error);
    // `json` is empty both when the file could not be read and when its text does not parse;
    // `text` tells the two apart for the log message below.
    std::optional<ParsedJson> json = text ? ParseJson(*text) : std::nullopt;
    if (json && IsGameServiceFile(*json)) {
        data_ = *std::move(json);
        return;
    }
    // Moved aside rather than written over, so a damaged file can still be looked at.
    const std::string why = text ? "is not a game service file" : "cannot be read (" + error + ")";
    const Aside moved = folder_.KeepAside(kFileName, kAsideName, kAsidesKept, WhenAsidesFull::ReplaceOldest);
    Log::Error("game service: " + std::string(kFileName) + " " + why + "; starting empty" +
               (moved ? ", the file is kept as " + moved.name : "") +
               (moved.replaced.empty() ? "" : ", in place of the oldest kept file " + moved.replaced));
}

bool LocalGameService::Store(const char* section, const std::string& id, const ParsedJson& value) {
    // The change is made on a copy, so a failed write leaves data_ as it was. The same report sent
    // again then still counts as an improvement and is written again, instead of passing as
    // already stored.
    ParsedJson changed     = data_;
    changed[section][id]   = value;
    const FileResult wrote = folder_.WriteText(kFileName, DumpJson(changed, 2));
    if (!wrote) {
        Log::Error("game service: " + std::string(kFileName) + " was not written (" + wrote.error + ")");
        return false;
    }
    data_ = std::move(changed);
    return true;
}

void LocalGameService::ReportProgress(std::string achievementId, double percent, ReportDone done) {
    // NaN must be stopped here: std::clamp would let it through, and it compares false with any
    // stored progress, so it would go on to Store.
    bool ok = signedIn_ && !achievementId.empty() && std::isfinite(percent);
    if (ok) {
        percent                         = std::clamp(percent, 0.0, 100.0);
        const std::optional<double> had = Progress(achievementId);
        // Progress never goes down. With 40 stored, a report of 30 or 40 is taken without a write,
        // 55 is written, and 120 was clamped to 100 above. The result is false only when a needed
        // write fails.
        ok = (had && *had >= percent) || Store(kAchievements, achievementId, percent);
        Log::Info("game service: achievement " + achievementId + " at " + PercentText(percent));
    }
    Answer(std::move(done), ok, "game service progress");
}

void LocalGameService::ReportScore(std::string leaderboardId, std::int64_t score, ReportDone done) {
    bool ok = signedIn_ && !leaderboardId.empty();
    if (ok) {
        const std::optional<std::int64_t> best = BestScore(leaderboardId);
        // A score equal to or below the best is taken without touching the disk. The first score
        // of a leaderboard is stored whatever its value, even a negative one.
        ok = (best && *best >= score) || Store(kBestScores, leaderboardId, score);
        Log::Info("game service: score " + std::to_string(score) + " on " + leaderboardId);
    }
    Answer(std::move(done), ok, "game service score");
}

// Not const, because the first lookup may read the file and move an unusable one aside. An id that
// was never stored gives nullopt, which is different from a stored 0.
std::optional<double> LocalGameService::Progress(std::string_view achievementId) {
    EnsureLoaded();
    const ParsedJson& section = data_[kAchievements];
    const auto        it      = section.find(achievementId);
    if (it == section.end()) return std::nullopt;
    return it->get<double>();
}

std::optional<std::int64_t> LocalGameService::BestScore(std::string_view leaderboardId) {
    EnsureLoaded();
    const ParsedJson& section = data_[kBestScores];
    const auto        it      = section.find(leaderboardId);
    if (it == section.end()) return std::nullopt;
    return it->get<std::int64_t>();
}

// ---------------------------------------------------------------- recorder

void RecordingGameService::ReportProgress(std::string achievementId, double percent, ReportDone done) {
    Record("progress " + achievementId + " " + std::to_string(static_cast<int>(std::floor(percent))));
    Answer(std::move(done), accept, "game service progress");
}

void RecordingGameService::ReportScore(std::string leaderboardId, std::int64_t score, ReportDone done) {
    Record("score " + leaderboardId + " " + std::to_string(score));
    Answer(std::move(done), accept, "game service score");
}

} // namespace vorrowdun::engine
