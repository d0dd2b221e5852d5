// The host bridge: messages out, calls of the host back in, and the table of waiting rewards.
#include "PlatformFixture.h"
#include "engine/platform/HostRewardTable.h"

namespace vorrowdun::engine {
namespace {

// What a game's receiver does with a reward report: the waiting request runs, any
// other key only writes a line.
struct RewardReceiver : Component {
    // Every key that arrives is noted, whether or not a request waits for it, so the length of
    // this list is the number of reports delivered.
    std::vector<std::string> reports;
    RewardReceiver() {
        // Registered under the entry name of the route; a call naming another entry finds no taker
        // on this object.
        OnMessage(kTestRoute.entry, [this](const MessageArg& arg) {
            const std::string& key = std::get<std::string>(arg);
            reports.push_back(key);
            // Dispatch runs the waiting callback itself. Only NotWaiting is logged here; a request
            // stored without a callback passes silently.
            if (GetService<HostRewardTable>().Dispatch(key) == HostRewardTable::Outcome::NotWaiting)
                Log::Warn("not waiting: " + key);
        });
    }
};

// A screen asking for rewards; counts what it was paid.
struct RewardScreen : Component {
    int  paid = 0;
    void Ask(const std::string& key, const std::string& operation = "pay") {
        // Owner and operation together tell requests for one key apart. With the default
        // operation, asking twice from the same screen is the same request, and the stored one
        // stays.
        GetService<HostRewardTable>().Add(key, Callback(Ref<Object>(this), operation, [this] { ++paid; }));
    }
};

class HostBridgeTest : public PlatformFixture {
protected:
    HostBridgeTest() {
        // A host call finds its receiver by object name, so the object must bear the name given in
        // the route. The engine is a member of the base class and so already exists when this
        // constructor runs.
        GameObject& util = CreateObject(kTestRoute.receiver);
        KeepAcrossLoads(util);
        receiver = &util.AddComponent<RewardReceiver>();
        screen   = &CreateObject("screen").AddComponent<RewardScreen>();
    }
    static HostRewardTable& Table() { return GetService<HostRewardTable>(); }

