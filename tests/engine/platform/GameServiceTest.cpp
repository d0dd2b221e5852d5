// The game service: the local one's file of achievements and best scores, and the recorder.
#include "PlatformFixture.h"
#include "engine/storage/DataFolder.h"
#include "support/FaultyFileSystem.h"

#include <limits>

namespace vorrowdun::engine {
namespace {

// Gives the tests one list of answers. Reports are answered in a later frame, so a test runs at
// least one frame before it compares the list.
class GameServiceTest : public PlatformFixture {
protected:
    // Every report gets its own callback, but all of them write to the same list, so the position
    // of an answer tells which report it belongs to.
    ReportDone Note() {
        return [this](bool ok) { answers.push_back(ok); };
    }
    std::vector<bool> answers;
};

TEST_F(GameServiceTest, TheLocalServiceKeepsTheBestProgressAndScoreOfEachIdInItsFile) {
    auto& games = Services().Install<LocalGameService>(GetService<DataFolder>());
    games.ReportProgress("first_altar", 50.0, Note());
    games.ReportProgress("first_altar", 100.0, Note());
    games.ReportProgress("first_altar", 30.0, Note());
    games.ReportScore("forest", 125000, Note());
    games.ReportScore("forest", 90000, Note());
    // Three billion does not fit in a signed 32-bit integer, so this score checks that the wide
    // value survives the file as well.
    games.ReportScore("desert", 3'000'000'000LL, Note());
    EXPECT_TRUE(answers.empty()) << "answers come later";
    Run(1);
    // All six are answered with true, also the progress of 30 after 100 and the score of 90000
    // after 125000: a lower value is accepted but does not replace the best.
    EXPECT_EQ(answers, std::vector<bool>(6, true));

    // A second service on the same folder has only the file to read from, so its values show what
    // was really stored.
    LocalGameService nextRun(GetService<DataFolder>());
    EXPECT_EQ(nextRun.Progress("first_altar"), 100.0);
    EXPECT_EQ(nextRun.BestScore("forest"), 125000);
    EXPECT_EQ(nextRun.BestScore("desert"), 3'000'000'000LL);
    EXPECT_EQ(nextRun.Progress("day_10"), std::nullopt);
    const auto file = ParseJson(data.Get(std::string(LocalGameService::kFileName)));
    ASSERT_TRUE(file);
    EXPECT_EQ((*file)["bestScores"]["forest"], 125000);
}

TEST_F(GameServiceTest, TheLocalServiceRefusesWhatItCannotTakeAndKeepsItsFile) {
    auto& games = Services().Install<LocalGameService>(GetService<DataFolder>());
    games.ReportScore("forest", 1000, Note());
    Run(1);
    const std::string kept = data.Get(std::string(LocalGameService::kFileName));

    games.SetSignedIn(false);
    games.ReportScore("forest", 2000, Note());
    games.SetSignedIn(true);
    games.ReportScore("", 2000, Note());
    games.ReportProgress("day_10", std::numeric_limits<double>::quiet_NaN(), Note());
    // Writes fail only from here on, so the three refusals before it must come from being signed
    // out, the empty id and the NaN.
    testing::FaultyFileSystem::Install().failWrites = true;
    LogCapture log;
    games.ReportScore("forest", 3000, Note());
    Run(1);
    // The first answer belongs to the score of 1000; then come signed out, empty id, NaN and the
    // failed write.
    EXPECT_EQ(answers, (std::vector<bool>{true, false, false, false, false}));
    EXPECT_TRUE(log.Contains("game service: gameservice.json was not written"));
    // A score that could not be written is not kept in memory either, so the service and its file
    // still agree on 1000.
    EXPECT_EQ(games.BestScore("forest"), 1000);
    EXPECT_EQ(data.Get(std::string(LocalGameService::kFileName)), kept);
}

// Each broken file is kept under the next number; none replaces an earlier one.
TEST_F(GameServiceTest, ABrokenFileIsSetAsideAndTheServiceStartsEmpty) {
    // In turn: text cut short, a list where an object belongs, a progress that is text, a score
    // that is not whole, and 100000 nested brackets, a depth that could exhaust the stack of a
    // recursive reader.
    const std::string broken[] = {
        "{\"achievements\":",
        "[1]",
        R"({"achievements":{"a":"x"},"bestScores":{}})",
        R"({"achievements":{},"bestScores":{"forest":1.5}})",
        std::string(100000, '[') + std::string(100000, ']'),
    };
    std::vector<std::string> asides;
    for (const std::string& text : broken) {
        data.Put(std::string(LocalGameService::kFileName), text);
        LogCapture       log;
        LocalGameService games(GetService<DataFolder>());
        EXPECT_EQ(games.BestScore("forest"), std::nullopt) << text.substr(0, 40);
        EXPECT_TRUE(log.Contains("is not a game service file; starting empty")) << text.substr(0, 40);
        // The first file set aside gets the plain name. After it the number is the count of those
        // already there, so the second ends in ".1" and the fifth in ".4".
        asides.push_back(std::string(LocalGameService::kAsideName) +
                         (asides.empty() ? "" : "." + std::to_string(asides.size())));
        EXPECT_TRUE(log.Contains("kept as " + asides.back())) << log.Lines().back();
    }
    // Compared only after all five rounds, so that a later file overwriting an earlier one would
    // show.
    for (std::size_t i = 0; i < asides.size(); ++i) EXPECT_EQ(data.Get(asides[i]), broken[i]);
}

TEST_F(GameServiceTest, TheRecorderSeesEveryReportInOrderAndAnswersAsTold) {
    auto& games  = Services().Install<RecordingGameService>();
    games.accept = false;
    // Reported through Platform rather than the local reference, so the test also covers the way
    // game code reaches the service.
    Services().Games().ReportProgress("key_1", 100.0, Note());
    Services().Games().ReportScore("forest", 125000, Note());
    Run(1);
    EXPECT_EQ(games.Requests(), (std::vector<std::string>{"progress key_1 100", "score forest 125000"}));
    // A refusal too is delivered through the callback, one for each report.
    EXPECT_EQ(answers, (std::vector<bool>{false, false}));
}

} // namespace
} // namespace vorrowdun::engine
