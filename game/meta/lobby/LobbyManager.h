// The lobby, the screen between runs: the player's Ruby, the player level earned from the coins
// of every run, the lobby's windows and messages (each told to the host as it opens and
// closes), the back key, the shop's Ruby for an ad, and the lobby's texts in the chosen
// language. On the object tagged "GameManager" of the lobby scene.
//
// A change of Ruby is kept and stored at once; only the number shown counts up to it, so a
// purchase made while it counts, two rewards that overlap, or leaving the lobby meanwhile lose
// nothing.
#pragma once

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Color.h"
#include "engine/storage/JsonRecord.h"
#include "engine/ui/Graphic.h"
#include "game/core/save/SecretInt.h"

#include <array>
#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace vorrowdun {

class ChoiceActorMngr;
class ChoiceLevelWindow;
class FadeInOut;
class GetRubyAction;
class LoadLevelWindow;
class LobbySoundMngr;
class SettingWindow;

class LobbyManager : public engine::Component {
public:
    // Which lobby window the back key closes.
    enum class LobbyState : int { None = 0, NewGame = 1, LoadGame = 2, Setting = 3, Info = 4, Manual = 5 };

    // The lobby's windows and messages (scene data).
    struct WindowGroup {
        engine::Ref<engine::GameObject> newGameWindow, loadGameWindow, settingWindow, infoWindow,
            manualWindow, shopWindow, buyActorWindow, buyLevelWindow, getRubyWindow,
            sellMessage,       // not enough Ruby
            saveRemoveMessage, // a new game replaces the level's saved run
            exitWindow;        // quit?
    };
    // The lobby's localised texts (scene data).
    struct TextGroup {
        engine::Ref<engine::Text>                tapText, newGameText;
        std::array<engine::Ref<engine::Text>, 2> continueText;
        engine::Ref<engine::Text>                startText;
        std::array<engine::Ref<engine::Text>, 5> addItemTexts;
        engine::Ref<engine::Text> rubyShopText, freeText, rubyText, noAdsText, loadNoAdsText, buyActorMent,
            buyLevelMent, sellMent, saveRemoveMent, quitMent, loadNow;
    };

    static constexpr int kDefaultRuby = 20;
    // A stored purse above this is taken for damaged and starts again from kDefaultRuby.
    static constexpr int kRubyLimit = 10000;

    // The lobby's manager: the first made while none lives.
    static engine::Ref<LobbyManager> instance;

    engine::Ref<ChoiceLevelWindow>  choiceLevelWindow;          // scene data
    bool                            choiceLevelSetting = false; // the level cards are built
    engine::Ref<LoadLevelWindow>    loadLevelWindow;            // scene data
    engine::Ref<ChoiceActorMngr>    choiceActorMngr;
    engine::Ref<LobbySoundMngr>     soundMngr;
    engine::Ref<SettingWindow>      settingWindow;
    engine::Ref<FadeInOut>          fadeInOut; // scene data
    LobbyState                      lobbyState     = LobbyState::None;
    bool                            onRubyShop     = false;
    bool                            onMessage      = false;
    int                             defaultRuby    = kDefaultRuby;
    bool                            actorLocked    = false; // the carousel shows a locked character
    int                             lockActorPrice = 40;
    int                             expPoint       = 0; // coins of all runs
    int                             playerLevel    = 0;
    engine::Ref<engine::Text>       levelText; // scene data
    engine::Ref<engine::Image>      expBar;    // scene data
    int                             levelPerCoin = 4000;
    WindowGroup                     windowList;  // scene data
    engine::Ref<engine::GameObject> blackScreen; // scene data
    int                             languageIndex = 0;
    std::array<std::string, 2>      languageFont; // English and Korean, then the others (scene data)
    TextGroup                       textList;     // scene data
    engine::Ref<engine::Animator>   rubyGroupAni; // scene data; "Boing"
    engine::Ref<GetRubyAction>      getRubyAction;
    SecretInt                       secretRuby;
    engine::Ref<engine::Text>       rubyAmountText;                                   // scene data
    engine::Color                   errorTextColor = engine::Color(0.9f, 0.2f, 0.2f); // scene data

