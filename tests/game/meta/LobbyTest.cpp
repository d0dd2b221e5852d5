// The lobby: what a fresh install stores, the Ruby purse and its count-ups, the player level, the
// windows with their signals, the back key, the settings, and host rewards that arrive late.
#include "LobbyFixture.h"
#include "engine/input/Input.h"
#include "engine/storage/JsonRecord.h"
#include "game/core/feedback/LobbySoundMngr.h"
#include "game/core/run/GameMngr.h"
#include "game/core/save/SecretCipher.h"
#include "game/core/save/SecretPlayerPrefs.h"
#include "game/core/save/SecretPrefsEntry.h"
#include "game/meta/ads/RewardedAdScript.h"
#include "game/meta/lobby/GetRubyAction.h"
#include "game/meta/lobby/SettingWindow.h"
#include "game/meta/rewards/RubyPurse.h"

#include <gtest/gtest.h>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace vorrowdun {
namespace {

using testing::LobbyRun;

// The tests call this from a Relaunch callback, which runs before the new lobby starts, so the
// lobby finds the value when it reads its stored state. Numbers are passed as decimal text.
void StoreSecret(const char* key, const std::string& value) {
    SecretPlayerPrefs::SetString(key, value);
}

// An event of the shipped configuration's zone.
engine::AdEvent AdEvent(engine::AdEvent::Kind kind, int ad, bool success = false) {
    // The ad field numbers the request an event answers: below, the failed first request is 0 and
    // its retry is 1. success stays false unless given, and a granted reward has to pass true.
    engine::AdEvent e;
    e.kind    = kind;
    e.zoneId  = "vorrowdun-rewarded-zone";
    e.ad      = ad;
    e.success = success;
    return e;
}

// Reads the text of the counter on screen, not the purse. The two differ while a count-up is
// running or waiting, so tests compare this with Ruby() to tell what is owned from what is
// displayed.
std::string ShownRuby() {
    return LobbyRun::Lobby().rubyAmountText->String();
}

TEST(LobbyStore, AFreshInstallHoldsWhatTheLobbyWroteAndNothingElse) {
    LobbyRun lobby;
    // The settings have to be on disk before prefs.json is parsed below. If the flush fails the
    // test stops here, since there would be nothing sensible to compare.
    ASSERT_TRUE(engine::GetService<engine::SettingsStore>().Flush());
    // The file is read as raw JSON rather than through the getters, so a key nobody expected also
    // fails the test.
    const engine::Json stored = engine::Json::parse(lobby.temp.Get("prefs.json"));
    // The sign-in stores its calendar as it starts, and the wheel its countdown while a free spin
    // is there.
    EXPECT_EQ(
        stored["ints"].dump(),
        R"({"ActorIndex":0,"FirstLobby":1,"FreeTime":300,"Language":3,"SignInDays":0,"dayTime":0,"isSignIn":0})");
    EXPECT_TRUE(stored["floats"].empty());
    // Secret entries are filed under a key derived from their name, so the expected set is built
    // with KeyOf. A set keeps the comparison independent of the order in the file.
    std::set<std::string> secrets;
    for (const auto& entry : stored["strings"].items()) secrets.insert(entry.key());
    EXPECT_EQ(secrets, (std::set<std::string>{SecretPrefsEntry::KeyOf("RubyAmount"),
                                              SecretPrefsEntry::KeyOf("ActorLocked0")}));
    // The values are read back through SecretPlayerPrefs, which turns the stored entries into
    // plain text again.
    EXPECT_EQ(SecretPlayerPrefs::GetString("RubyAmount", ""), "20");
    EXPECT_EQ(SecretPlayerPrefs::GetString("ActorLocked0", ""), "1");
    EXPECT_TRUE(lobby.Saw("Ruby: 0 -> 20"));

    // Every launch starts in Simplified Chinese, whatever was chosen before.
    lobby.Relaunch([] { Prefs::Language.Set(10); });
    EXPECT_EQ(Prefs::Language.Get(), 3);
    EXPECT_EQ(Prefs::FirstLobby.Get(), 1);
}

// 10000 is the highest amount accepted. 10001 is not clamped to it but replaced by the starting
// 20, as are a missing value, a negative one and text with trailing letters such as 12x. 0 is a
// valid amount and stays 0.
TEST(RubyPurse, TheStoredAmountIsTakenAtTheLobbysStartUpTo10000) {
    const struct {
        std::optional<std::string> stored;
        int                        ruby;
    } rows[] = {
        {std::nullopt, 20}, {"10000", 10000}, {"10001", 20}, {"0", 0}, {"12x", 20}, {"-1", 20},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.stored.value_or("none"));
        LobbyRun lobby;
        lobby.Relaunch([&r] {
            // The first lobby has already stored its own 20. Without clearing the store, the row
            // with no stored value would read that entry and not test a missing one.
            engine::GetService<engine::SettingsStore>().DeleteAll();
            if (r.stored) StoreSecret("RubyAmount", *r.stored);
        });
        EXPECT_EQ(LobbyRun::Lobby().Ruby(), r.ruby);
        EXPECT_EQ(ShownRuby(), std::to_string(r.ruby));
        EXPECT_EQ(RubyPurse::Amount(), r.ruby) << "kept in the store as shown";
    }
}

