// The pending rewarded ad: asking requests the ad, a delivered ad is shown, and every pending ad
// ends in exactly one outcome that reaches its screen while the screen is there.
#include "engine/core/Core.h"
#include "engine/core/Time.h"
#include "game/core/run/GameMngr.h"
#include "game/meta/ads/AdNetworkManager.h"
#include "game/meta/ads/RewardedAdScript.h"
#include "game/meta/rewards/RubyPurse.h"
#include "support/RunFixture.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace vorrowdun {
namespace {

using testing::RunFixture;
using AdState = RewardedAdScript::AdState;
using Kind    = engine::AdEvent::Kind;

// Event uses this zone unless a test names another. It has to equal the zone in the configure and
// request lines, because an event that carries a different zone leaves the pending ad as it is.
constexpr const char* kZone = "vorrowdun-rewarded-zone"; // the shipped configuration's zone

// The defaults describe ad 1 without success, so a row names only what differs. A RewardGranted
// event left at the default success ends the pending ad as failed, so a test that wants the reward
// paid must pass true.
engine::AdEvent Event(Kind kind, int ad = 1, bool success = false, std::string zone = kZone) {
    engine::AdEvent e;
    e.kind    = kind;
    e.zoneId  = std::move(zone);
    e.ad      = ad;
    e.success = success;
    return e;
}

// Dereferences the static instance at each call instead of keeping a reference from one fixture to
// the next, so a RunFixture must be alive before it is used.
RewardedAdScript& Ads() {
    return *RewardedAdScript::instance;
}

// The network answers the request now: the ad is delivered, and the manager shows it.
void Deliver(RunFixture& run, int ad = 1) {
    run.ads->Answer(Event(Kind::Delivered, ad));
    // The tests look at the result of an answer only after a frame has run, so the frame belongs
    // to the delivery.
    run.Frame();
}

// Compares whole lines, so "show 4" is not satisfied by a request such as "show 40".
bool Requested(const RunFixture& run, const std::string& line) {
    for (const std::string& r : run.ads->Requests())
        if (r == line) return true;
    return false;
}

TEST(RewardedAd, AskingRequestsTheAdAndTheDeliveredAdIsShownAtOnce) {
    RunFixture run;
    // Checked before any ad is asked for, so the configure request has to come from the launch
    // itself.
    EXPECT_TRUE(Requested(run, "configure vorrowdun-ads-app vorrowdun-rewarded-zone"));
    Ads().CallShowAd(AdState::GetRuby);
    EXPECT_TRUE(Ads().cfPlay);
    EXPECT_EQ(Ads().adState, AdState::GetRuby);
    EXPECT_TRUE(Requested(run, std::string("request ") + kZone));
    // A pending ad is in neither count; succeeded and failed move only when an outcome arrives.
    EXPECT_EQ(RewardedAdScript::Summary().dump(), R"({"pending":"GetRuby","succeeded":0,"failed":0})");
    // Ad 4 instead of the default 1 proves that the number in the show request is taken from the
    // delivered event.
    Deliver(run, 4);
    EXPECT_TRUE(Requested(run, "show 4"));
    EXPECT_TRUE(run.Saw("ad requested: GetRuby"));
}

// Each row: what the network does after the ad is asked for, and how the pending ad ends.
TEST(RewardedAd, EveryPendingAdEndsInOneOutcome) {
    struct Step {
        engine::AdEvent event;
        double          after; // seconds after the previous step
    };
    // A row is played as its steps, then one frame, then the optional wait of pendingUntil, and
    // only then is the outcome checked.
    struct Row {
        const char*       what;
        std::vector<Step> steps;
        double            pendingUntil; // seconds after the last step it is still pending
        bool              success;
    };
    // The waits bracket two limits. A closed ad is still pending 1.75 s after closing and has
    // failed 0.75 s later, so a reward that comes 1.75 s after closing still counts. An ad with no
    // answer is still pending after 59.5 s and has failed by about 60.25 s.
    const Row rows[] = {
        {"a reward with success",
         {{Event(Kind::Delivered), 0.25}, {Event(Kind::RewardGranted, 1, true), 0.5}},
         0.0,
         true},
        {"a failed request", {{Event(Kind::RequestFailed, 0), 0.5}}, 0.0, false},
        {"a reward without success",
         {{Event(Kind::Delivered), 0.25}, {Event(Kind::RewardGranted, 1), 0.5}},
         0.0,
         false},
        {"an ad that expires", {{Event(Kind::Delivered), 0.25}, {Event(Kind::Expiring), 1.0}}, 0.0, false},
        {"closed with no reward", {{Event(Kind::Delivered), 0.25}, {Event(Kind::Closed), 1.0}}, 1.75, false},
        {"closed, and the reward soon after",
         {{Event(Kind::Delivered), 0.25},
          {Event(Kind::Closed), 1.0},
          {Event(Kind::RewardGranted, 1, true), 1.75}},
         0.0,
         true},
        {"no outcome at all", {}, 59.5, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // A new fixture for each row starts both counters at zero, which the checks for exactly 1
        // and 0 below depend on.
        RunFixture run;
        // Read before the ad is asked for, so the last check measures only what the outcome paid.
        const int  purse = RubyPurse::Amount();
        engine::Random::ScriptInts({0}); // the shop's reward draw: 3 Ruby
        Ads().CallShowAd(AdState::GetRuby);
        for (const Step& step : row.steps) {
            // Time passes before the answer is given, so a row's first event comes that long after
            // the ad was asked for, for example 0.25 s for a delivery.
            run.Run(step.after);
            run.ads->Answer(step.event);
        }
        // Lets the last answer be handled. Rows with pendingUntil at 0 must be over after this
        // single frame.
        run.Frame();
        if (row.pendingUntil > 0.0) {
            run.Run(row.pendingUntil);
            EXPECT_TRUE(Ads().cfPlay) << "still pending";
            run.Run(0.75);
        }
        EXPECT_FALSE(Ads().cfPlay);
        EXPECT_EQ(Ads().adState, AdState::None);
        EXPECT_EQ(Ads().succeeded, row.success ? 1 : 0);
        EXPECT_EQ(Ads().failed, row.success ? 0 : 1);
        // The count of exactly 1 rules out a second report of the same outcome, which a plain
        // search for the line would miss.
        EXPECT_EQ(run.Count(row.success ? "ad succeeded: GetRuby" : "ad failed: GetRuby"), 1);
        EXPECT_EQ(RubyPurse::Amount(), purse + (row.success ? 3 : 0)) << "the shop's handler ran";
    }
}

TEST(RewardedAd, AnOutcomeWithNothingPendingOnlyClears) {
    RunFixture run;
    const int  purse = RubyPurse::Amount();
    // Called directly, without a network event, so the handlers themselves must notice that
    // nothing is pending and leave both counters alone.
    Ads().AdSuccess();
    Ads().AdFailed();
    EXPECT_EQ(Ads().succeeded + Ads().failed, 0);
    // A reward granted twice for one ad: the second finds nothing pending.
    Ads().CallShowAd(AdState::GetRuby);
    Deliver(run);
    engine::Random::ScriptInts({50}); // 1 Ruby
    run.ads->Answer(Event(Kind::RewardGranted, 1, true));
    // No frame runs between the two grants, so the first must clear the pending ad before the
    // second is handled; otherwise the purse would grow twice.
    run.ads->Answer(Event(Kind::RewardGranted, 1, true));
    run.Run(1.0);
    EXPECT_EQ(Ads().succeeded, 1);
    EXPECT_EQ(RubyPurse::Amount(), purse + 1);
    EXPECT_EQ(run.Count("ad "), 2) << "requested and succeeded, nothing more";
}

TEST(RewardedAd, EventsOfAnotherAdOrZoneEndNothing) {
    RunFixture run;
    Ads().CallShowAd(AdState::GetRuby);
    // The pending ad becomes number 2, so the grant for ad 1 below no longer matches it.
    Deliver(run, 2);
    run.ads->Answer(Event(Kind::RewardGranted, 1, true)); // an earlier ad's late reward
    // Here the ad number is right and only the zone differs, so the two stray events test one
    // condition each.
    run.ads->Answer(Event(Kind::Expiring, 2, false, "another-zone"));
    run.Run(1.0);
    EXPECT_TRUE(Ads().cfPlay);
    // The same kind of event as the first stray one, now with the matching number, ends the ad.
    // That shows the earlier grant was passed over for its number alone.
    run.ads->Answer(Event(Kind::RewardGranted, 2, true));
    run.Frame();
    EXPECT_EQ(Ads().succeeded, 1);
}

TEST(RewardedAd, AskingWhileOneIsPendingEndsThePendingOneFirst) {
    RunFixture run;
    Ads().CallShowAd(AdState::GetRuby);
    Ads().CallShowAd(AdState::LoadLevel);
    // The line names GetRuby, so the failure must be reported while the old state is still set,
    // before LoadLevel replaces it.
    EXPECT_EQ(run.Count("ad failed: GetRuby"), 1);
    EXPECT_EQ(Ads().adState, AdState::LoadLevel);
}

TEST(RewardedAd, TheShopsRewardAfterTheLobbyWasLeftReachesTheStoredPurse) {
    RunFixture run;
    Ads().CallShowAd(AdState::GetRuby);
    // The scene changes between asking and delivery, so the reward has to be paid without the
    // lobby screen that asked for it.
    run.StartRun(0, 0);
    // Read once the run has started, so that only the ad's reward lies between this amount and the
    // final one.
    const int purse = RubyPurse::Amount();
    // Scripted after StartRun, so that starting the run cannot use up the draw meant for the
    // reward.
    engine::Random::ScriptInts({10}); // 2 Ruby
    Deliver(run);
    run.ads->Answer(Event(Kind::RewardGranted, 1, true));
    run.Frame();
    EXPECT_EQ(RubyPurse::Amount(), purse + 2);
    EXPECT_EQ(run.Game().secretRuby.GetInt(), purse + 2) << "the run's counter shows it too";
    EXPECT_TRUE(run.Saw("Ruby: " + std::to_string(purse) + " -> " + std::to_string(purse + 2)));
}

TEST(RewardedAd, TheBillboardsAdSetsTheRunGoingAgainWhateverItsOutcome) {
    struct Row {
        const char* what;
        bool        deliver, reward;
        double      frozenFor; // seconds the run stands still after asking
    };
    // The last row stops 1 s short of kTimeout with the run still frozen; the further 1.5 s below
    // then goes past the limit, and the ad fails.
    const Row rows[] = {
        {"granted", true, true, 0.0},
        {"refused", false, false, 0.0},
        {"no answer", true, false, RewardedAdScript::kTimeout - 1.0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        RunFixture run;
        run.StartRun(0, 0);
        engine::Time::SetScale(0.0f); // as the billboard does before it asks
        Ads().CallShowAd(AdState::Billboard);
        if (row.deliver) Deliver(run);
        if (row.reward) run.ads->Answer(Event(Kind::RewardGranted, 1, true));
        // A refused request gets no delivery, so its failure carries ad 0 instead of a delivered
        // ad's number.
        if (!row.deliver) run.ads->Answer(Event(Kind::RequestFailed, 0));
        // The time scale is 0 during this wait, so the timeout has to be counted in unscaled time;
        // on scaled time the run would stay frozen for good.
        run.Run(row.frozenFor);
        if (row.frozenFor > 0.0) {
            EXPECT_EQ(engine::Time::Scale(), 0.0f) << "it waits for the outcome";
        }
        run.Run(1.5);
        EXPECT_EQ(engine::Time::Scale(), 1.0f);
        EXPECT_EQ(run.Count(row.reward ? "ad succeeded: Billboard" : "ad failed: Billboard"), 1);
    }
}

TEST(RewardedAd, TheAdObjectsAreMadeOnceAtLaunchAndHearEachEventOnce) {
    RunFixture run;
    run.StartRun(0, 0);
    // Going back loads the lobby a second time, which is when a second copy of the ad objects
    // could appear. The 3 s that follow leave time for the load.
    run.Game().GoMainLobby(false);
    run.Run(3.0);
    EXPECT_EQ(engine::FindComponents<AdNetworkManager>().size(), 1U);
    EXPECT_EQ(engine::FindComponents<RewardedAdScript>().size(), 1U);
    int configured = 0;
    // Counts by prefix over all requests since launch, so a second configuration with other
    // arguments would be found too.
    for (const std::string& r : run.ads->Requests()) configured += r.starts_with("configure") ? 1 : 0;
    EXPECT_EQ(configured, 1);
    Ads().CallShowAd(AdState::GetRuby);
    run.ads->Answer(Event(Kind::RequestFailed, 0));
    run.Frame();
    EXPECT_EQ(Ads().failed, 1);
}

} // namespace
} // namespace vorrowdun
