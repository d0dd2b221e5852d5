// The spin wheel: the free spin's countdown on scaled time, the paid and the ad spin, where the
// wheel stops and what it pays, prizes held while the wheel is closed, and spins asked for while
// it turns.
#include "LobbyFixture.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "game/meta/rewards/IncentiveAllocationOfWheel.h"
#include "game/meta/rewards/MessageOfTurntable.h"
#include "game/meta/rewards/RubyPurse.h"
#include "game/meta/rewards/SpinWheelManager.h"
#include "game/meta/rewards/Turntable.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>

namespace vorrowdun {
namespace {

using testing::LobbyRun;

// Ends in a slash so that a button or panel name can be appended directly.
constexpr const char* kWheel = "SpinWheelManager/Landscape/";
// The draws that give a spin no extra second at full speed, and one.
constexpr int kShortSpin = 9;
// The draws 9 and 10 lie on either side of the limit at which a spin gets its extra second.
constexpr int kLongSpin  = 10;
// From 0°, a short spin stops on prize 4 (80, single) and a long one on prize 6 (300, double).
constexpr int kShortPrize = 4;
constexpr int kLongPrize  = 6;

SpinWheelManager& Wheel() {
    return *SpinWheelManager::instance.Get();
}
MessageOfTurntable& Panel() {
    return *Wheel().message;
}
// Pays the difference, which may be negative: from 500 Ruby, SetRuby(200) pays -300.
void SetRuby(int ruby) {
    RubyPurse::Pay(ruby - RubyPurse::Amount());
}
void OpenWheel(LobbyRun& lobby) {
    lobby.Click("Canvas/SpinWheelButton");
}
// A spin begun with the extra second drawn as `draw`.
void Spin(LobbyRun& lobby, const char* button, int draw) {
    // Scripted right before the click, so that the spin is what takes the draw.
    engine::Random::ScriptInts({draw});
    lobby.Click(std::string(kWheel) + button);
}
// The free spin used up (its prize shown and paid), the wheel closed and turned back to 0°.
void UseTheFreeSpin(LobbyRun& lobby) {
    // The wheel must show before the spin ends, or the prize would be held instead of paid and
    // would turn up later in the test.
    Wheel().Show();
    engine::Random::ScriptInts({kShortSpin});
    Wheel().StartSpin(0);
    // Longer than the short spin's 3 + 1.67 s, so the wheel has stopped and the prize of 80 is
    // paid.
    lobby.Run(6.0);
    Panel().Hide();
    Wheel().Close();
    // The stopping place depends on the starting angle. From 0° the two constants above name the
    // prizes of the next spin.
    Wheel().wheelAngle = 0.0f;
}

TEST(SpinWheel, TheFreeSpinComesBackAfter300SecondsOfScaledTime) {
    LobbyRun lobby;
    EXPECT_EQ(Prefs::FreeTime.Get(), 300);
    EXPECT_TRUE(Wheel().isfree);
    OpenWheel(lobby);
    EXPECT_TRUE(LobbyRun::Shown(std::string(kWheel) + "FreeButton"));
    EXPECT_FALSE(LobbyRun::Shown(std::string(kWheel) + "SpinButton"));
    Spin(lobby, "FreeButton", kShortSpin);
    // In spite of its name, 1 means that the countdown is running and the free spin is used.
    EXPECT_EQ(Prefs::IsFreeTime.Get(), 1);
    EXPECT_FALSE(LobbyRun::Shown(std::string(kWheel) + "FreeButton"));
    EXPECT_TRUE(LobbyRun::Shown(std::string(kWheel) + "SpinButton"));

    // With the scale at 0, the next 100 s must leave the countdown where it is.
    engine::Time::SetScale(0.0f);
    lobby.Run(100.0);
    engine::Time::SetScale(1.0f);
    EXPECT_FALSE(Wheel().isfree) << "paused time does not count";
    lobby.Run(240.0);
    EXPECT_NEAR(Wheel().stockpileToatime, 59.9f, 0.3f);
    while (Wheel().stockpileToatime > 59.9f) lobby.Frame(1.0 / 64.0);
    // Seconds are cut, not rounded: 59.9 s reads 00:59. The loop above steps in 1/64 s so that the
    // text is read just below that mark.
    EXPECT_EQ(Wheel().TimeText->String(), "免费抽奖:00:59");
    lobby.Run(60.0);
    EXPECT_TRUE(Wheel().isfree);
    // The stored countdown returns to its full length when the spin becomes free, ready for the
    // next one.
    EXPECT_EQ(Prefs::FreeTime.Get(), 300);
    EXPECT_EQ(Prefs::IsFreeTime.Get(), 0);
}

TEST(SpinWheel, TheCountdownIsStoredAtQuitAndGoesOnFromThereAtTheNextStart) {
    const struct {
        float left;
        // The seconds are cut to a whole number, so 123.7 is stored as 123 and 0.5 as 0.
        int   stored;
    } rows[] = {{0.5f, 0}, {123.7f, 123}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.left);
        LobbyRun lobby;
        UseTheFreeSpin(lobby);
        Wheel().stockpileToatime = r.left;
        lobby.Relaunch([&lobby, &r] {
            // The quit is sent by hand, so that the stored values can be checked before the
            // restarted game counts them down further.
            lobby.TheEngine().SendApplicationQuit();
            EXPECT_EQ(Prefs::FreeTime.Get(), r.stored);
            EXPECT_EQ(Prefs::IsFreeTime.Get(), 1);
        });
        // A countdown of 0 s ends in the first frame; the other goes on from its whole seconds.
        EXPECT_EQ(Wheel().isfree, r.stored == 0);
        if (r.stored > 0) {
            // Below 123 because the lobby's opening has already used some time, and above 110
            // because it went on from the stored value and did not lose much more.
            EXPECT_LT(Wheel().stockpileToatime, 123.0f);
            EXPECT_GT(Wheel().stockpileToatime, 110.0f);
        }
    }
}

TEST(SpinWheel, AStoredCountdownOutsideItsLengthReadsAsAFullOne) {
    const struct {
        int stored;
        // The range is 0 to 300, both ends included. A number outside it becomes a full countdown,
        // so it never gives a free spin.
        int read;
    } rows[] = {{5000, 300}, {-20, 300}, {0, 0}, {42, 42}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.stored);
        LobbyRun lobby;
        lobby.Relaunch([&r] {
            // Marks the free spin as used; the stored seconds count only while a countdown is
            // running.
            Prefs::IsFreeTime.Set(1);
            Prefs::FreeTime.Set(r.stored);
        });
        // A few seconds of the lobby's opening later.
        EXPECT_LE(Wheel().FreeSpinIn(), r.read);
        // Allows 3 s for the opening. A countdown of 0 has nothing left to lose, so its lower
        // limit stays at 0.
        EXPECT_GE(Wheel().FreeSpinIn(), r.read == 0 ? 0 : r.read - 3);
        EXPECT_EQ(Wheel().isfree, r.read == 0);
    }
}