    // Neither pointer owns anything: the components belong to objects of the engine.
    RewardReceiver* receiver = nullptr;
    RewardScreen*   screen   = nullptr;
};

TEST_F(HostBridgeTest, TheDesktopHostLogsMessagesAndAnswersRewardRequestsByItsPolicy) {
    using Policy = DesktopHost::RewardPolicy;
    struct Row {
        Policy      policy;
        bool        routed; // told how the game's host answers
        int         paid;
        const char* line; // logged once the delay has passed
    };
    // Only a granting host that also has a route can pay. The last row grants as well but was not
    // told where to report, so nothing arrives.
    const Row rows[] = {
        {Policy::Grant, true, 1, nullptr},
        {Policy::Refuse, true, 0, "host: refused RewardAddCoin"},
        {Policy::Never, true, 0, nullptr},
        {Policy::Grant, false, 0, nullptr},
    };
    for (const Row& row : rows) {
        auto& host = Services().Install<DesktopHost>(row.routed ? std::optional(kTestRoute) : std::nullopt,
                                                     row.policy, 0.5);
        screen->paid = 0;
        screen->Ask("RewardAddCoin");
        LogCapture log;
        ASSERT_TRUE(host.Connect("Host", "invoke"));
        host.Send("OpenInGame");
        host.Send("RewardAddCoin");
        EXPECT_TRUE(log.Contains("host: OpenInGame"));
        EXPECT_TRUE(log.Contains("host: RewardAddCoin"));
        // The delay of 0.5 s is four frames of 0.125 s: after three frames, at 0.375 s, nothing
        // may have come, and the fourth brings the answer.
        Run(3);
        EXPECT_EQ(screen->paid, 0) << "not before the delay";
        Run(1);
        EXPECT_EQ(screen->paid, row.paid) << static_cast<int>(row.policy);
        if (row.line) {
            EXPECT_EQ(log.Count(row.line), 1);
        }
        // Another second passes, so that a repeated or late answer would show.
        Run(8);
        EXPECT_EQ(screen->paid, row.paid);
        // Two messages were sent but at most one report may arrive: one for "OpenInGame" would
        // make the list longer than the number of payments.
        EXPECT_EQ(receiver->reports.size(), static_cast<std::size_t>(row.paid))
            << "screen signals are never answered";
        receiver->reports.clear();
        // Where nothing was paid the request is still waiting, so it is taken out before the next
        // row asks again.
        Table().Remove("RewardAddCoin");
    }
}

TEST_F(HostBridgeTest, AHostReportRunsOnlyAWaitingRequestAndOnlyOnce) {
    auto& host = Services().Install<RecordingHost>(kTestRoute);
    screen->Ask("RewardAddPlayer");
    LogCapture log;
    // A report arrives for one key while another is waiting; it must neither pay nor use up the
    // waiting request.
    host.AnswerReward("RewardAddCoin");
    Run(1);
    EXPECT_EQ(screen->paid, 0) << "a key nobody asked for pays nothing";
    EXPECT_TRUE(Table().IsWaiting("RewardAddPlayer"));
    EXPECT_EQ(Table().Count(), 1u);
    EXPECT_TRUE(log.Contains("not waiting: RewardAddCoin"));

    host.AnswerReward("RewardAddPlayer");
    // Both reports are under way before the frame runs. The first takes the request out of the
    // table, so the second finds nothing to run.
    host.AnswerReward("RewardAddPlayer");
    Run(1);
    EXPECT_EQ(screen->paid, 1) << "a second report of one key finds nothing";
    EXPECT_FALSE(Table().IsWaiting("RewardAddPlayer"));
}

TEST_F(HostBridgeTest, TheTableKeepsAnEqualRequestReplacesAnotherAndForgetsOnesWhoseOwnerIsGone) {
    auto& other = CreateObject("other").AddComponent<RewardScreen>();
    // the same owner and operation again: the stored one stays
    screen->Ask("RewardAddPlayer", "hp");
    // Were this callback to replace the stored one, the dispatch would pay 100 and not 1.
    Table().Add("RewardAddPlayer", Callback(Ref<Object>(screen), "hp", [this] { screen->paid += 100; }));
    EXPECT_EQ(Table().Dispatch("RewardAddPlayer"), HostRewardTable::Outcome::Ran);
    EXPECT_EQ(screen->paid, 1);

    // the last of two different gauge buttons wins
    screen->Ask("RewardAddPlayer", "hp");
    other.Ask("RewardAddPlayer", "water");
    EXPECT_EQ(Table().Dispatch("RewardAddPlayer"), HostRewardTable::Outcome::Ran);
    // Still 1 from the dispatch before: the request for "hp" was replaced by the one for "water"
    // and never ran.
    EXPECT_EQ(screen->paid, 1);
    EXPECT_EQ(other.paid, 1);

    // a request whose screen was destroyed stops waiting
    other.Ask("RewardGetReward");
    Destroy(other.gameObject());
    // The frame lets the destruction take effect before the table is asked.
    Run(1);
    EXPECT_FALSE(Table().IsWaiting("RewardGetReward"));
    EXPECT_EQ(Table().Dispatch("RewardGetReward"), HostRewardTable::Outcome::NotWaiting);

    // one stored without a callback stays
    Table().Add("RewardAddCoin", Callback());
    // Unlike a request that ran, this one is not taken out by the dispatch.
    EXPECT_EQ(Table().Dispatch("RewardAddCoin"), HostRewardTable::Outcome::NoCallback);
    EXPECT_TRUE(Table().IsWaiting("RewardAddCoin"));

    // a callback asking for the same reward again keeps its new request
    Table().Add("RewardWatchAdOfSpinWheel", Callback(Ref<Object>(screen), "spin", [this] {
                    ++screen->paid;
                    screen->Ask("RewardWatchAdOfSpinWheel");
                }));
    EXPECT_EQ(Table().Dispatch("RewardWatchAdOfSpinWheel"), HostRewardTable::Outcome::Ran);
    // This holds only if the table takes the old request out before it runs the callback; removing
    // it afterwards would delete the new one as well.
    EXPECT_TRUE(Table().IsWaiting("RewardWatchAdOfSpinWheel"));
}

TEST_F(HostBridgeTest, CallsThatAreMalformedOrReachNoReceiverAreLoggedAndChangeNothing) {
    struct Row {
        HostMessage message;
        const char* line;
    };
    const std::string util(kTestRoute.receiver), entry(kTestRoute.entry);
    // The first two calls are well formed but find no object or no entry. Then come names of the
    // wrong shape: a leading slash, a child path, an empty entry and one with a space. The last
    // text ends in the byte FF, which never occurs in UTF-8.
    const Row         rows[] = {
                {{"Nobody", entry, "RewardAddCoin"}, "there is no active object 'Nobody'"},
                {{util, "CallMovingEatItem", "RewardAddCoin"}, "nothing there takes 'CallMovingEatItem'"},
                {{"/" + util, entry, "RewardAddCoin"}, "malformed receiver or entry"},
                {{util + "/Child", entry, "RewardAddCoin"}, "malformed receiver or entry"},
                {{util, "", "RewardAddCoin"}, "malformed receiver or entry"},
                {{util, "On Reward", "RewardAddCoin"}, "malformed receiver or entry"},
                {{util, entry, "RewardAddCoin\xFF"}, "HostReceiver.OnReward was ignored: its text is not UTF-8"},
    };
    auto& host = Services().Install<RecordingHost>(kTestRoute);
    // A request waits through all the rows, so a bad call that got through would be seen as a
    // payment.
    screen->Ask("RewardAddCoin");
    for (const Row& row : rows) {
        LogCapture log;
        host.Answer(row.message);
        Run(1);
        // Counted after the frame has run, so a call logged twice, at once and again on delivery,
        // would fail.
        EXPECT_EQ(log.Count(row.line), 1) << row.line;
        EXPECT_TRUE(receiver->reports.empty());
        EXPECT_EQ(screen->paid, 0);
    }
    EXPECT_TRUE(Table().IsWaiting("RewardAddCoin"));
    host.AnswerReward("RewardAddCoin");
    Run(1);
    EXPECT_EQ(screen->paid, 1) << "a sound call still gets through";
}

TEST_F(HostBridgeTest, TheRecordingHostSeesEveryMessageInOrderAndCanHaveNoHostObject) {
    // No route is given here: recording messages does not need one, as no reward is answered.
    auto& host = Services().Install<RecordingHost>();
    for (const char* m : {"OpenSplashLogo", "RewardAddCoin", "OpenOnPauseWindow", "CloseOnPauseWindow"})
        Services().Host().Send(m);
    EXPECT_EQ(host.Requests(), (std::vector<std::string>{"OpenSplashLogo", "RewardAddCoin",
                                                         "OpenOnPauseWindow", "CloseOnPauseWindow"}));
    EXPECT_TRUE(host.Connect("Host", "invoke"));
    host.reachable = false;
    // The recorder can be told to act as if the host object were absent, and Connect then reports
    // failure.
    EXPECT_FALSE(Services().Host().Connect("Host", "invoke"));
}

} // namespace
} // namespace vorrowdun::engine