    // Ruby + `amount` (negative to pay), kept and stored at once. The number shown follows: at
    // once for a payment, in single steps of 0.1 s for 1..9, in four steps and the total for 10
    // or more, each step with the coin sound and a bounce.
    void SetRubyMoney(int amount);
    // The Ruby kept now (what a price is tested against).
    [[nodiscard]] int Ruby() const { return secretRuby.GetInt(); }
    // What the Ruby counter shows now.
    [[nodiscard]] int ShownRuby() const;

    // Reads Ruby and the player level from the store again, shows the carousel's character and
    // the level cards again, then runs `function`.
    void MergeDataFromPlayerPrefs(const std::function<void()>& function);

    // The windows: each opens or closes its window and signals the host.
    void ShowNewGameWindow();
    void ShowLoadGameWindow();
    void ShowSettingWindow();
    void ShowInfoWindow();
    void ShowManualWindow();
    void ShowShopWindow();
    void ShowSellMessage(bool on);
    void ShowSaveRemoveMessage(bool on);
    void ShowBuyLevelWindow(bool on);
    void ShowBuyActorWindow(bool on);
    void ShowExitWindow();
    void CloseGetRubyWindow();
    void ExitGame();

    // The shop's free Ruby: asks for a rewarded ad; its success shows the reward popup and pays
    // the reward, its failure says there is no ad.
    void ShowAd_GetRuby();
    void ShowGetRubyWindow();
    void FailAd_GetRuby();
    // One draw of the shop ad's reward: 3 Ruby in 2 of 101 draws, 2 in 18, else 1.
    [[nodiscard]] static int RandomRubyAmount();

    // Enters a run straight from the lobby, past its locks and prices, as its windows do once the
    // player has chosen: stores "BGLevel", "ActorIndex" and "LoadLevel" (1 continues the level's
    // saved run) and loads the loading scene. For the program's --level, --character and
    // --continue, and for tests.
    void EnterRun(int level, int actor, bool loadSaved);

    // The buy-level window's button: a host ad that unlocks the level offered now.
    void CallBuyLevel();
    // The lobby's texts and fonts in `languageIndex`.
    void ChangeLanguage();
    // Deletes every stored setting, plain and encrypted.
    void TestDeletePlayerPrefs();
    // The cloud copy does not exist: nothing happens.
    void CallSaveToCloudNoUI() {}

    // The back key: closes the open message, else the shop, else the window on top; nothing while
    // a rewarded ad is pending or the quit window is open.
    void BackKey();

    // What the headless summary shows of the lobby: the player level, the characters and levels
    // unlocked, the seconds left of the load cool-down, the sign-in's days claimed this cycle and
    // whether today is claimed, and the seconds until a free spin; null outside the lobby.
    [[nodiscard]] static engine::Json Summary();

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;

private:
    void ReadRuby();
    void ReadLevel();
    // Keeps and stores the new amount; the shown number lags by the amounts still counting.
    void Commit(int amount);
    void ShowRubyText();
    // Counts `amount` onto the shown number after `delay` seconds.
    engine::Routine CountUp(int id, int amount, float delay);
    // Opens or closes `window`; true when it is open afterwards. Reports the opening.
    bool                      SetWindow(const engine::Ref<engine::GameObject>& window, bool open);
    [[nodiscard]] static bool Shown(const engine::Ref<engine::GameObject>& window);
    // A message or small window opened or closed, with its signal, over the dimmer.
    void ShowMessageWindow(const engine::Ref<engine::GameObject>& window, std::string_view signal, bool on);
    void SetBlackScreen(bool on);
    void ButtonSound();
    void ErrorSound();

    std::map<int, int> counting_; // count-up id -> Ruby it has still to show
    int                nextCount_ = 0;
};

} // namespace vorrowdun