TEST(SpinWheel, APaidSpinCosts200RubyAndIsRefusedBelowThat) {
    const struct {
        int  ruby;
        bool spins;
        int  left;
    } rows[] = {{200, true, 0}, {199, false, 199}, {450, true, 250}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.ruby);
        LobbyRun lobby;
        // While a spin is free the paid button is hidden, so the free one has to go first.
        UseTheFreeSpin(lobby);
        OpenWheel(lobby);
        // Set after the free spin, whose prize has just changed the purse.
        SetRuby(r.ruby);
        // The label follows the purse on the next frame, so it is read only after one.
        lobby.Frame();
        EXPECT_EQ(Wheel().luckyDrawNews->String(), r.ruby >= 200 ? "200金币抽奖一次!" : "金币不足无法抽奖");
        Spin(lobby, "SpinButton", kShortSpin);
        EXPECT_EQ(Wheel().isSpinning, r.spins);
        EXPECT_EQ(RubyPurse::Amount(), r.left);
        if (!r.spins) {
            EXPECT_TRUE(Panel().Shown());
            EXPECT_EQ(Panel().Messagetext->String(), "金币不足无法抽奖");
            EXPECT_TRUE(LobbyRun::Shown(std::string(kWheel) + "Message/BG/Button/OkButton"));
        } else {
            // The label now follows what is left: 450 - 200 = 250 still pays for a spin, while 200
            // - 200 = 0 does not.
            lobby.Frame();
            EXPECT_EQ(Wheel().luckyDrawNews->String(),
                      r.left >= 200 ? "200金币抽奖一次!" : "金币不足无法抽奖");
        }
    }
}

