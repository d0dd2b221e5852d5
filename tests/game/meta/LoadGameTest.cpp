// The load-game window: the save-slot cards, continuing a run, and the 300 s cool-down on a
// local clock the test sets (forward and back), ended by time, by Ruby or by an ad.
#include "LobbyFixture.h"
#include "game/core/run/GameMngr.h"
#include "game/core/save/SecretPlayerPrefs.h"
#include "game/meta/ads/RewardedAdScript.h"
#include "game/meta/lobby/LoadLevelWindow.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace vorrowdun {
namespace {

using testing::LobbyRun;

// Shown looks a path up with Find and takes a null result as hidden, so this path tells whether
// the cool-down panel is up.
constexpr const char* kCoolDown = "Canvas/LoadGameWindow/CoolDown";

// Looks the window up through the current lobby at each call, because a relaunch builds a new
// lobby and a kept reference would point into the old one.
LoadLevelWindow& Window() {
    return *LobbyRun::Lobby().loadLevelWindow;
}

// A launch with a saved run of level 2 whose last load was `ago` seconds before the clock's now.
void LoadedAgo(LobbyRun& lobby, std::int64_t ago) {
    lobby.PutSlot(2, testing::RunFixture::SavedRun(2));
    // The stored moment stays at kT0 and the clock is moved instead. An `ago` of 100 puts now 100
    // seconds after the load, and a negative one puts it before the load, as when the player sets
    // the clock back.
    lobby.At(ago);
    lobby.Relaunch([] {
        Prefs::LoadCoolTime.Set(1);
        // The moment is stored as text holding the seconds since 1970, which for kT0 is
        // 1709647629.
        Prefs::SaveLastLoadTime.Set(
            std::to_string(engine::SecondsBetween({1970, 1, 1, 0, 0, 0}, LobbyRun::kT0)));
    });
}

TEST(LoadGame, ACardLoadsItsSlotAndTheCoolDownStarts) {
    LobbyRun lobby;
    SaveData run   = testing::RunFixture::SavedRun(2);
    run.dayCount   = 7;
    run.totalCoin  = 345;
    // 7384.9 seconds are 2 hours, 3 minutes and 4 seconds. The card drops the fraction, where
    // rounding would show 5, and does not pad with zeros.
    run.time       = 7384.9f;
    run.actorIndex = 3;
    SaveData other = testing::RunFixture::SavedRun(3); // a file of level 3 in slot 1
    // Both files are written before the relaunch, so the new launch finds them. Slot 1 gets a run
    // of another level, which its card has to reject.
    lobby.PutSlot(2, run);
    lobby.PutSlot(1, other);
    lobby.Relaunch();
    lobby.Click("Canvas/ButtonGroup/ContinueButton");
    EXPECT_EQ(lobby.temp.Has("VDSave2.txt"), true);
    EXPECT_TRUE(LobbyRun::Shown("Canvas/LoadGameWindow/LoadSlot2/Text_Day"));
    EXPECT_EQ(Window().loadLevelSlots[2]->dayText->String(), "7");
    EXPECT_EQ(Window().loadLevelSlots[2]->coinText->String(), "345");
    EXPECT_EQ(Window().loadLevelSlots[2]->timeText->String(), "2 : 3 : 4");
    EXPECT_EQ(Window().loadLevelSlots[2]->actorImage->Sprite(), "CuteGiant");
    EXPECT_TRUE(LobbyRun::Shown("Canvas/LoadGameWindow/LoadSlot1/Rejected"));
    EXPECT_EQ(Window().transform().GetChild(0)->gameObject().Name(), "LoadSlot4") << "easy comes first";
    LobbyRun::Sounds().Clear();
    lobby.Click("Canvas/LoadGameWindow/LoadSlot1");
    lobby.Click("Canvas/LoadGameWindow/LoadSlot0"); // empty
    // One sound for the rejected card and one for the empty one. Neither may start a run.
    EXPECT_EQ(LobbyRun::Played("Error"), 2);
    EXPECT_FALSE(lobby.Saw("continued"));

    lobby.Click("Canvas/LoadGameWindow/LoadSlot2");
    // LoadLevel is the flag that a saved run is to be continued, and BGLevel says which level.
    EXPECT_EQ(Prefs::LoadLevel.Get(), 1);
    EXPECT_EQ(Prefs::BGLevel.Get(), 2);
    EXPECT_EQ(Prefs::LoadCoolTime.Get(), 1);
    EXPECT_EQ(Prefs::SaveLastLoadTime.Get(), "1709647629") << "the UTC seconds of the moment";
    EXPECT_TRUE(lobby.Saw("continued level 2"));
    // Gives the change from the lobby to the run time to finish before the game itself is asked
    // for its level.
    lobby.Run(4.0);
    EXPECT_EQ(lobby.Game().levelIndex, 2);
    EXPECT_TRUE(lobby.Game().loadLevel);
}

TEST(LoadGame, TheCoolDownRunsFromTheStoredMomentWhateverTheClockSays) {
    // What is left is 300 less the seconds passed, held between 0 and 300. After 100 seconds 200
    // are left, after a day 0 and not a negative number, and with the clock an hour back 300 and
    // not 3900.
    const struct {
        const char*  what;
        std::int64_t ago;
        int          left;
    } rows[] = {
        {"100 s later", 100, 200},
        {"300 s later", 300, 0},
        {"a day later", 86400, 0},
        {"the clock set back an hour", -3600, 300},
        {"the clock set back a second", -1, 300},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        LobbyRun lobby;
        LoadedAgo(lobby, r.ago);
        lobby.Click("Canvas/ButtonGroup/ContinueButton");
        EXPECT_EQ(LobbyRun::Shown(kCoolDown), r.left > 0);
        EXPECT_EQ(LoadLevelWindow::RemainingCoolDown(), r.left);
        EXPECT_EQ(lobby.Saw("load cool-down ends in " + std::to_string(r.left) + " s"), r.left > 0);
        // Opening the window does not clear the flag, not even in the rows where no time is left.
        EXPECT_EQ(Prefs::LoadCoolTime.Get(), 1) << "kept until ended";
    }
}

TEST(LoadGame, TheCountdownShowsMinutesAndSecondsAndEndsOnceAtZero) {
    LobbyRun lobby;
    LoadedAgo(lobby, 100);
    lobby.Click("Canvas/ButtonGroup/ContinueButton");
    EXPECT_EQ(Window().timeText->String(), "3 : 19") << "the first second that passed";
    // Starting from 1.2, the 20 frames of an eighth of a second cover 2.5 seconds. Zero is reached
    // in the tenth frame, and the other ten show that nothing happens a second time.
    Window().curRemainTime = 1.2f;
    LobbyRun::Sounds().Clear();
    std::vector<std::string> shown;
    for (int i = 0; i < 20; ++i) {
        lobby.Frame(1.0 / 8.0);
        // Keeps a text only when it differs from the last one, so the list holds the changes and
        // not one entry per frame.
        if (shown.empty() || shown.back() != Window().timeText->String())
            shown.push_back(Window().timeText->String());
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"0 : 1", "0 : 0"})) << "never below 0";
    EXPECT_FALSE(LobbyRun::Shown(kCoolDown));
    EXPECT_EQ(Prefs::LoadCoolTime.Get(), 0);
    // The sound stands for the end of the cool-down, and a 2 here would mean that it ended again
    // in a later frame.
    EXPECT_EQ(LobbyRun::Played("Upgrade"), 1);
}

