// The host bridge: screen signals and ad requests out, the host's reports and custom rewards
// in, with the host's object there and without it.
#include "engine/core/Core.h"
#include "engine/input/Input.h"
#include "engine/platform/Platform.h"
#include "game/meta/host/ReciveAndroidMsgUtil.h"
#include "game/meta/host/SendMsgAndroidUtil.h"
#include "game/meta/host/ShareAndRate.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace vorrowdun {
namespace {

// A screen that asks the host for rewards and counts what it was paid.
struct Screen : engine::Component {
    // Raised by the callback from Pay, so it shows how many times the bridge ran that callback and
    // not just that it ran.
    int              paid   = 0;
    int              custom = 0;
    engine::Callback Pay(const std::string& operation = "pay") {
        // The callback carries its owner and an operation name beside the lambda. Two calls with
        // the same name on one screen therefore describe the same callback, although each builds
        // its own lambda, and the tests on repeated requests rely on that.
        return engine::Callback(engine::Ref<engine::Object>(this), operation, [this] { ++paid; });
    }
};

// The bridge alone on a fresh engine, with a recording host that has its object or not.
struct Bridge {
    // The body runs after every member is built, so the engine is already up when its services are
    // asked for. The recording host goes in before the sender is first fetched and before a test
    // sends a signal, so no message goes out unrecorded.
    explicit Bridge(bool reachable = true) {
        temp.UseAsDataFolder();
        host = &engine::GetService<engine::Platform>().Install<engine::RecordingHost>(
            SendMsgAndroidUtil::RewardRoute());
        host->reachable = reachable;
        sender          = &SendMsgAndroidUtil::Instance();
        screen          = &engine::CreateObject("Screen").AddComponent<Screen>();
    }
    // One frame is a quarter of a second, so four calls make one second of game time.
    void Frame() { engine.Tick(0.25); }
    // The host calls `entry` on "Util" with `text`; it arrives at the next frame.
    void Call(std::string_view entry, std::string text) {
        host->Answer({"Util", std::string(entry), std::move(text)});
        Frame();
    }

    // Declared before the engine, so it is built first and destroyed last, and is there for lines
    // written while the engine starts and stops.
    engine::LogCapture     log;
    engine::Engine         engine;
    testing::TempFolder    temp;
    // Plain pointers that this struct never deletes. They are null until the constructor body
    // fills them.
    engine::RecordingHost* host   = nullptr;
    SendMsgAndroidUtil*    sender = nullptr;
    Screen*                screen = nullptr;
};

TEST(HostBridge, ASignalAndARequestReachTheHostAndAReportRunsItsCallbackOnce) {
    Bridge b;
    // The flag picks the prefix: false gives "Close" and the name, here "CloseSpinWheel". An ad
    // request puts "Reward" before its type, and that full key is also the one its callback is
    // stored under.
    b.sender->ClickOpenUIBtn("SpinWheel", false);
    b.sender->ClickWatchAdBtn("AddCoin", b.screen->Pay());
    b.sender->ClickWatchAdBtn("", b.screen->Pay()); // no ad type: nothing stored or sent
    EXPECT_EQ(b.host->Requests(), (std::vector<std::string>{"CloseSpinWheel", "RewardAddCoin"}));
    EXPECT_TRUE(b.sender->CheckRegister("RewardAddCoin"));
    // A request with an empty type would have been stored under the bare prefix, so this key shows
    // that it left no entry.
    EXPECT_FALSE(b.sender->CheckRegister("Reward"));
    b.Call("GetAndroidMsg", "RewardAddCoin");
    EXPECT_EQ(b.screen->paid, 1);
    // The first report used up the entry, so the same key now counts as unregistered and is logged
    // as an error instead of paying twice.
    b.Call("GetAndroidMsg", "RewardAddCoin");
    EXPECT_EQ(b.screen->paid, 1) << "a second report finds no entry";
    EXPECT_TRUE(b.log.Contains("[error] 参数异常或未注册Action:RewardAddCoin"));
    // A key the bridge cannot vouch for stays out of the log.
    b.Call("GetAndroidMsg", "Reward AddCoin; <script>");
    // The line must end at the colon. The text has a space and punctuation in it, and unlike the
    // plain key above, none of it may follow.
    EXPECT_TRUE(b.log.Lines().back().ends_with("参数异常或未注册Action:")) << b.log.Lines().back();
}

TEST(HostBridge, ARequestOfOneTypeKeepsOneEntryTheLastOfAnotherOperationWinning) {
    Bridge  b;
    Screen& other = engine::CreateObject("Other").AddComponent<Screen>();
    // This callback is lost when the next request of the same type comes with another owner and
    // operation, so "heat" is never paid.
    b.sender->ClickWatchAdBtn("AddPlayer", b.screen->Pay("heat"));
    b.sender->ClickWatchAdBtn("AddPlayer", other.Pay("water")); // replaces
    b.sender->AddAdListener("RewardCallBuyLevel", b.screen->Pay());
    b.sender->AddAdListener("RewardCallBuyLevel", b.screen->Pay()); // the same: kept
    b.Call("GetAndroidMsg", "RewardAddPlayer");
    b.Call("GetAndroidMsg", "RewardCallBuyLevel");
    // The one payment comes from RewardCallBuyLevel. A 2 would mean that the repeated listener was
    // stored twice, or that the replaced "heat" callback ran as well.
    EXPECT_EQ(b.screen->paid, 1);
    EXPECT_EQ(other.paid, 1);
    b.sender->AddAdListener("RewardGetReward", b.screen->Pay());
    b.sender->RemoveAdListener("RewardGetReward");
    b.sender->RemoveAdListener("RewardNothing"); // absent: nothing changes
    EXPECT_FALSE(b.sender->CheckRegister("RewardGetReward"));
}

TEST(HostBridge, WithoutTheHostsObjectNothingIsSentAndRequestsStillWait) {
    Bridge b(false);
    b.sender->ClickOpenUIBtn("SplashLogo", true);
    b.sender->ClickWatchAdBtn("AddCoin", b.screen->Pay());
    b.sender->NotifyGameOver();
    EXPECT_TRUE(b.host->Requests().empty());
    EXPECT_TRUE(b.sender->CheckRegister("RewardAddCoin"));
    // Twenty frames of 0.25 s give five seconds in which a payment without the host would show up.
    for (int i = 0; i < 20; ++i) b.Frame();
    EXPECT_EQ(b.screen->paid, 0) << "no host ad ever completes";
}

TEST(HostBridge, TheUncalledSendersSendTheirMessages) {
    Bridge b;
    // The expected list keeps the order of the calls. A message with an argument is a fixed prefix
    // and that argument, and a flag chooses between two words, such as PauseGame for true and
    // ContinueGame for false.
    b.sender->NotifyMessage("hello");
    b.sender->NotifyGameWin();
    b.sender->NotifyGameOver();
    b.sender->ClickOpenSettingBtn(true);
    b.sender->ClickOpenSettingBtn(false);
    b.sender->ClickPauseBtn(true);
    b.sender->ClickPauseBtn(false);
    b.sender->ClickSelectBtn("Start");
    b.sender->LoadScene("Lobby");
    EXPECT_EQ(b.host->Requests(), (std::vector<std::string>{"Msghello", "NotifyGameWin", "NotifyGameOver",
                                                            "OpenSetting", "CloseSetting", "PauseGame",
                                                            "ContinueGame", "ClickStart", "LoadLobby"}));
}

TEST(HostBridge, ACustomRewardIsTheWholeNumberAfterTheLastM) {
    // "gem m 42 " has two m's, so only a cut at the last one leaves a number, and the spaces
    // around it are ignored. Without an m the whole text is the number. A missing amount and one
    // below 1 log an error, while text that is no whole number, or one too large for an int, gives
    // nothing and logs nothing.
    const struct {
        const char*        text;
        std::optional<int> amount;
        const char*        line; // the error line, if any
    } rows[] = {
        {"abcm25", 25, nullptr},
        {"123", 123, nullptr},
        {"gem m 42 ", 42, nullptr},
        {"m+7", 7, nullptr},
        {"abcm", std::nullopt, "[error] 未添加数量!"},
        {"", std::nullopt, "[error] 未添加数量!"},
        {"m0", std::nullopt, "[error] 数量异常:0"},
        {"m-3", std::nullopt, "[error] 数量异常:-3"},
        {"mxyz", std::nullopt, nullptr},
        {"m99999999999", std::nullopt, nullptr},
        {"m12abc", std::nullopt, nullptr},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.text);
        // A new capture for each row keeps the error of one row out of the count of the next.
        engine::LogCapture log;
        EXPECT_EQ(ReciveAndroidMsgUtil::CustomAmount(r.text), r.amount);
        if (r.line) {
            EXPECT_TRUE(log.Contains(r.line));
        }
        // Rows without a line must stay silent, so this also fails when a rejected text logs an
        // error that the table does not name.
        EXPECT_EQ(log.Count("[error]"), r.line ? 1 : 0);
    }
}