TEST(SpinWheel, TheWheelStopsOnTheSliceUnderThePointerWhateverTheFrameTime) {
    const struct {
        int    draw;
        double dt;
        int    prize;
        float  seconds; // at full speed, then 1000/600 s slowing
    } rows[] = {
        {kShortSpin, 1.0 / 64.0, kShortPrize, 3.0f},
        {kShortSpin, 0.125, kShortPrize, 3.0f},
        {kLongSpin, 1.0 / 64.0, kLongPrize, 4.0f},
        {kLongSpin, 0.25, kLongPrize, 4.0f},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.dt);
        LobbyRun lobby;
        OpenWheel(lobby);
        Spin(lobby, "FreeButton", r.draw);
        const double begun = engine::Time::Now();
        EXPECT_FALSE(Wheel().freeButton->Interactable()) << "the buttons are off while it turns";
        while (Wheel().isSpinning) lobby.Frame(r.dt);
        // The spin can only end on a frame, so the tolerance grows with the frame time.
        EXPECT_NEAR(engine::Time::Now() - begun, r.seconds + 1000.0 / 600.0, r.dt + 0.2);
        // The turn in degrees: 3 or 4 s at 1000° per second, plus 1000² / (2 * 600) = 833.33 while
        // slowing. The short spin's 3833.33 leaves 233.33 after ten full turns, and the long one's
        // 4833.33 leaves 153.33 after thirteen.
        const float stop =
            std::fmod(static_cast<float>(r.prize == kShortPrize ? 3833.3333 : 4833.3333), 360.0f);
        EXPECT_NEAR(Wheel().wheelAngle, stop, 0.01f);
        // SliceAt counts from 0 and prizes from 1.
        const int slice = SpinWheelManager::SliceAt(Wheel().wheelAngle);
        EXPECT_EQ(slice + 1, r.prize);
        // The slice the scene data laid out at that place points at the pointer, straight up.
        EXPECT_GT(Wheel().turntables[static_cast<std::size_t>(slice)]->transform().Up().y,
                  std::cos(22.5f * 3.14159265f / 180.0f));
        EXPECT_TRUE(Panel().Shown());
        EXPECT_EQ(Panel().Messagetext->String(),
                  "恭喜您获取<color=red>" + Wheel().turntables[static_cast<std::size_t>(slice)]->Name() +
                      "</color>");
        EXPECT_TRUE(Wheel().freeButton->Interactable() || !Wheel().isfree);
    }
}

TEST(SpinWheel, APlainPrizePaysAsItShowsAndADoubleOneOnTheChoice) {
    LobbyRun lobby;
    OpenWheel(lobby);
    Spin(lobby, "FreeButton", kShortSpin);
    lobby.Run(5.0);
    EXPECT_EQ(RubyPurse::Amount(), 20 + 80);
    EXPECT_TRUE(lobby.Saw("spin: prize 4 (+80 Ruby)"));
    EXPECT_FALSE(LobbyRun::Shown(std::string(kWheel) + "Message/BG/Button/AdButton"));
    lobby.Click(std::string(kWheel) + "Message/BG/Button/OkButton");
    EXPECT_FALSE(Panel().Shown());

    // The double prize: its single amount, then (from 0° again) its double after a host ad.
    SetRuby(400);
    // The purse goes 400 - 200 = 200, then + 300 = 500, - 200 = 300 and + 600 = 900, so the first
    // round's pay is part of the second round's start.
    for (const bool doubled : {false, true}) {
        SCOPED_TRACE(doubled);
        // Without the reset the second spin would start at 153.33° and stop on another prize.
        Wheel().wheelAngle = 0.0f;
        Spin(lobby, "SpinButton", kLongSpin);
        lobby.Run(6.0);
        ASSERT_TRUE(Panel().Shown());
        const int before = RubyPurse::Amount();
        EXPECT_EQ(before, doubled ? 200 + 300 - 200 : 200) << "nothing paid yet";
        if (doubled) {
            lobby.Click(std::string(kWheel) + "Message/BG/Button/AdButton");
            EXPECT_EQ(lobby.host->Requests().back(), "RewardGetDoubleOfWatchADWheel");
            lobby.host->AnswerReward("RewardGetDoubleOfWatchADWheel");
            lobby.Frame();
        } else {
            lobby.Click(std::string(kWheel) + "Message/BG/Button/CommonButton");
        }
        EXPECT_FALSE(Panel().Shown());
        // The double replaces the single amount: 600 in all, not 300 + 600.
        EXPECT_EQ(RubyPurse::Amount(), before + (doubled ? 600 : 300));
        EXPECT_TRUE(lobby.Saw(doubled ? "spin: prize 6 (+600 Ruby)" : "spin: prize 6 (+300 Ruby)"));
    }
}

