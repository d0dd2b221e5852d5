/*
 * Keeps the player's Ruby and level, opens and closes the lobby's windows, and puts the texts into
 * the chosen language. A change of Ruby is stored at once by Commit, while counting_ holds what
 * the counter has yet to show and the CountUp routines work it down. Window methods leave their
 * result in lobbyState, onRubyShop or onMessage, and BackKey reads these from the message down to
 * the window to decide what to close. Summary gathers the lobby's state as JSON from the stored
 * settings and the other managers.
 */
#include "game/meta/lobby/LobbyManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/platform/Platform.h"
#include "engine/storage/SettingsStore.h"
#include "game/core/feedback/LobbySoundMngr.h"
#include "game/core/run/RunEvents.h"
#include "game/core/save/StoredSettings.h"
#include "game/data/FindTagged.h"
#include "game/data/Language.h"
#include "game/meta/ads/RewardedAdScript.h"
#include "game/meta/host/SendMsgAndroidUtil.h"
#include "game/meta/lobby/ChoiceActorMngr.h"
#include "game/meta/lobby/ChoiceLevelWindow.h"
#include "game/meta/lobby/GetRubyAction.h"
#include "game/meta/lobby/LoadLevelWindow.h"
#include "game/meta/lobby/SettingWindow.h"
#include "game/meta/rewards/AwardOfDayManager.h"
#include "game/meta/rewards/RubyPurse.h"
#include "game/meta/rewards/SpinWheelManager.h"

#include <string>