TEST(RubyPurse, AnAmountWrittenWithAnotherSettingsKeyIsLeftForThatKey) {
    LobbyRun         lobby;
    SecretPrefsEntry other;
    lobby.Relaunch([&other] {
        // Make builds both key and value with the other cipher, and the pair goes straight into
        // the plain store. Writing through SecretPlayerPrefs would use the game's own settings key
        // instead. The 77 must neither be shown nor be overwritten.
        other = SecretPrefsEntry::Make("RubyAmount", "77", SecretCipher("AnotherSettingsKey345"));
        engine::GetService<engine::SettingsStore>().SetString(other.key, other.value);
    });
    EXPECT_EQ(LobbyRun::Lobby().Ruby(), 20);
    EXPECT_EQ(engine::GetService<engine::SettingsStore>().GetString(other.key), other.value)
        << "kept as it was";
}

// The rows show the stepping. A loss or zero is shown at once without a coin sound. A gain of 9
// goes up one by one, with 9 sounds. Gains of 10 and 13 take five steps of 2, and the last step
// brings the remainder: for 13, four steps reach 28 and the fifth adds 5 to give 33.
TEST(RubyPurse, AChangeIsKeptAtOnceAndOnlyTheCounterCountsUp) {
    const struct {
        int              amount;
        std::vector<int> shown; // what the counter shows, in turn
        int              coins; // coin sounds
    } rows[] = {
        {0, {20}, 0},
        {-1, {19}, 0},
        {9, {21, 22, 23, 24, 25, 26, 27, 28, 29}, 9},
        {10, {22, 24, 26, 28, 30}, 5},
        {13, {22, 24, 26, 28, 33}, 5},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.amount);
        LobbyRun lobby;
        // Drops the sounds made while the lobby started, so the count below belongs to this one
        // change.
        LobbyRun::Sounds().Clear();
        LobbyRun::Lobby().SetRubyMoney(r.amount);
        EXPECT_EQ(LobbyRun::Lobby().Ruby(), 20 + r.amount);
        EXPECT_EQ(RubyPurse::Amount(), 20 + r.amount);
        // Read before any frame has passed. The expected lists begin with 21 or 22 and not 20, so
        // the first step must happen inside SetRubyMoney itself.
        std::vector<int> shown = {std::stoi(ShownRuby())};
        // 40 frames of 1/32 second watch the counter for 1.25 seconds. A value is recorded when it
        // differs from the last one, so it does not matter how many frames it stays.
        for (int i = 0; i < 40; ++i) {
            lobby.Frame(1.0 / 32.0);
            const int now = std::stoi(ShownRuby());
            if (now != shown.back()) shown.push_back(now);
        }
        EXPECT_EQ(shown, r.shown);
        EXPECT_EQ(LobbyRun::Played("GetCoin"), r.coins);
    }
}

