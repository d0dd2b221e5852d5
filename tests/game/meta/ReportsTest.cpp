// Game-service reports: achievements are kept until the service takes them and their guards are
// set only then; best times; the mail link and the cloud record.
#include "engine/core/Core.h"
#include "engine/storage/SettingsStore.h"
#include "game/core/run/GameMngr.h"
#include "game/core/run/TimeMngr.h"
#include "game/core/run/VDSystem.h"
#include "game/core/save/SecretPlayerPrefs.h"
#include "game/core/save/StoredSettings.h"
#include "game/meta/rewards/CloudSaveData.h"
#include "game/meta/rewards/Leaderboard.h"
#include "game/meta/rewards/SendEMail.h"
#include "support/RunFixture.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace vorrowdun {
namespace {

using testing::RunFixture;

// Dereferences the instance unchecked, so the tests here start a run before they use it.
Leaderboard& Board() {
    return *Leaderboard::instance;
}

TEST(Reports, AnAchievementMadeWhileSignedOutReachesTheServiceAfterSignIn) {
    RunFixture run;
    run.StartRun(0, 0);
    run.games->signedIn = false;
    run.games->ClearRequests();
    Board().SetAchievement(4); // day 10
    run.Frame();
    EXPECT_TRUE(run.log.Contains("로그인이 안되있음"));
    EXPECT_TRUE(run.games->Requests().empty());
    EXPECT_EQ(Prefs::SurvivalDay(10).Get(), 0) << "not reported: the guard stays open";
    // Achieved is already true while the report is still waiting. It prevents a second report,
    // whereas the SurvivalDay guard tells whether the service has accepted the first.
    EXPECT_TRUE(Leaderboard::Achieved(4)) << "but it is not reported twice";
    EXPECT_EQ(Leaderboard::Waiting(), std::vector<int>{4});

    run.games->signedIn = true;
    run.Frame(); // the sign-in is seen: the report goes
    EXPECT_EQ(run.games->Requests(), std::vector<std::string>{"progress survival_day_10 100"});
    // Sending and answering take a frame each. The guard is set and the list emptied on the
    // answer, not when the report is sent.
    run.Frame(); // the service's answer
    EXPECT_EQ(Prefs::SurvivalDay(10).Get(), 1);
    EXPECT_TRUE(Leaderboard::Waiting().empty());
    EXPECT_TRUE(run.Saw("achievement 4 reported"));
}

TEST(Reports, AnAchievementTheServiceRefusedIsSentAgainAtTheNextLaunch) {
    RunFixture run;
    run.StartRun(4, 0);
    run.games->accept = false;
    Board().SetAchievement(9); // easy mode cleared
    run.Run(1.0);
    EXPECT_TRUE(run.log.Contains("업적달성실패"));
    EXPECT_FALSE(Prefs::ClearEasyMode.Unlocked());
    EXPECT_EQ(Leaderboard::Waiting(), std::vector<int>{9});
    // The waiting list has to be on disk before the restart, because the next launch learns of the
    // refused report from the stored settings.
    engine::GetService<engine::SettingsStore>().Flush();

    run.Restart(); // the next launch, signed in, its service taking reports
    run.StartRun(0, 0);
    run.Run(1.0);
    // The report went out again without another SetAchievement call: the list kept from the last
    // launch was enough, and acceptance stored the guard.
    EXPECT_TRUE(SecretPlayerPrefs::GetString("ClearEasyMode", "0") == "1");
    EXPECT_TRUE(Leaderboard::Waiting().empty());
    EXPECT_TRUE(run.Saw("achievement 9 reported"));
}

TEST(Reports, TheKeptListIsReadWithCare) {
    RunFixture run;
    run.StartRun(0, 0);
    // x and the empty piece are not numbers, 12 and -1 are not known achievements, and the second
    // 3 is a duplicate. That leaves 3 and 8, in their stored order.
    Prefs::AchievementsToReport.Set("3,x,,12,-1,3,8");
    EXPECT_EQ(Leaderboard::Waiting(), (std::vector<int>{3, 8})) << "only known numbers, each once";
}

TEST(Reports, ABestTimeIsReportedInThousandsOfWholeSeconds) {
    RunFixture run;
    run.StartRun(2, 0);
    // The fraction is cut off before the conversion: 125.7 becomes 125 whole seconds and is sent
    // as 125000, not 125700.
    run.Clock().curTime = 125.7f;
    run.games->ClearRequests();
    run.Game().CallSaveGame();
    run.Frame();
    EXPECT_EQ(run.games->Requests(), std::vector<std::string>{"score best_time_level_2 125000"});
    EXPECT_TRUE(run.Saw("best time reported: level 2"));
}

TEST(Reports, TheMailLinkIsPercentEncodedAndOpened) {
    RunFixture run;
    EXPECT_EQ(SendEMail::MailLink(),
              "mailto:support@vorrowdun.example?subject=to%20Brackenfig&body=from%20Vorrowdun");
    // Encoding works on UTF-8 bytes, so é becomes two codes, %C3%A9. A space becomes %20 and not a
    // plus sign, while plain letters stay as they are.
    EXPECT_EQ(SendEMail::PercentEncode("a b&c=d?é"), "a%20b%26c%3Dd%3F%C3%A9");
    run.app->ClearRequests();
    engine::CreateObject("Mail").AddComponent<SendEMail>().WriteMail();
    EXPECT_EQ(run.app->Requests(), std::vector<std::string>{"open " + SendEMail::MailLink()});
}

TEST(Reports, TheCloudRecordCopiesTheProgressAndWritesItBack) {
    RunFixture run;
    SecretPlayerPrefs::SetString("BGLocked2", "1");
    SecretPlayerPrefs::SetString("LevelTime3", "777");
    CloudSaveData record;
    record.UpdateData();
    EXPECT_EQ(record.rubyAmount, "20");
    // Entry 2 comes from the key stored above. Entry 0 is open without it, and the entries for
    // locked levels are filled with 0.
    EXPECT_EQ(record.BGLocked, (std::array<std::string, 4>{"1", "0", "1", "0"}));
    EXPECT_EQ(record.levelTime[3], "777");
    // This changes the record alone. The store gets the new day when UpdatePlayerPrefs writes the
    // record back.
    record.levelDay[1] = "9";
    bool done          = false;
    record.UpdatePlayerPrefs([&done] { done = true; });
    // The callback has run by the time the call returns, so the local flag it captures by
    // reference is still alive.
    EXPECT_TRUE(done);
    EXPECT_EQ(SecretPlayerPrefs::GetString("LevelDay1", ""), "9");
}

} // namespace
} // namespace vorrowdun