TEST(LoadGame, OneRubyOrAWatchedAdEndsTheCoolDown) {
    {
        LobbyRun lobby;
        LoadedAgo(lobby, 10);
        // A second relaunch on the same folder changes only the Ruby. The cool-down written by
        // LoadedAgo is still stored, with 290 seconds left.
        lobby.Relaunch([] { SecretPlayerPrefs::SetString("RubyAmount", "1"); });
        lobby.Click("Canvas/ButtonGroup/ContinueButton");
        LobbyRun::Sounds().Clear();
        lobby.Click("Canvas/LoadGameWindow/CoolDown/PayButton");
        EXPECT_EQ(LobbyRun::Lobby().Ruby(), 0);
        EXPECT_FALSE(LobbyRun::Shown(kCoolDown));
        EXPECT_EQ(Prefs::LoadCoolTime.Get(), 0);
        EXPECT_EQ(LobbyRun::Played("Upgrade"), 1);
    }
    {
        LobbyRun lobby;
        LoadedAgo(lobby, 10);
        lobby.Relaunch([] { SecretPlayerPrefs::SetString("RubyAmount", "0"); });
        lobby.Click("Canvas/ButtonGroup/ContinueButton");
        lobby.Click("Canvas/LoadGameWindow/CoolDown/PayButton");
        // With no Ruby to pay, the tap brings up the sell message and leaves the cool-down
        // running.
        EXPECT_TRUE(LobbyRun::Shown("Canvas/SellMessage"));
        EXPECT_TRUE(LobbyRun::Shown(kCoolDown));
    }
    {
        LobbyRun lobby;
        LoadedAgo(lobby, 10);
        lobby.Click("Canvas/ButtonGroup/ContinueButton");
        lobby.Click("Canvas/LoadGameWindow/CoolDown/AdButton");
        // Read after the click on the ad button, since time may pass during the click itself.
        const float frozen = Window().curRemainTime;
        lobby.Run(1.0);
        EXPECT_EQ(Window().curRemainTime, frozen) << "the countdown waits for the ad";
        lobby.Click("Canvas/LoadGameWindow/CoolDown/PayButton"); // refused while the ad is pending
        lobby.Click("Canvas/LoadGameWindow/CloseButton");        // so is closing the window
        // Still the full balance, so the tap on the pay button took nothing while the ad was
        // pending.
        EXPECT_EQ(LobbyRun::Lobby().Ruby(), 20);
        EXPECT_TRUE(LobbyRun::Shown("Canvas/LoadGameWindow"));
        engine::AdEvent granted;
        // A failed request must release the window again: the text about missing ads appears, and
        // the ad button works for another try.
        granted.kind   = engine::AdEvent::Kind::RequestFailed;
        granted.zoneId = "vorrowdun-rewarded-zone";
        lobby.ads->Answer(granted);
        lobby.Frame();
        EXPECT_TRUE(LobbyRun::Shown("Canvas/LoadGameWindow/CoolDown/NoAdsText"));
        lobby.Click("Canvas/LoadGameWindow/CoolDown/AdButton");
        granted.kind = engine::AdEvent::Kind::Delivered;
        granted.ad   = 1;
        lobby.ads->Answer(granted);
        // The same event object is used again, so the zone and the ad number set above carry over
        // to the grant. The cool-down ends on this event, after the ad was delivered.
        granted.kind    = engine::AdEvent::Kind::RewardGranted;
        granted.success = true;
        lobby.ads->Answer(granted, 0.25);
        lobby.Run(1.0);
        EXPECT_FALSE(LobbyRun::Shown(kCoolDown));
        EXPECT_EQ(Prefs::LoadCoolTime.Get(), 0);
    }
}