// The purse goes 20 + 10 + 13 - 40 = 3. The counter must end on 3 as well, although the purchase
// lowers it while two count-ups are still adding their steps.
TEST(RubyPurse, OverlappingCountUpsAPurchaseMeanwhileAndLeavingTheLobbyLoseNothing) {
    LobbyRun      lobby;
    LobbyManager& m = LobbyRun::Lobby();
    m.SetRubyMoney(10);
    m.SetRubyMoney(13);
    lobby.Frame(0.125);
    m.SetRubyMoney(-40); // a character bought while both count
    lobby.Run(1.0);
    EXPECT_EQ(m.Ruby(), 3);
    EXPECT_EQ(ShownRuby(), "3");
    m.SetRubyMoney(13);
    lobby.StartRun(0, 0); // the lobby goes before its count-up ends
    // 3 + 13 = 16. The full gain is in the purse from the moment of the call, so ending the
    // count-up early costs nothing, and the run starts with the same 16.
    EXPECT_EQ(RubyPurse::Amount(), 16);
    EXPECT_EQ(lobby.Game().secretRuby.GetInt(), 16);
}

// The rows fit 4000 coins a level, with the bar showing the share of the next one. 9000 coins are
// two levels, 8000, plus 1000 of the next 4000, which gives level 2 and a bar of 0.25. At exactly
// 4000 the level rises and the bar is empty again.
TEST(Lobby, ThePlayerLevelComesFromTheCoinsOfAllRuns) {
    const struct {
        int         coins;
        const char* text;
        float       bar;
    } rows[] = {{0, "0 等级", 0.0f},
                {3999, "0 等级", 3999.0f / 4000.0f},
                {4000, "1 等级", 0.0f},
                {9000, "2 等级", 0.25f}};
    for (const auto& r : rows) {
        LobbyRun lobby;
        lobby.Relaunch([&r] { StoreSecret("AccrueTotalCoin", std::to_string(r.coins)); });
        EXPECT_EQ(LobbyRun::Lobby().levelText->String(), r.text);
        EXPECT_FLOAT_EQ(LobbyRun::Lobby().expBar->FillAmount(), r.bar);
    }
}

TEST(Lobby, WindowsOpenAndCloseWithTheirSignals) {
    LobbyRun lobby;
    // Removes the requests sent during start-up, so the exact list at the end holds just the
    // signals of this test's windows.
    lobby.host->ClearRequests();
    lobby.Click("Canvas/ButtonGroup/NewGameButton");
    EXPECT_TRUE(LobbyRun::Shown("Canvas/NewGameWindow"));
    EXPECT_EQ(LobbyRun::Lobby().lobbyState, LobbyManager::LobbyState::NewGame);
    EXPECT_TRUE(lobby.Saw("window opened: NewGameWindow"));
    lobby.Click("Canvas/NewGameWindow/CloseButton");
    EXPECT_FALSE(LobbyRun::Shown("Canvas/NewGameWindow"));
    lobby.Click("Canvas/ButtonGroup/ContinueButton");
    EXPECT_TRUE(LobbyRun::Shown("Canvas/BlackScreen")) << "the load window dims the lobby";
    // Not enough Ruby over the load window: closing the message keeps the dimmer.
    LobbyRun::Lobby().ShowSellMessage(true);
    // The load window is still open under the message and needs the dimmer too, so closing the
    // message must not switch it off.
    lobby.Click("Canvas/SellMessage/CloseButton");
    EXPECT_TRUE(LobbyRun::Shown("Canvas/BlackScreen"));
    EXPECT_EQ(
        lobby.host->Requests(),
        (std::vector<std::string>{"OpenShowNewGameWindow", "CloseShowNewGameWindow", "OpenShowLoadGameWindow",
                                  "OpenShowSellMessage", "CloseShowSellMessage"}));
}