namespace vorrowdun {

engine::Ref<LobbyManager> LobbyManager::instance;

namespace {

constexpr float kStepSeconds = 0.1f;
constexpr float kRewardDelay = 1.0f; // from the shop ad's success to its Ruby counting up

bool AdPending() {
    return RewardedAdScript::instance && RewardedAdScript::instance->cfPlay;
}

// Called after the window has changed, with the state SetWindow returned or the one asked for.
void Signal(std::string_view screen, bool open) {
    SendMsgAndroidUtil::Instance().ClickOpenUIBtn(screen, open);
}

void SetShown(const engine::Ref<engine::Text>& text, bool shown) {
    if (text) text->gameObject().SetActive(shown);
}

// The font sizes of the five start-item labels by language: items 0..2, item 3, item 4.
// clang-format off
struct ItemFontSizes { int first, fourth, fifth; };
// Row r belongs to languageIndex r, so the order matters; a further language needs a row here and
// a wider range in ChangeLanguage.
constexpr ItemFontSizes kItemFontSizes[] = {
//   first  fourth  fifth       language
    {24,    23,     24},     // 0 English, and any index outside 1..10
    {26,    26,     26},     // 1 Korean
    {16,    26,     26},     // 2 Japanese
    {26,    26,     26},     // 3 Simplified Chinese
    {26,    26,     26},     // 4 Traditional Chinese
    {18,    18,     18},     // 5 Portuguese
    {20,    20,     20},     // 6 Russian
    {24,    20,     24},     // 7 Turkish
    {20,    20,     20},     // 8 Spanish
    {28,    21,     21},     // 9 Thai
    {19,    20,     24},     // 10 French
};
// clang-format on

} // namespace

// ---------------------------------------------------------------- creation

void LobbyManager::OnCreate() {
    // The first manager keeps the place while it exists; a later one does not replace it.
    if (!instance) instance = this;
    soundMngr       = TaggedComponent<LobbySoundMngr>("SoundManager");
    choiceActorMngr = gameObject().GetComponent<ChoiceActorMngr>();
    settingWindow   = TaggedComponent<SettingWindow>("Button_Action");
    if (windowList.getRubyWindow) getRubyAction = windowList.getRubyWindow->GetComponent<GetRubyAction>();
    ReadRuby();
    ReadLevel();
}

void LobbyManager::OnStart() {
    // BackKey starts with nothing to close.
    onMessage  = false;
    onRubyShop = false;
    lobbyState = LobbyState::None;
}

void LobbyManager::ReadRuby() {
    // An entry that does not decipher (written with another settings key) is kept as it is: the
    // right key in the configuration reads it again. The lobby shows the default meanwhile.
    if (Prefs::RubyAmount.Unreadable()) {
        secretRuby.Set(defaultRuby);
        ShowRubyText();
        // Leaves before RubyPurse::Store is reached, so the default is shown but not written over
        // the entry.
        return;
    }
    // None stored, or one that does not read as a number, reads as -1.
    const int stored = Prefs::RubyAmount.GetInt(-1);
    // A first start and an amount above the limit both get the default, which is stored at once.
    // The second argument is the balance before, as in Commit, with 0 standing for none. A stored
    // 0 is a real balance and is kept.
    if (stored == -1 || stored > kRubyLimit) {
        secretRuby.Set(defaultRuby);
        RubyPurse::Store(secretRuby, stored == -1 ? 0 : stored);
    } else {
        secretRuby.Set(stored);
    }
    ShowRubyText();
}

void LobbyManager::ReadLevel() {
    expPoint    = Prefs::AccrueTotalCoin.GetInt();
    // levelPerCoin is the number of coins in one level and must not be 0. If it were 100, 250
    // coins would give level 2 and a bar filled to 0.5.
    playerLevel = expPoint / levelPerCoin;
    if (levelText) levelText->SetString(std::to_string(playerLevel) + " 等级");
    if (expBar)
        expBar->SetFillAmount(static_cast<float>(expPoint % levelPerCoin) / static_cast<float>(levelPerCoin));
}

void LobbyManager::MergeDataFromPlayerPrefs(const std::function<void()>& function) {
    secretRuby.Set(Prefs::RubyAmount.GetInt());
    counting_.clear();
    ShowRubyText();
    ReadLevel();
    if (choiceActorMngr) choiceActorMngr->SelectActor(choiceActorMngr->actorIndex);
    if (choiceLevelSetting && choiceLevelWindow) choiceLevelWindow->RenewalAllLevel();
    // Comes last, so the callback finds the balance, the level and the character already renewed.
    if (function) function();
}

// ---------------------------------------------------------------- Ruby

void LobbyManager::SetRubyMoney(int amount) {
    if (amount == 0) return;
    // Stored before a single step is shown, so a count cut short by leaving the lobby costs the
    // player nothing. Spending shows at once; a gain is counted up.
    Commit(amount);
    if (amount < 0) {
        ShowRubyText();
        return;
    }
    const int id  = nextCount_++;
    // Entered before the routine starts, so the counter begins at the old amount: with 10 Ruby and
    // a gain of 3, the balance is 13, 3 are held back and 10 is shown. Each gain has its own id,
    // so overlapping counts do not mix.
    counting_[id] = amount;
    if (!StartRoutine(CountUp(id, amount, 0.0f))) {
        // With no routine to work the entry down, the counter would stay short by this amount.
        counting_.erase(id);
        ShowRubyText();
    }
}

void LobbyManager::Commit(int amount) {
    // Read before the balance changes, because Store takes both the new amount and the old one.
    const int before = secretRuby.GetInt();
    secretRuby.Set(RubyPurse::Sum(before, amount));
    RubyPurse::Store(secretRuby, before);
}

int LobbyManager::ShownRuby() const {
    int shown = Ruby();
    // Gains still counting are taken off the balance again, which makes the text lag behind what
    // the player owns.
    for (const auto& [id, left] : counting_) shown = RubyPurse::Sum(shown, -left);
    return shown;
}

void LobbyManager::ShowRubyText() {
    if (rubyAmountText) rubyAmountText->SetString(std::to_string(ShownRuby()));
}

// Shows a gain that is already in the balance. Below 10 it goes one Ruby at a time, every 0.1 s;
// from 10 on it takes five steps whatever the amount, so a large gain does not take longer.
engine::Routine LobbyManager::CountUp(int id, int amount, float delay) {
    if (delay > 0.0f) co_await engine::WaitSeconds(delay);
    const auto step = [this, id](int shownNow) {
        counting_[id] -= shownNow;
        ShowRubyText();
        if (soundMngr) soundMngr->CoinSound();
        if (rubyGroupAni) rubyGroupAni->SetTrigger("Boing");
    };
    if (amount < 10) {
        for (int i = 0; i < amount; ++i) {
            step(1);
            co_await engine::WaitSeconds(kStepSeconds);
        }
    } else {
        // Cut to a whole number: for 23 a fifth is 4, four steps show 16, and the last step shows
        // the 7 left in counting_, so the rounding loses nothing.
        const int fifth = static_cast<int>(static_cast<float>(amount) * 0.2f);
        for (int i = 0; i < 4; ++i) {
            step(fifth);
            co_await engine::WaitSeconds(kStepSeconds);
        }
        step(counting_[id]);
    }
    counting_.erase(id);
    ShowRubyText();
}

// ---------------------------------------------------------------- windows

bool LobbyManager::Shown(const engine::Ref<engine::GameObject>& window) {
    // Asks for the window's own switch, and a window missing from the scene counts as closed.
    return window && window->ActiveSelf();
}

bool LobbyManager::SetWindow(const engine::Ref<engine::GameObject>& window, bool open) {
    // Returns false even when asked to open, so callers that go by the result set no state and no
    // black screen for a window that is not there.
    if (!window) return false;
    if (open && !window->ActiveSelf()) RunEvents::Report("window opened: " + window->Name());
    window->SetActive(open);
    return open;
}

void LobbyManager::SetBlackScreen(bool on) {
    if (blackScreen) blackScreen->SetActive(on);
}

void LobbyManager::ButtonSound() {
    if (soundMngr) soundMngr->ButtonDownSound();
}

void LobbyManager::ErrorSound() {
    if (soundMngr) soundMngr->ErrorSound();
}

void LobbyManager::ShowNewGameWindow() {
    if (actorLocked) {
        ErrorSound();
        return;
    }
    ButtonSound();
    // One call both opens and closes: the window gets the opposite of its present state, and the
    // result sets lobbyState. BackKey relies on this to close a window by calling its method
    // again.
    const bool open = SetWindow(windowList.newGameWindow, !Shown(windowList.newGameWindow));
    Signal("ShowNewGameWindow", open);
    lobbyState = open ? LobbyState::NewGame : LobbyState::None;
}

void LobbyManager::ShowLoadGameWindow() {
    ButtonSound();
    const bool closing = Shown(windowList.loadGameWindow);
    // The window waits for its ad's answer.
    if (closing && AdPending()) return;
    const bool open = SetWindow(windowList.loadGameWindow, !closing);
    SetBlackScreen(open);
    Signal("ShowLoadGameWindow", open);
    lobbyState = open ? LobbyState::LoadGame : LobbyState::None;
}

void LobbyManager::ShowSettingWindow() {
    ButtonSound();
    const bool closing = Shown(windowList.settingWindow);
    // Saved on closing only, while the window is still shown.
    if (closing && settingWindow) settingWindow->SaveSetting();
    const bool open = SetWindow(windowList.settingWindow, !closing);
    SetBlackScreen(open);
    Signal("ShowSettingWindow", open);
    lobbyState = open ? LobbyState::Setting : LobbyState::None;
}

void LobbyManager::ShowInfoWindow() {
    ButtonSound();
    const bool open = SetWindow(windowList.infoWindow, !Shown(windowList.infoWindow));
    SetBlackScreen(open);
    Signal("ShowInfoWindow", open);
    lobbyState = open ? LobbyState::Info : LobbyState::None;
}

void LobbyManager::ShowManualWindow() {
    ButtonSound();
    // The black screen is left as it is here, unlike for the info window.
    const bool open = SetWindow(windowList.manualWindow, !Shown(windowList.manualWindow));
    Signal("ShowManualWindow", open);
    lobbyState = open ? LobbyState::Manual : LobbyState::None;
}

void LobbyManager::ShowShopWindow() {
    ButtonSound();
    const bool open = SetWindow(windowList.shopWindow, !Shown(windowList.shopWindow));
    // The load window gives way to the shop, and lobbyState is cleared with it so that BackKey
    // does not toggle it open later. Closing the shop does not bring it back.
    if (open && Shown(windowList.loadGameWindow)) {
        windowList.loadGameWindow->SetActive(false);
        lobbyState = LobbyState::None;
    }
    SetBlackScreen(open);
    Signal("ShowShopWindow", open);
    // The shop has its own flag rather than a lobbyState, so another window's state survives
    // beneath it.
    onRubyShop = open;
}

void LobbyManager::ShowSellMessage(bool on) {
    on ? ErrorSound() : ButtonSound();
    SetWindow(windowList.sellMessage, on);
    // This message can lie over the load window, when its Ruby button finds no Ruby; the black
    // screen then has to stay after the message closes.
    SetBlackScreen(on || Shown(windowList.loadGameWindow));
    Signal("ShowSellMessage", on);
    onMessage = on;
}

// The shared path of the messages whose black screen follows the message alone. Both opening and
// closing play the button sound.
void LobbyManager::ShowMessageWindow(const engine::Ref<engine::GameObject>& window, std::string_view signal,
                                     bool on) {
    ButtonSound();
    SetWindow(window, on);
    SetBlackScreen(on);
    Signal(signal, on);
    onMessage = on;
}

void LobbyManager::ShowSaveRemoveMessage(bool on) {
    ShowMessageWindow(windowList.saveRemoveMessage, "ShowSaveRemoveMessage", on);
}

void LobbyManager::ShowBuyLevelWindow(bool on) {
    ShowMessageWindow(windowList.buyLevelWindow, "ShowBuyLevelWindow", on);
}

void LobbyManager::ShowBuyActorWindow(bool on) {
    ShowMessageWindow(windowList.buyActorWindow, "ShowBuyActorWindow", on);
}

void LobbyManager::ShowExitWindow() {
    ButtonSound();
    const bool open = SetWindow(windowList.exitWindow, !Shown(windowList.exitWindow));
    SetBlackScreen(open);
    // Counts as a message, so BackKey stops at it instead of reaching the windows below.
    onMessage = open;
}

void LobbyManager::CloseGetRubyWindow() {
    SetWindow(windowList.getRubyWindow, false);
    onMessage = false;
}

void LobbyManager::ExitGame() {
    engine::GetService<engine::Platform>().App().Quit();
}

void LobbyManager::OnFrame() {
    if (engine::Input::KeyDown(engine::KeyCode::Escape) || engine::Input::KeyDown(engine::KeyCode::Backspace))
        BackKey();
}

// Closes one layer per press: a message first, then the shop, then the window in lobbyState. The
// press is ignored while an ad is pending.
void LobbyManager::BackKey() {
    if (AdPending()) return;
    if (onMessage) {
        // The exit window stays open on the back key.
        if (Shown(windowList.exitWindow)) return;
        if (Shown(windowList.sellMessage)) {
            ShowSellMessage(false);
        } else if (Shown(windowList.saveRemoveMessage)) {
            ShowSaveRemoveMessage(false);
        } else if (Shown(windowList.buyLevelWindow)) {
            ShowBuyLevelWindow(false);
        } else if (Shown(windowList.buyActorWindow)) {
            ShowBuyActorWindow(false);
        } else if (Shown(windowList.getRubyWindow)) {
            CloseGetRubyWindow();
        }
        // As long as onMessage is set, the press ends here, even if none of the messages above is
        // shown.
        return;
    }
    if (onRubyShop) {
        ShowShopWindow();
        return;
    }
    switch (lobbyState) {
    case LobbyState::NewGame:
        ShowNewGameWindow();
        break;
    case LobbyState::LoadGame:
        ShowLoadGameWindow();
        break;
    case LobbyState::Setting:
        ShowSettingWindow();
        break;
    case LobbyState::Info:
        ShowInfoWindow();
        break;
    case LobbyState::Manual:
        ShowManualWindow();
        break;
    case LobbyState::None:
        break;
    }
}

// ---------------------------------------------------------------- the shop's ad

void LobbyManager::ShowAd_GetRuby() {
    if (AdPending() || !RewardedAdScript::instance) return;
    // The notice of an earlier failure goes before the next ad is asked for.
    SetShown(textList.noAdsText, false);
    RewardedAdScript::instance->CallShowAd(RewardedAdScript::AdState::GetRuby);
}

void LobbyManager::ShowGetRubyWindow() {
    // Drawn once, so the window and the balance get the same amount.
    const int amount = RandomRubyAmount();
    SetWindow(windowList.getRubyWindow, true);
    if (getRubyAction) getRubyAction->ShowRubyWindow(amount);
    onMessage = true;
    // The Ruby is the player's from now on; the counter shows it a second later.
    Commit(amount);
    const int id  = nextCount_++;
    counting_[id] = amount;
    // Goes round SetRubyMoney because that counts without a delay. If the routine does not start,
    // the entry is dropped and the next line shows the whole gain.
    if (!StartRoutine(CountUp(id, amount, kRewardDelay))) counting_.erase(id);
    ShowRubyText();
}

void LobbyManager::FailAd_GetRuby() {
    SetShown(textList.noAdsText, true);
    ErrorSound();
}

int LobbyManager::RandomRubyAmount() {
    const int r = engine::Random::IntInRange(0, 101);
    // 0 and 1 give 3 Ruby, 2 to 19 give 2, and from 20 on it is 1.
    return r < 2 ? 3 : r < 20 ? 2 : 1;
}

void LobbyManager::EnterRun(int level, int actor, bool loadSaved) {
    // The choices are stored before the scene is loaded, since they reach the next scene through
    // the settings. LoadLevel is 1 for a saved run, as GameLoad sets it too, and 0 for a new one.
    Prefs::BGLevel.Set(level);
    Prefs::ActorIndex.Set(actor);
    Prefs::LoadLevel.Set(loadSaved ? 1 : 0);
    Signal("Logoling", true);
    engine::LoadScene(2);
}

void LobbyManager::CallBuyLevel() {
    if (!choiceLevelWindow) return;
    ChoiceLevelWindow::AskForLevel(choiceLevelWindow->locklevelIndex);
}

// ---------------------------------------------------------------- texts

void LobbyManager::ChangeLanguage() {
    const GlobalLanguage& table = Language::Table();
    const auto row = [&](int r) { return table.Text(GlobalLanguage::kUITextSheet, r, languageIndex); };
    // English and Korean share the first font, all other indexes use the second.
    const std::string& font = languageFont[languageIndex == 0 || languageIndex == 1 ? 0 : 1];
    const auto         set  = [&](const engine::Ref<engine::Text>& text, const std::string& value) {
        if (!text) return;
        text->SetFont(font);
        text->SetString(value);
    };
    TextGroup& t = textList;
    set(t.tapText, row(1));
    set(t.newGameText, row(2));
    for (const auto& text : t.continueText) set(text, row(3));
    set(t.startText, row(4));
    // The first three start items share one row of the table; the last two have their own.
    for (int i = 0; i < 3; ++i) set(t.addItemTexts[static_cast<std::size_t>(i)], row(5));
    set(t.addItemTexts[3], row(6));
    set(t.addItemTexts[4], row(7));
    set(t.rubyShopText, row(8));
    set(t.freeText, row(9));
    set(t.rubyText, row(10));
    set(t.buyActorMent, row(11));
    set(t.buyLevelMent, row(12));
    set(t.sellMent, row(13) + "\n" + row(14));
    set(t.saveRemoveMent, row(15) + "\n" + row(16));
    set(t.quitMent, row(17));
    set(t.noAdsText, row(18));
    set(t.loadNoAdsText, row(18));
    set(t.loadNow, row(19));

    const ItemFontSizes& sizes =
        kItemFontSizes[languageIndex >= 1 && languageIndex <= 10 ? static_cast<std::size_t>(languageIndex)
                                                                 : 0];
    // Sizes are set per language because the labels differ in length: in Japanese items 0 to 2 get
    // 16 and the last two 26, in Thai 28 and then 21.
    for (std::size_t i = 0; i < 5; ++i) {
        if (!t.addItemTexts[i]) continue;
        const int size = i < 3 ? sizes.first : i == 3 ? sizes.fourth : sizes.fifth;
        t.addItemTexts[i]->SetSize(static_cast<float>(size));
    }
}

void LobbyManager::TestDeletePlayerPrefs() {
    // Clears the store alone; the Ruby, level and other values already read stay in memory.
    engine::GetService<engine::SettingsStore>().DeleteAll();
}

// ---------------------------------------------------------------- summary

engine::Json LobbyManager::Summary() {
    const LobbyManager* lobby = instance.Get();
    if (!lobby) return engine::Json();
    engine::Json s;
    s["playerLevel"]        = lobby->playerLevel;
    // Made an array first, so that with nothing unlocked the key still holds an empty list. The
    // entries are indexes, not names.
    s["charactersUnlocked"] = engine::Json::array();
    for (int actor = 0; actor < 4; ++actor)
        if (Prefs::ActorLocked(actor).Unlocked()) s["charactersUnlocked"].push_back(actor);
    s["levelsUnlocked"] = engine::Json::array();
    for (int level = 0; level < 5; ++level)
        if (ChoiceLevelWindow::LevelUnlocked(level)) s["levelsUnlocked"].push_back(level);
    s["loadCoolDown"]                 = LoadLevelWindow::RemainingCoolDown();
    const AwardOfDayManager* calendar = AwardOfDayManager::Instance.Get();
    s["signInDays"]                   = calendar ? calendar->SignInDays : Prefs::SignInDays.Get();
    s["signedInToday"]                = (calendar ? calendar->isSignIn : Prefs::isSignIn.Get()) == 1;
    const SpinWheelManager* wheel     = SpinWheelManager::instance.Get();
    s["freeSpinIn"]                   = wheel ? engine::Json(wheel->FreeSpinIn()) : engine::Json();
    return s;
}

} // namespace vorrowdun