TEST(HostBridge, ACustomRewardAndTheSpaceKeyReachOnlyAStoredCallback) {
    Bridge b;
    b.Call("CustomReward", "abcm25");
    // The key is pressed and released once with no callback stored, so that the press further down
    // is a new one.
    engine::GetService<engine::InputFeed>().SetKey(engine::KeyCode::Space, true);
    b.Frame();
    engine::GetService<engine::InputFeed>().SetKey(engine::KeyCode::Space, false);
    b.Frame();
    EXPECT_TRUE(b.host->Requests().empty()) << "no callback stored: nothing happens";
    b.sender->AddCustomAdReward(engine::CallbackOf<int>(engine::Ref<engine::Object>(b.screen), "custom",
                                                        [s = b.screen](int n) { s->custom += n; }));
    // The list was empty just before, so this one request comes from storing the callback.
    EXPECT_EQ(b.host->Requests().size(), 1U) << "the host is told where custom rewards go";
    b.Call("CustomReward", "abcm25");
    engine::GetService<engine::InputFeed>().SetKey(engine::KeyCode::Space, true);
    b.Frame();
    // The message adds 25 and the Space key adds the other 100, which makes 125.
    EXPECT_EQ(b.screen->custom, 125);
}

TEST(HostBridge, TheShareButtonOpensTheChooserWithTheStoreLink) {
    Bridge                  b;
    // The recorder is installed before the click, so the request ends up in its list. The title,
    // the text and the link are recorded as one string joined by bars.
    engine::RecordingShare& share  = engine::GetService<engine::Platform>().Install<engine::RecordingShare>();
    ShareAndRate&           button = engine::CreateObject("Share").AddComponent<ShareAndRate>();
    button.ClickShareButton();
    EXPECT_TRUE(share.Requests().empty()) << "at the end of the frame";
    b.Frame();
    EXPECT_EQ(share.Requests(), (std::vector<std::string>{"Share Via | Don't Die! Vorrowdun! | "
                                                          "https://vorrowdun.example/store"}));
}

} // namespace
} // namespace vorrowdun