TEST(Lobby, TheBackKeyClosesWhatIsOnTop) {
    // The release gets a frame of its own, so that a following press counts as a new one and not
    // as a key still held down.
    const auto press = [](LobbyRun& lobby) {
        engine::GetService<engine::InputFeed>().SetKey(engine::KeyCode::Escape, true);
        lobby.Frame();
        engine::GetService<engine::InputFeed>().SetKey(engine::KeyCode::Escape, false);
        lobby.Frame();
    };
    {
        LobbyRun lobby; // only the shop: it closes
        LobbyRun::Lobby().ShowShopWindow();
        press(lobby);
        EXPECT_FALSE(LobbyRun::Shown("Canvas/ShopWindow"));
        press(lobby); // nothing open: nothing happens
        EXPECT_FALSE(LobbyRun::Shown("Canvas/ExitWindow")) << "the back key never opens the quit window";
    }
    {
        LobbyRun lobby; // the quit window and another message: nothing
        LobbyRun::Lobby().ShowExitWindow();
        LobbyRun::Lobby().ShowSellMessage(true);
        press(lobby);
        EXPECT_TRUE(LobbyRun::Shown("Canvas/SellMessage"));
        EXPECT_TRUE(LobbyRun::Shown("Canvas/ExitWindow"));
    }
    {
        LobbyRun lobby; // a rewarded ad pending: nothing
        LobbyRun::Lobby().ShowSettingWindow();
        // No answer is given to this ad, so it is still pending when the key is pressed.
        RewardedAdScript::instance->CallShowAd(RewardedAdScript::AdState::GetRuby);
        press(lobby);
        EXPECT_TRUE(LobbyRun::Shown("Canvas/SettingWindow"));
        // Failing the ad ends the wait. The same press then closes the window, which shows that
        // the pending ad was what blocked it before.
        RewardedAdScript::instance->AdFailed();
        press(lobby);
        EXPECT_FALSE(LobbyRun::Shown("Canvas/SettingWindow"));
        // Stored() asks whether the key was written at all. Comparing the value could pass on a
        // default alone.
        EXPECT_TRUE(Prefs::OnMusic.Stored()) << "closed by the back key, the settings are stored";
    }
}

TEST(Lobby, TheShopsAdPaysOneToThreeRubyASecondAfterItsPopup) {
    LobbyRun lobby;
    lobby.Click("Canvas/RubyGroup/ShopButton");
    // The roll is scripted to fix the amounts checked below: 20 + 3 = 23.
    engine::Random::ScriptInts({1}); // 3 Ruby
    lobby.Click("Canvas/ShopWindow/FreeRubyButton");
    // Answers the first request, number 0. The second click makes a new request, so the answers
    // after it carry number 1.
    lobby.ads->Answer(AdEvent(engine::AdEvent::Kind::RequestFailed, 0));
    lobby.Frame();
    EXPECT_TRUE(LobbyRun::Shown("Canvas/ShopWindow/NoAdsText")) << "a failed ad says so";
    lobby.Click("Canvas/ShopWindow/FreeRubyButton");
    EXPECT_FALSE(LobbyRun::Shown("Canvas/ShopWindow/NoAdsText"));
    lobby.ads->Answer(AdEvent(engine::AdEvent::Kind::Delivered, 1));
    lobby.ads->Answer(AdEvent(engine::AdEvent::Kind::RewardGranted, 1, true), 0.25);
    // Half a second is enough for the grant and its popup but not for the count-up: the purse
    // holds 23 while the counter still shows 20. The further 1.5 seconds below let the count-up
    // begin and finish.
    lobby.Run(0.5);
    EXPECT_TRUE(LobbyRun::Shown("Canvas/GetRubyWindow"));
    EXPECT_EQ(LobbyRun::Lobby().Ruby(), 23) << "kept at once";
    EXPECT_EQ(ShownRuby(), "20");
    lobby.Run(1.5);
    EXPECT_EQ(ShownRuby(), "23");
    EXPECT_EQ(LobbyRun::Lobby().getRubyAction->rubyAmountText->String(), "+3");
}

TEST(Lobby, AHostGrantAfterTheLobbyWasLeftPaysIntoThePurse) {
    LobbyRun lobby;
    lobby.Click("Canvas/ButtonGroup/AddCoinButton");
    EXPECT_EQ(lobby.host->Requests().back(), "RewardAddCoin");
    lobby.StartRun(0, 0);
    // The grant has to arrive with no lobby there. If the instance were still set, the reward
    // would take the usual way and the test would prove nothing.
    ASSERT_FALSE(LobbyManager::instance);
    lobby.host->AnswerReward("RewardAddCoin");
    lobby.Frame();
    // 20 + 100 = 120. The purse is paid without the lobby, and the run's counter has to follow,
    // because it was started with the old amount.
    EXPECT_EQ(RubyPurse::Amount(), 120);
    EXPECT_EQ(lobby.Game().secretRuby.GetInt(), 120) << "the run's counter shows it";
    EXPECT_TRUE(lobby.Saw("Ruby: 20 -> 120"));
    EXPECT_FALSE(lobby.log.Contains("[error]"));
}

