// The platform as a whole: every service answers later at the queue's point, and the desktop
// stand-ins take their settings from the configuration.
#include "PlatformFixture.h"
#include "engine/platform/HostRewardTable.h"
#include "engine/storage/Config.h"

#include <optional>
#include <ostream>

namespace vorrowdun::engine {
namespace {

// When an answer arrived: the frame, and whether it came at the platform queue's point of it.
struct Moment {
    std::uint64_t frame                           = 0;
    bool          atQueue                         = false;
    // The whole list of moments is compared with EXPECT_EQ below, so equality has to cover both
    // the frame and the place in it.
    bool          operator==(const Moment&) const = default;
};

// Lets a failed comparison print its moments in words instead of raw bytes.
std::ostream& operator<<(std::ostream& out, const Moment& m) {
    return out << "frame " << m.frame << (m.atQueue ? " at the queue" : " elsewhere");
}

// Notes when a call of the host reaches its receiver.
struct HostProbe : Component {
    // Must be set before a call of the host arrives: calling an empty std::function throws.
    std::function<void()> heard;
    HostProbe() {
        // Subscribes on construction, so the probe is listening as soon as AddComponent returns
        // and `heard` can be filled in just after.
        OnMessage(kTestRoute.entry, [this] { heard(); });
    }
};

struct PauseProbe : Component {
    std::function<void()> heard;
    void                  OnApplicationPause(bool) override { heard(); }
};

struct Answering {
    const char* service;
    int         frames; // after the frame of the request
    // Makes one request; `answered` is to run when its answer arrives.
    std::function<void(Platform&, std::function<void()> answered)> ask;
};

// The host reaches its receiver by name, so the object is created under the name in kTestRoute,
// and before the host is asked to send.
void OnUtil(std::function<void()> answered) {
    GameObject& util                     = CreateObject(kTestRoute.receiver);
    util.AddComponent<HostProbe>().heard = std::move(answered);
}

// clang-format off
const Answering kAnswering[] = {
    {"desktop host, reward", 2, [](Platform& p, auto answered) {
         // The delay of 0.25 s is two frames of 0.125 s, hence the 2 in this row.
         OnUtil(std::move(answered));
         p.Install<DesktopHost>(kTestRoute, DesktopHost::RewardPolicy::Grant, 0.25).Send("RewardAddCoin"); }},
    {"recording host", 1, [](Platform& p, auto answered) {
         OnUtil(std::move(answered));
         p.Install<RecordingHost>(kTestRoute).AnswerReward("RewardAddCoin"); }},
    {"simulated ads", 2, [](Platform& p, auto answered) {
         auto& ads = p.Install<SimulatedAdNetwork>(true, 0.25);
         // `answered` is captured by value because the answer comes after this lambda has
         // returned.
         ads.Listen(AdListener(Ref<Object>(&CreateObject("ads")), "ads", [answered](const AdEvent&) { answered(); }));
         ads.Configure("app", {"zone"}); }},
    {"recording ads", 1, [](Platform& p, auto answered) {
         auto& ads = p.Install<RecordingAdNetwork>();
         ads.Listen(AdListener(Ref<Object>(&CreateObject("ads")), "ads", [answered](const AdEvent&) { answered(); }));
         ads.Answer({}); }},
    {"local game service", 1, [](Platform& p, auto answered) {
         p.Games().ReportScore("forest", 125000, [answered](bool) { answered(); }); }},
    {"recording game service", 1, [](Platform& p, auto answered) {
         p.Install<RecordingGameService>().ReportProgress("first_altar", 100.0, [answered](bool) { answered(); }); }},
    {"application pause", 1, [](Platform&, auto answered) {
         CreateObject("paused").AddComponent<PauseProbe>().heard = std::move(answered);
         PostApplicationPause(true); }},
};
// clang-format on

TEST(PlatformServices, EveryServiceAnswersOnALaterFrameAtTheQueuesPointWhateverTheTimeScale) {
    // 0.125 and 0.25 are exact in binary, so a delay of 0.25 s ends on the second frame with no
    // rounding to push it to a third.
    constexpr double kFrame = 0.125;
    for (const Answering& row : kAnswering) {
        // Scale 0 would hold back forever an answer timed in scaled time, and scale 4 would bring
        // the 0.25 s answers a frame early, since one frame then counts as 0.5 s.
        for (const float scale : {1.0f, 0.0f, 4.0f}) {
            Engine              e;
            testing::TempFolder data;
            data.UseAsDataFolder();
            bool atQueue = false;
            // The flag is up only from the platform queue's step until UI dispatch, so an answer
            // from another step of the frame is recorded as elsewhere.
            e.AddStepHandler(FrameStep::PlatformQueue, [&] { atQueue = true; });
            e.AddStepHandler(FrameStep::UiDispatch, [&] { atQueue = false; });
            e.SetTimeScale(scale);
            std::vector<Moment> answers;
            auto&               asker = CreateObject("asker").AddComponent<AskOnFrame>();
            asker.what                = [&] {
                row.ask(GetService<Platform>(), [&] { answers.push_back({e.Frame(), atQueue}); });
                // Checked straight after the request returns, while still in the asking frame: a
                // callback run inside `ask` would already have left a moment here.
                EXPECT_TRUE(answers.empty()) << row.service << ": never inside the request";
            };
            // Eight frames reach well past the latest expected answer, on frame 3, so a second
            // answer to the same request would be seen too.
            for (int i = 0; i < 8; ++i) e.Tick(kFrame);
            // The request is made on frame 1, so a row with 2 frames expects its answer on frame
            // 3. Comparing whole lists also catches a missing or repeated answer.
            const std::vector<Moment> once = {{1u + static_cast<std::uint64_t>(row.frames), true}};
            EXPECT_EQ(answers, once) << row.service << " at time scale " << scale;
        }
    }
}

using PlatformTest = PlatformFixture;

TEST_F(PlatformTest, TheDesktopStandInsTakeTheirSettingsFromTheConfiguration) {
    // The policy and the sign-in differ from what the next test finds without this file, so a
    // setting that was ignored would show.
    data.Put(std::string(Config::kFileName), R"({"desktopHostRewards":"never","desktopHostRewardDelayMs":0,
        "simulatedAdsFill":false,"simulatedAdDelayMs":0,"localPlayerSignedIn":false})");
    Services().InstallDesktop(GetService<Config>(), kTestRoute);
    // The cast to a reference throws if another kind of host is installed, so this line checks the
    // type as well as the policy.
    EXPECT_EQ(dynamic_cast<DesktopHost&>(Services().Host()).Policy(), DesktopHost::RewardPolicy::Never);
    EXPECT_FALSE(Services().Games().SignedIn());
    std::vector<AdEvent::Kind> heard;
    // Listening comes before Configure so that the Configured event has somewhere to go.
    Services().Ads().Listen(AdListener(Ref<Object>(&CreateObject("ads")), "ads",
                                       [&](const AdEvent& e) { heard.push_back(e.kind); }));
    Services().Ads().Configure("app", {"zone"});
    // Requested before a frame has run, so with no delay both answers are due together and must
    // keep the order of the calls.
    Services().Ads().Request("zone");
    Run(1);
    EXPECT_EQ(heard, (std::vector{AdEvent::Kind::Configured, AdEvent::Kind::RequestFailed}));
}

TEST_F(PlatformTest, TheShippedConfigurationGrantsFillsAndSignsInAndABadPolicyGrants) {
    Services().InstallDesktop(GetService<Config>(), kTestRoute);
    EXPECT_EQ(dynamic_cast<DesktopHost&>(Services().Host()).Policy(), DesktopHost::RewardPolicy::Grant);
    EXPECT_TRUE(Services().Games().SignedIn());

    data.Put("bad.json", R"({"desktopHostRewards":"sometimes"})");
    // Loads the bad value into the same Config, which the second InstallDesktop then reads.
    GetService<Config>().Load(data.Path() / "bad.json", std::nullopt);
    LogCapture log;
    Services().InstallDesktop(GetService<Config>(), kTestRoute);
    // Grant was also the policy before, so the logged message is what shows that the bad value was
    // read and replaced by the default.
    EXPECT_EQ(dynamic_cast<DesktopHost&>(Services().Host()).Policy(), DesktopHost::RewardPolicy::Grant);
    EXPECT_TRUE(log.Contains("desktopHostRewards is not grant, refuse or never"));
}

TEST_F(PlatformTest, TheDesktopShareLogsTheChooserAndTheRecorderRecordsIt) {
    const ShareRequest share{"Share Via", "Don't Die! Vorrowdun!", "https://vorrowdun.example/store"};
    LogCapture         log;
    Services().Share().Open(share);
    EXPECT_TRUE(log.Contains("share: Share Via | Don't Die! Vorrowdun! | https://vorrowdun.example/store"));
    // From here Services().Share() leads to the recorder, so the share opened above is not among
    // its requests.
    auto& recorder = Services().Install<RecordingShare>();
    Services().Share().Open(share);
    Services().Share().Open({"Share Via", "again", "link"});
    EXPECT_EQ(recorder.Requests(),
              (std::vector<std::string>{"Share Via | Don't Die! Vorrowdun! | https://vorrowdun.example/store",
                                        "Share Via | again | link"}));
}

} // namespace
} // namespace vorrowdun::engine
