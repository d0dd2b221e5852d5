// The daily sign-in: a cycle of seven days on a local clock the test moves, one claim a calendar
// day, the doubles for a host ad, a grant that comes late, and what is read from the store.
#include "LobbyFixture.h"
#include "engine/render/Resources.h"
#include "engine/ui/Graphic.h"
#include "game/core/run/GameMngr.h"
#include "game/meta/rewards/AwardOfDay.h"
#include "game/meta/rewards/AwardOfDayManager.h"
#include "game/meta/rewards/IncentiveAllocation.h"
#include "game/meta/rewards/RubyPurse.h"
#include "game/meta/rewards/SpinWheelManager.h"

#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

namespace vorrowdun {
namespace {

using testing::LobbyRun;

// One day in seconds. Tests pass multiples of it to At, counted from the first day, 03-05, so 7 *
// kDay is 03-12.
constexpr std::int64_t kDay   = 86400;
// A path without its end: CellPath adds the day, so day 3 gives ".../AllDayBut/Day3".
constexpr const char*  kCells = "AwardOfDayManager/Landscape/AllDayBut/Day";
constexpr const char*  kOffer = "AwardOfDayManager/Landscape/DayOfDouble/Box/";
constexpr const char*  kOpen  = "Canvas/SignInButton";

// Fetches the instance at each call, since Relaunch builds the game anew and a kept reference
// could point to the old calendar.
AwardOfDayManager& Calendar() {
    return *AwardOfDayManager::Instance.Get();
}
// Days count from 1 and the list from 0, so Cell(7) reads index 6.
AwardOfDay& Cell(int day) {
    return *Calendar().allAwardOfDay.at(static_cast<std::size_t>(day - 1));
}
// The days whose cell button takes a claim now.
std::vector<int> ClaimableDays() {
    // Filled in ascending order. An empty result means that nothing can be claimed now, either
    // because today is claimed or because the cycle is complete.
    std::vector<int> days;
    for (int day = 1; day <= 7; ++day)
        if (Cell(day).OwnButton()->Interactable()) days.push_back(day);
    return days;
}
std::string CellPath(int day) {
    return kCells + std::to_string(day);
}
// Every day offers its double first (`on`) or none does.
void DoubleDays(bool on) {
    for (RewardSlots::Look& look : IncentiveAllocation::instance->days.looks) look.isDouble = on;
    // Refresh must follow the loop, so that it works from the changed looks.
    IncentiveAllocation::instance->Refresh();
}
// Claims only while the double days are off. On a double day the cell opens the offer instead, and
// closing the calendar would leave the day unclaimed.
void ClaimDay(LobbyRun& lobby, int day) {
    lobby.Click(kOpen);
    lobby.Click(CellPath(day));
    Calendar().CloseBut();
}
struct State {
    // The days claimed in this cycle, 1 once today's claim is made, and the day of the month of
    // the last claim. A first claim on 03-05 gives {1, 1, 5}, and the seventh on 03-11 gives {7,
    // 1, 11}.
    int  signInDays, isSignIn, dayTime;
    bool operator==(const State&) const = default;
};
// Reads the store and not the calendar's fields, so a check on it covers what a restart would
// find.
State Stored() {
    return {Prefs::SignInDays.Get(), Prefs::isSignIn.Get(), Prefs::dayTime.Get()};
}

TEST(SignIn, ACycleOfSevenDaysPaysEachDayOnceAndTheNextDayStartsAgain) {
    LobbyRun lobby;
    DoubleDays(false);
    EXPECT_EQ(Stored(), (State{0, 0, 0}));
    EXPECT_EQ(ClaimableDays(), std::vector<int>{1});

    // Emptied so that the exact comparison below sees only what opening the calendar asks of the
    // host.
    lobby.host->ClearRequests();
    lobby.Click(kOpen);
    EXPECT_EQ(lobby.host->Requests(), std::vector<std::string>{"OpenAwardOfDayManager"});
    lobby.Click(CellPath(1));
    // The purse starts at 20 Ruby and day 1 pays 10.
    EXPECT_EQ(RubyPurse::Amount(), 30);
    EXPECT_TRUE(lobby.Saw("sign-in: day 1 claimed (+10 Ruby)"));
    EXPECT_EQ(Stored(), (State{1, 1, 5}));
    EXPECT_TRUE(ClaimableDays().empty());
    lobby.Click(CellPath(1));
    lobby.Click(CellPath(2));
    // Goes past the cell buttons, so the calendar itself has to refuse a second claim on the same
    // day.
    Calendar().OnClick();
    EXPECT_EQ(RubyPurse::Amount(), 30) << "one claim a day";

    // The day changes while the game runs: the next frame makes day 2 claimable.
    int paid = 10;
    for (int day = 2; day <= 7; ++day) {
        // The clock moves to (day - 1) days after 03-05, so day 2 is claimed on 03-06 and day 7 on
        // 03-11.
        lobby.At((day - 1) * kDay);
        lobby.Frame();
        ASSERT_EQ(ClaimableDays(), std::vector<int>{day});
        ClaimDay(lobby, day);
        // A day pays ten times its number, except the seventh, which pays 100: 10 + 20 + 30 + 40 +
        // 50 + 60 + 100 = 310.
        paid += day == 7 ? 100 : day * 10;
    }
    EXPECT_EQ(paid, 310);
    EXPECT_EQ(RubyPurse::Amount(), 20 + 310);
    EXPECT_EQ(Stored(), (State{7, 1, 11}));
    EXPECT_TRUE(ClaimableDays().empty());
    lobby.Run(2.0);
    EXPECT_TRUE(ClaimableDays().empty()) << "the seventh day's calendar day";

    // 03-12: a new cycle, with the doubles taken back.
    Prefs::isOnClickDoubleCaimDay(3).Set(1);
    lobby.At(7 * kDay);
    lobby.Frame();
    // The new cycle clears the count and today's claim but keeps 11, the day of the last claim,
    // because nothing has been claimed on the 12th yet.
    EXPECT_EQ(Stored(), (State{0, 0, 11}));
    EXPECT_EQ(Prefs::isOnClickDoubleCaimDay(3).Get(), 0);
    EXPECT_EQ(ClaimableDays(), std::vector<int>{1});
    lobby.Relaunch();
    EXPECT_EQ(ClaimableDays(), std::vector<int>{1}) << "and after a restart";
}

TEST(SignIn, ANewDayIsNoticedAtStartUpAndOnlyTheDayOfTheMonthCounts) {
    // Only the day of the month is compared with the stored 5. March has 31 days, so 31 days after
    // 03-05 is 04-05, which reads as the same day, while 32 days after is 04-06 and opens day 2.
    const struct {
        const char*  what;
        std::int64_t later; // from the claim on 03-05
        int          signInDays;
        bool         claimable;
    } rows[] = {
        {"the same day", 3600, 1, false},
        {"the next day", kDay, 1, true},
        {"the 5th of the next month", 31 * kDay, 1, false},
        {"the 6th of the next month", 32 * kDay, 1, true},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        LobbyRun lobby;
        DoubleDays(false);
        ClaimDay(lobby, 1);
        // The clock moves before the relaunch and no frame runs in between, so the start-up has to
        // notice the new day.
        lobby.At(r.later);
        lobby.Relaunch();
        // The count is 1 in each row: a new day opens the next claim but does not advance the
        // cycle by itself.
        EXPECT_EQ(Calendar().SignInDays, r.signInDays);
        EXPECT_EQ(ClaimableDays() == std::vector<int>{2}, r.claimable);
    }
    // A completed cycle noticed at start-up starts again.
    LobbyRun lobby;
    lobby.At(kDay);
    // The callback's values are what the restarted game reads: a finished cycle, claimed on the
    // 5th, while the clock stands on the 6th.
    lobby.Relaunch([] {
        Prefs::SignInDays.Set(7);
        Prefs::isSignIn.Set(1);
        Prefs::dayTime.Set(5);
        Prefs::isOnClickDoubleCaimDay(6).Set(1);
    });
    EXPECT_EQ(Stored(), (State{0, 0, 5}));
    EXPECT_EQ(Prefs::isOnClickDoubleCaimDay(6).Get(), 0);
    EXPECT_EQ(ClaimableDays(), std::vector<int>{1});
}

TEST(SignIn, ADoubleDayPaysItsDoubleForAnAdOrItsSingleAmountWhenClosed) {
    LobbyRun lobby;
    DoubleDays(true);
    lobby.Click(kOpen);
    lobby.host->ClearRequests();
    lobby.Click(CellPath(1));
    EXPECT_TRUE(LobbyRun::Shown("AwardOfDayManager/Landscape/DayOfDouble"));
    EXPECT_EQ(Calendar().SignInDays, 0) << "the offer claims nothing yet";
    lobby.Click(std::string(kOffer) + "AdsButton");
    // The order counts: the offer reports that it opened, and only the click on its ad button asks
    // for the reward.
    EXPECT_EQ(lobby.host->Requests(),
              (std::vector<std::string>{"OpenShowDouble", "RewardGetDoubleAwardOfDay"}));
    lobby.host->AnswerReward("RewardGetDoubleAwardOfDay");
    lobby.Frame();
    // 20 Ruby plus day 1's double of 2 * 10. The claim is made when the ad is granted, not when
    // the button is clicked.
    EXPECT_EQ(RubyPurse::Amount(), 40);
    EXPECT_TRUE(lobby.Saw("sign-in: day 1 claimed (+20 Ruby)"));
    EXPECT_EQ(Calendar().SignInDays, 1);
    // The stored doubles are indexed from 0, so day 1 is entry 0 and day 7 entry 6.
    EXPECT_EQ(Prefs::isOnClickDoubleCaimDay(0).Get(), 1);
    EXPECT_FALSE(LobbyRun::Shown("AwardOfDayManager/Landscape/DayOfDouble"));
    EXPECT_FALSE(LobbyRun::Shown(CellPath(1) + "/DoubleButton")) << "its double is taken";

    // Day 2 closed instead: the single amount, and the double button offers the double later.
    lobby.At(kDay);
    lobby.Frame();
    lobby.Click(CellPath(2));
    lobby.Run(3.0);
    lobby.Click(std::string(kOffer) + "CloseButton");
    // 40 Ruby plus day 2's single 20; closing the offer claims the day without an ad.
    EXPECT_EQ(RubyPurse::Amount(), 60);
    EXPECT_TRUE(lobby.Saw("sign-in: day 2 claimed (+20 Ruby)"));
    EXPECT_EQ(lobby.host->Requests().back(), "CloseShowDouble");
    ASSERT_TRUE(LobbyRun::Shown(CellPath(2) + "/DoubleButton"));
    lobby.Click(CellPath(2) + "/DoubleButton");
    EXPECT_EQ(lobby.host->Requests().back(), "RewardDoubleGetRewards");
    lobby.host->AnswerReward("RewardDoubleGetRewards");
    lobby.Frame();
    // The later double is paid in full on top of the single amount, so day 2 brings 20 + 40 = 60
    // in all.
    EXPECT_EQ(RubyPurse::Amount(), 100);
    EXPECT_TRUE(lobby.Saw("sign-in: day 2 doubled (+40 Ruby)"));
    EXPECT_FALSE(LobbyRun::Shown(CellPath(2) + "/DoubleButton"));
    // After a restart the button can only stay hidden if the taken double was stored.
    lobby.Relaunch();
    lobby.Click(kOpen);
    EXPECT_FALSE(LobbyRun::Shown(CellPath(2) + "/DoubleButton")) << "for the rest of the cycle";
    EXPECT_TRUE(LobbyRun::Shown(CellPath(1) + "/claimedIcon"));
}

TEST(SignIn, ALateDoubleGrantPaysTheDoubleButClaimsNoOtherDay) {
    LobbyRun lobby;
    DoubleDays(true);
    lobby.Click(kOpen);
    lobby.Click(CellPath(1));
    lobby.Click(std::string(kOffer) + "AdsButton");
    lobby.Click(std::string(kOffer) + "CloseButton"); // the ad is not granted yet
    EXPECT_EQ(RubyPurse::Amount(), 30);
    // The day changes with day 1's ad still open, so the grant arrives when day 2 is the claimable
    // one.
    lobby.At(kDay);
    lobby.Frame();
    ASSERT_EQ(ClaimableDays(), std::vector<int>{2});

    lobby.host->AnswerReward("RewardGetDoubleAwardOfDay");
    lobby.Frame();
    EXPECT_EQ(RubyPurse::Amount(), 50) << "day 1's double, as a grant after closing pays";
    EXPECT_TRUE(lobby.Saw("sign-in: day 1 doubled (+20 Ruby)"));
    // The late grant adds Ruby but leaves all three values alone. Marking today as claimed here
    // would cost the player day 2.
    EXPECT_EQ(Stored(), (State{1, 0, 5})) << "day 2 is still to claim";
    EXPECT_EQ(ClaimableDays(), std::vector<int>{2});
    EXPECT_FALSE(LobbyRun::Shown(CellPath(1) + "/DoubleButton"));

    // Day 2's offer is open when another late grant of day 1 would come: it stays open.
    lobby.Click(CellPath(2));
    lobby.host->AnswerReward("RewardGetDoubleAwardOfDay");
    lobby.Frame();
    EXPECT_TRUE(LobbyRun::Shown("AwardOfDayManager/Landscape/DayOfDouble"));
    lobby.Run(3.0);
    lobby.Click(std::string(kOffer) + "CloseButton");
    // 50 plus day 2's single 20. The repeated grant for day 1 added nothing, since its double was
    // already taken.
    EXPECT_EQ(RubyPurse::Amount(), 70);
    EXPECT_EQ(Stored(), (State{2, 1, 6}));
}

TEST(SignIn, AStoredDayCountOutsideTheCycleReadsAsNone) {
    // The valid range is 0 to 7. The first two rows sit on either side of its upper end, where 7
    // stands for a completed cycle.
    const struct {
        int stored;
        int read;
    } rows[] = {{7, 7}, {8, 0}, {-3, 0}, {3, 3}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.stored);
        LobbyRun lobby;
        lobby.Relaunch([&r] { Prefs::SignInDays.Set(r.stored); });
        EXPECT_EQ(Calendar().SignInDays, r.read);
        EXPECT_EQ(Prefs::SignInDays.Get(), r.read);
        // The next day after the count is claimable, so a count of 3 gives day 4; a full cycle of
        // 7 leaves none.
        EXPECT_EQ(ClaimableDays(), r.read < 7 ? std::vector<int>{r.read + 1} : std::vector<int>{});
    }
}

TEST(RewardPanels, TheSignInAndTheWheelLiveOnThroughARunAndBackToTheLobby) {
    LobbyRun lobby;
    DoubleDays(true);
    // Both pointers are kept so that the check after the run can tell the surviving object from a
    // new copy of the same type.
    AwardOfDayManager* calendar = AwardOfDayManager::Instance.Get();
    SpinWheelManager*  wheel    = SpinWheelManager::instance.Get();
    lobby.Click(kOpen);
    lobby.Click(CellPath(1));
    lobby.Click(std::string(kOffer) + "AdsButton");
    // Uses up the free spin, so that its countdown is running when the run starts.
    wheel->StartSpin(0);
    lobby.StartRun(0, 0);

    // In the run: the ad is granted, a new day comes, and the free-spin countdown runs on.
    lobby.host->AnswerReward("RewardGetDoubleAwardOfDay");
    lobby.Frame();
    EXPECT_EQ(RubyPurse::Amount(), 40);
    EXPECT_EQ(lobby.Game().secretRuby.GetInt(), 40) << "the run's counter shows it";
    EXPECT_EQ(calendar->SignInDays, 1);
    lobby.At(kDay);
    lobby.Frame();
    // The new day is noticed during the run, with no lobby on screen.
    EXPECT_EQ(calendar->isSignIn, 0);
    const float left = wheel->stockpileToatime;
    lobby.Run(10.0);
    EXPECT_NEAR(wheel->stockpileToatime, left - 10.0f, 0.01f);

    lobby.Game().GoMainLobby(false);
    // Gives the lobby at most 40 frames to come up, and the assertion below ends the test if it
    // has not, instead of looping for ever.
    for (int i = 0; i < 40 && !LobbyManager::instance; ++i) lobby.Frame();
    lobby.Run(1.0);
    ASSERT_TRUE(LobbyManager::instance);
    EXPECT_EQ(AwardOfDayManager::Instance.Get(), calendar) << "the lobby's new copy is gone";
    EXPECT_EQ(SpinWheelManager::instance.Get(), wheel);
    EXPECT_EQ(engine::FindComponents<AwardOfDayManager>().size(), 1u);
    EXPECT_EQ(engine::FindComponents<SpinWheelManager>().size(), 1u);
    lobby.Click(kOpen);
    lobby.Click(CellPath(2));
    lobby.Click(std::string(kOffer) + "AdsButton");
    lobby.host->AnswerReward("RewardGetDoubleAwardOfDay");
    lobby.Frame();
    // 40 plus day 2's double of 40. The free spin's prize is not in the sum, because the wheel was
    // never opened to show it.
    EXPECT_EQ(RubyPurse::Amount(), 80);
    EXPECT_EQ(Stored(), (State{2, 1, 6}));
}

TEST(RewardPanels, EverySpriteTheyShowIsInTheManifest) {
    LobbyRun              lobby;
    std::set<std::string> sprites;
    // A folder without a list in the manifest is skipped here; its sprites then fail the final
    // check by name.
    for (const char* folder : {"RewardsUI", "LobbyUI", "Item_Icon"})
        if (const auto* names = engine::Resources::Images(folder))
            sprites.insert(names->begin(), names->end());
    std::set<std::string> shown;
    for (const char* root : {"AwardOfDayManager", "SpinWheelManager", "Canvas/SignInButton",
                             "Canvas/SpinWheelButton", "Canvas/CalendarButton"})
        for (engine::Image* image : engine::Find(root)->GetComponentsInChildren<engine::Image>(true))
            shown.insert(image->Sprite());
    // These names are swapped in as a day's state changes, so the images on screen need not hold
    // them at this moment and they are added by hand.
    const AwardOfDayManager& c = Calendar();
    for (const std::string* name : {&c.unclaimed, &c.claimed, &c.unclaimedOfSeven, &c.claimedOfSeven,
                                    &c.unclaimedOfSevenPortrai, &c.claimedOfSevenPortrai})
        shown.insert(*name);
    for (const RewardSlots::Look& look : IncentiveAllocation::instance->days.looks) shown.insert(look.icon);
    shown.erase("");
    for (const std::string& name : shown) EXPECT_TRUE(sprites.contains(name)) << name;
}

} // namespace
} // namespace vorrowdun