TEST(Settings, AMissingLanguageFollowsTheSystemAndAChoiceIsStoredWhenTheWindowCloses) {
    LobbyRun lobby;
    lobby.app->language = engine::SystemLanguage::Portuguese;
    // The scene is reloaded afterwards without a relaunch. A launch would store language 3 again
    // and hide what happens when the key is missing.
    LobbyRun::Lobby().TestDeletePlayerPrefs(); // while the game runs
    engine::LoadScene(1);
    lobby.Run(2.0);
    // The fallback of -1 makes a language that was not stored show up as -1, so 5 proves that the
    // system's choice was written.
    EXPECT_EQ(Prefs::Language.Get(-1), 5);
    EXPECT_EQ(LobbyRun::Lobby().textList.tapText->String(), "Toque para Começar");
    lobby.Click("Canvas/ButtonGroup/SettingButton");
    lobby.Click("Canvas/SettingWindow/Language10");
    EXPECT_EQ(Prefs::Language.Get(), 5) << "stored when the window closes";
    lobby.Click("Canvas/SettingWindow/CloseButton");
    EXPECT_EQ(Prefs::Language.Get(), 10);
    EXPECT_EQ(LobbyRun::Lobby().textList.tapText->String(), "Touchez pour commencer");
    EXPECT_EQ(SettingWindow::LanguageOfSystem("Unknown"), 0);
}

TEST(Settings, TheSwitchesActAtOnceWithTheirSounds) {
    LobbyRun lobby;
    lobby.Click("Canvas/ButtonGroup/SettingButton");
    LobbyRun::Sounds().Clear();
    // The switch takes effect before the sound of its own click, so switching off is silent and
    // switching on is heard.
    lobby.Click("Canvas/SettingWindow/FXSoundButton");
    EXPECT_EQ(LobbyRun::Played("ButtonDown"), 0) << "switched off: silent";
    lobby.Click("Canvas/SettingWindow/FXSoundButton");
    EXPECT_EQ(LobbyRun::Played("ButtonDown"), 1) << "switched on: heard";
    lobby.app->ClearRequests();
    lobby.Click("Canvas/SettingWindow/VibrateButton"); // off
    lobby.Click("Canvas/SettingWindow/VibrateButton"); // on: one vibration
    EXPECT_EQ(lobby.app->Requests(), std::vector<std::string>{"vibrate"});
    lobby.Click("Canvas/SettingWindow/MusicButton");
    // The sound manager changes with the click, while the window is still open. The stored
    // settings are checked after the close.
    EXPECT_FALSE(engine::FindComponent<LobbySoundMngr>()->onMusic);
    lobby.Click("Canvas/SettingWindow/CloseButton");
    // Music was pressed once and ends off. Effects and vibration were pressed twice, so both are
    // back on.
    EXPECT_EQ(Prefs::OnMusic.Get(), 0);
    EXPECT_EQ(Prefs::OnSound.Get(), 1);
    EXPECT_EQ(Prefs::OnVibrate.Get(), 1);
}

TEST(LobbyOpening, TheCounterAndButtonsComeAfter067SecondsAndTheCharacterHalfASecondLater) {
    LobbyRun lobby;
    engine::LoadScene(1);
    lobby.Frame(1.0 / 64.0); // the lobby is built at this frame's end
    lobby.Frame(1.0 / 64.0); // its first frame
    // Times are measured from the lobby's first frame, after the two frames that load and build
    // it.
    const double first   = engine::Time::UnscaledNow();
    double       buttons = -1.0, character = -1.0;
    // 120 frames of 1/64 second cover 1.875 seconds, well past both moments. A group that does not
    // appear leaves its time at -1 and fails the checks.
    for (int i = 0; i < 120; ++i) {
        lobby.Frame(1.0 / 64.0);
        const double t = engine::Time::UnscaledNow() - first;
        if (buttons < 0.0 && LobbyRun::Shown("Canvas/ButtonGroup")) buttons = t;
        if (character < 0.0 && LobbyRun::Shown("Canvas/ActorUIGroup")) character = t;
    }
    // The first frame at or after each moment.
    EXPECT_EQ(buttons, 43.0 / 64.0);
    // Multiples of 1/64 are exact in binary, so the doubles can be compared directly. 42/64 is
    // 0.656 and 43/64 is 0.672, the first frame past 0.67. 74/64 is 1.156 and 75/64 is 1.172, the
    // first past 1.17.
    EXPECT_EQ(character, 75.0 / 64.0);
}

} // namespace
} // namespace vorrowdun