TEST(LoadGame, ACardRefusesWhileTheCoolDownRunsEvenUncovered) {
    LobbyRun lobby;
    LoadedAgo(lobby, 10);
    lobby.Click("Canvas/ButtonGroup/ContinueButton");
    // The panel lies over the cards. With it hidden the tap reaches the card, so the refusal has
    // to come from the card's own check of the cool-down.
    engine::Find(kCoolDown)->SetActive(false);
    LobbyRun::Sounds().Clear();
    lobby.Click("Canvas/LoadGameWindow/LoadSlot2");
    EXPECT_EQ(LobbyRun::Played("Error"), 1);
    EXPECT_FALSE(lobby.Saw("continued"));
}

TEST(LoadGame, AnOlderLocalTimeIsReadAndAnUnreadableOneEndsTheCoolDown) {
    // The clock stands at 14:07:09. A load at 14:05:29 is 100 seconds old and leaves 200, and one
    // at 14:03:09 is 240 seconds old and leaves 60. The month comes first in the slash forms, with
    // or without PM, while the form with dots is not read.
    const struct {
        const char* stored;
        int         left;
        bool        cleared;
    } rows[] = {
        {"2024-03-05 14:05:29", 200, false}, // 100 s before the clock's 14:07:09
        {"3/5/2024 2:05:29 PM", 200, false}, {"03/05/2024 14:03:09", 60, false},
        {"5.3.2024 14:05:29", 0, true},      {"", 0, true},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.stored);
        LobbyRun lobby;
        lobby.PutSlot(2, testing::RunFixture::SavedRun(2));
        lobby.Relaunch([&r] {
            Prefs::LoadCoolTime.Set(1);
            Prefs::SaveLastLoadTime.Set(r.stored);
        });
        lobby.Click("Canvas/ButtonGroup/ContinueButton");
        EXPECT_EQ(LoadLevelWindow::RemainingCoolDown(), r.left);
        EXPECT_EQ(LobbyRun::Shown(kCoolDown), r.left > 0);
        // An unreadable moment clears the flag as well, so the player is not held by a cool-down
        // whose start is unknown. A readable one leaves the flag set.
        EXPECT_EQ(Prefs::LoadCoolTime.Get(), r.cleared ? 0 : 1);
    }
}

} // namespace
} // namespace vorrowdun
