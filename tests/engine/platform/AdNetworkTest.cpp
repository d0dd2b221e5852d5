// The ad network: the simulated one and the recorder, and how their events reach listeners.
#include "PlatformFixture.h"

namespace vorrowdun::engine {
namespace {

// The kind's number is the index into the table, so the names must stand in the order of
// AdEvent::Kind, one for each. A kind added in the middle would shift the names after it, and one
// added at the end without a name would read past the table.
const char* KindText(AdEvent::Kind kind) {
    static const char* const kNames[] = {"configured", "delivered", "request failed", "opened",
                                         "closed",     "expiring",  "reward granted"};
    return kNames[static_cast<int>(kind)];
}

// Listens like the game's ad manager: shows a delivered ad at once.
struct AdListenerProbe : Component {
    // One line for each event: kind, zone, ad number, for a reward its success, and the frame. An
    // event without a zone leaves two spaces in a row, as in "configured  0 @2".
    std::vector<std::string> heard;
    bool                     showDelivered = true;
    void                     OnCreate() override {
        // The owner reference and the name "ads" go with the callback; listening again with the
        // same owner adds no second listener.
        GetService<Platform>().Ads().Listen(AdListener(Ref<Object>(this), "ads", [this](const AdEvent& e) {
            std::string line = std::string(KindText(e.kind)) + " " + e.zoneId + " " + std::to_string(e.ad);
            if (e.kind == AdEvent::Kind::RewardGranted) line += e.success ? " success" : " no success";
            heard.push_back(line + " @" + std::to_string(Time::Frame()));
            if (e.kind == AdEvent::Kind::Delivered && showDelivered) GetService<Platform>().Ads().Show(e.ad);
        }));
    }
};

class AdNetworkTest : public PlatformFixture {
protected:
    // The component listens on the network that is installed at that moment, so a test installs
    // its network first.
    AdListenerProbe& Listener(const std::string& name = "ads") {
        return CreateObject(name).AddComponent<AdListenerProbe>();
    }
};

TEST_F(AdNetworkTest, TheSimulatedNetworkDeliversShowsAndRewardsAfterItsDelay) {
    auto& ads      = Services().Install<SimulatedAdNetwork>(true, 0.25);
    auto& listener = Listener();
    ads.Configure("app-id", {"zone-id"});
    Run(2);
    ads.Request("zone-id");
    Run(6);
    // With frames of 0.125 s the delay of 0.25 s is two frames. Configuring before frame 1 is
    // answered in frame 2, and the request made after frame 2 in frame 4. The listener shows the
    // ad inside that event: it opens in frame 5, and the reward and the closing come in frame 6,
    // two frames after the call, the reward first.
    EXPECT_EQ(listener.heard, (std::vector<std::string>{
                                  "configured  0 @2",
                                  "delivered zone-id 1 @4",
                                  "opened zone-id 1 @5",
                                  "reward granted zone-id 1 success @6",
                                  "closed zone-id 1 @6",
                              }));
    LogCapture log;
    ads.Show(1);
    EXPECT_TRUE(log.Contains("ads: there is no ad 1 to show")) << "an ad is shown once";
    EXPECT_FALSE(log.Contains("app-id"));
    EXPECT_FALSE(log.Contains("zone-id")) << "the identifiers stay out of the log";
}

TEST_F(AdNetworkTest, TheSimulatedNetworkFailsARequestWhenSetToOrForAZoneItWasNotGiven) {
    struct Row {
        bool        fill;
        bool        configure;
        const char* zone;
    };
    // In turn: a network set to fail, a zone missing from the configured list, and a request with
    // no configuring at all.
    const Row rows[] = {{false, true, "zone-id"}, {true, true, "another"}, {true, false, "zone-id"}};
    for (const Row& row : rows) {
        auto& ads      = Services().Install<SimulatedAdNetwork>(row.fill, 0.125);
        auto& listener = Listener();
        if (row.configure) ads.Configure("app-id", {"zone-id"});
        ads.Request(row.zone);
        Run(2);
        ASSERT_FALSE(listener.heard.empty());
        // The delay is one frame, so the answer comes in the first of the two frames run, which is
        // the current frame less one. Where the network was configured, that answer was asked for
        // earlier, so the failure is still the last line.
        EXPECT_EQ(listener.heard.back(),
                  "request failed " + std::string(row.zone) + " 0 @" + std::to_string(engine.Frame() - 1));
        // The old listener goes before the next row installs its network and makes a listener of
        // the same name.
        Destroy(listener.gameObject());
        Run(1);
    }
}

TEST_F(AdNetworkTest, EveryListenerHearsEachEventOnceAndAGoneOneHearsNothing) {
    auto& ads    = Services().Install<RecordingAdNetwork>();
    auto& first  = Listener("first");
    auto& second = Listener("second"); // a second copy of the ad manager listens once more
    auto& gone   = Listener("gone");
    first.OnCreate(); // listening again with the same owner adds nothing
    Destroy(gone.gameObject());
    Run(1);
    ads.Answer({AdEvent::Kind::RequestFailed, "zone-id", 0, false, {}, 0});
    // an answer on its way still arrives when the network is replaced meanwhile
    Services().Install<RecordingAdNetwork>();
    Run(1);
    EXPECT_EQ(first.heard, (std::vector<std::string>{"request failed zone-id 0 @2"}));
    EXPECT_EQ(second.heard, first.heard);
}

TEST_F(AdNetworkTest, TheRecorderSeesEveryRequestInOrder) {
    auto& ads                = Services().Install<RecordingAdNetwork>();
    Listener().showDelivered = true;
    ads.Configure("app-id", {"zone-a", "zone-b"});
    ads.Request("zone-a");
    ads.Answer({AdEvent::Kind::Delivered, "zone-a", 7, false, {}, 0});
    Run(1);
    // The test never calls Show itself: "show 7" comes from the listener, which reacts to the
    // delivered ad during the frame.
    EXPECT_EQ(ads.Requests(),
              (std::vector<std::string>{"configure app-id zone-a zone-b", "request zone-a", "show 7"}));
}

} // namespace
} // namespace vorrowdun::engine
