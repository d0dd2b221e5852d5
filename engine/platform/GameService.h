// The platform game service: the local player's sign-in state, achievement progress and
// leaderboard scores. The game only reports; whether the service took a report is answered at the
// platform queue's point of a later frame.
#pragma once

#include "engine/platform/RequestLog.h"
#include "engine/storage/JsonRecord.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace vorrowdun::engine {

class DataFolder;

// Hears whether a report was taken.
using ReportDone = std::function<void(bool ok)>;

class GameService {
public:
    virtual ~GameService() = default;

    [[nodiscard]] virtual bool SignedIn() const = 0;
    // `percent` of the achievement reached, 0 to 100.
    virtual void ReportProgress(std::string achievementId, double percent, ReportDone done)  = 0;
    virtual void ReportScore(std::string leaderboardId, std::int64_t score, ReportDone done) = 0;

protected:
    // Runs `done` with `ok` at the queue point of a later frame.
    static void Answer(ReportDone done, bool ok, std::string what);
};

// The desktop stand-in: keeps the best progress of every achievement and the best (highest) score
// of every leaderboard in a JSON file in the data folder, replaced whole at every change. A report
// is taken when the player is signed in, its id is not empty, its value is a number, and what
// changed reached the disk.
class LocalGameService : public GameService {
public:
    static constexpr std::string_view kFileName = "gameservice.json";
    // A file that is not a game-service file is kept as this, numbered beyond the first.
    static constexpr std::string_view kAsideName  = "gameservice.json.bad";
    static constexpr int              kAsidesKept = 20;

    explicit LocalGameService(DataFolder& folder, bool signedIn = true);

    [[nodiscard]] bool SignedIn() const override { return signedIn_; }
    void               SetSignedIn(bool signedIn) { signedIn_ = signedIn; }
    void               ReportProgress(std::string achievementId, double percent, ReportDone done) override;
    void               ReportScore(std::string leaderboardId, std::int64_t score, ReportDone done) override;

    [[nodiscard]] std::optional<double>       Progress(std::string_view achievementId);
    [[nodiscard]] std::optional<std::int64_t> BestScore(std::string_view leaderboardId);

private:
    void               EnsureLoaded();
    [[nodiscard]] bool Store(const char* section, const std::string& id, const ParsedJson& value);

    DataFolder& folder_;
    bool        signedIn_;
    bool        loaded_ = false;
    ParsedJson  data_;
};

// For tests: records every report ("progress <id> <percent>", "score <id> <score>") and answers
// each with `accept`.
class RecordingGameService : public GameService, public RequestLog {
public:
    bool signedIn = true;
    bool accept   = true;

    [[nodiscard]] bool SignedIn() const override { return signedIn; }
    void               ReportProgress(std::string achievementId, double percent, ReportDone done) override;
    void               ReportScore(std::string leaderboardId, std::int64_t score, ReportDone done) override;
};

} // namespace vorrowdun::engine