TEST(SpinWheel, ASpinAskedForWhileTheWheelTurnsCostsNothingAndAnAdGrantedMeanwhileWaits) {
    LobbyRun lobby;
    UseTheFreeSpin(lobby);
    // The free spin has already logged a prize, so later counts are taken from here.
    const int prizes = lobby.Count("spin: prize");
    OpenWheel(lobby);
    SetRuby(500);
    lobby.Click(std::string(kWheel) + "AdButton"); // its ad is not granted yet
    EXPECT_EQ(lobby.host->Requests().back(), "RewardWatchAdOfSpinWheel");
    EXPECT_FALSE(Wheel().isSpinning);
    Spin(lobby, "SpinButton", kShortSpin);
    EXPECT_EQ(RubyPurse::Amount(), 300);
    lobby.Run(1.0);
    // Cleared so that the empty list below shows that a refused spin asks the host for no ad.
    lobby.host->ClearRequests();
    // All three kinds of spin are tried, since each could cost something else: Ruby, the free spin
    // or an ad.
    Wheel().StartSpin(1);
    Wheel().StartSpin(0);
    Wheel().StartSpin(2);
    lobby.Click(std::string(kWheel) + "SpinButton");
    EXPECT_EQ(RubyPurse::Amount(), 300) << "refused before anything is paid or asked for";
    EXPECT_TRUE(lobby.host->Requests().empty());

    // The ad granted now: its spin begins once this one has stopped.
    lobby.host->AnswerReward("RewardWatchAdOfSpinWheel");
    lobby.Frame();
    // The draw for the waiting spin, which takes it when the first one stops.
    engine::Random::ScriptInts({kShortSpin});
    // Together with the 1 s above this passes the 4.67 s of the first spin, while the second has
    // only just begun.
    lobby.Run(4.0);
    // One of the two is the free spin's prize from the setup; both spins started at 0° and stopped
    // on the same slice.
    EXPECT_EQ(lobby.Count("spin: prize 4 (+80 Ruby)"), 2);
    EXPECT_TRUE(Wheel().isSpinning) << "the granted spin began where the first one stopped";
    lobby.Run(5.0);
    EXPECT_FALSE(Wheel().isSpinning);
    EXPECT_EQ(lobby.Count("spin: prize"), prizes + 1) << "the second prize waits for the first panel";
    // Closing the first panel is what shows and pays the prize that was waiting.
    lobby.Click(std::string(kWheel) + "Message/BG/Button/OkButton");
    EXPECT_EQ(lobby.Count("spin: prize"), prizes + 2);
    // The second spin runs from 233.33 by 3833.33 to 4066.67, which leaves 106.67° after eleven
    // turns. That is prize 7, worth 500.
    EXPECT_EQ(RubyPurse::Amount(), 300 + 80 + 500) << "from 233.3°, a short spin stops on prize 7";
}

TEST(SpinWheel, AWheelClosedBeforeItStopsShowsAndPaysThePrizeWhenShownAgain) {
    LobbyRun lobby;
    OpenWheel(lobby);
    Spin(lobby, "FreeButton", kShortSpin);
    lobby.Run(1.0);
    // Closed 1 s into a spin of about 4.67 s. The wheel turns on while hidden and stops within the
    // next 10 s.
    lobby.Click(std::string(kWheel) + "CloseButton");
    lobby.Run(10.0);
    EXPECT_FALSE(Wheel().isSpinning);
    EXPECT_EQ(Wheel().HeldPrizes(), 1u);
    EXPECT_EQ(RubyPurse::Amount(), 20) << "held until the wheel shows";
    OpenWheel(lobby);
    EXPECT_TRUE(Panel().Shown());
    // The 20 Ruby from the start plus prize 4's 80, paid as the panel shows and without another
    // click.
    EXPECT_EQ(RubyPurse::Amount(), 100);
    EXPECT_EQ(Wheel().HeldPrizes(), 0u);
}

} // namespace
} // namespace vorrowdun
