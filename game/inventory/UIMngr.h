// The windows manager of a run: which window is open (one at a time, each opened and closed with
// its animation), the structure button for the structure beside the player, the make buttons of
// the station windows, and the run state several windows share: the bank's day limit, the
// anvil's free-repair cool-down, the five flying coin icons, the level-key window and the boss
// fight's countdown.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector.h"
#include "engine/storage/JsonRecord.h"
#include "engine/ui/Graphic.h"

#include <array>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

namespace vorrowdun {

class AnvilWindow;
class BankSystem;
class BasicCraftSystem;
class BossTimer;
class Btn_AddAct;
class CoinIcon;
class CraftSystem;
class FactorySystem;
class Laboratory;
class PurifierSystem;
class RecipeStation;
class StorageSystem;
class UpgradeWindow;
class VDSystem;
class WindowOnOff;

class UIMngr : public engine::Component {
public:
    // The stateful window set that is open. The upgrade, anvil and home windows have no state of
    // their own (it stays None while one of them is open), and the level-key window is outside
    // this bookkeeping altogether.
    enum class WindowState : int {
        None       = 0,
        Inventory  = 1, // with the equipment and hand-craft windows when they are linked
        Craft      = 2, // the workbench, with the inventory
        Factory    = 3,
        Laboratory = 4,
        Bank       = 5,
        Purifier   = 6,
        Storage    = 7,
    };
    enum class BankLimitType : int {
        Open               = 0,
        OpenAfterAd        = 1,
        ClosedAdOffer      = 2,
        ClosedUntilMorning = 3,
    };

    // The window objects (scene data).
    struct UIWindowOBJ {
        engine::Ref<engine::GameObject> inventory, character, basicCraft, craft, factory, laboratory, bank,
            purifier, storage, upgradeBuild, anvil, settingHome, getKeyWindow;
    };
    // Their animation components, found at creation.
    struct UIWindowAni {
        engine::Ref<WindowOnOff> inventory, character, basicCraft, craft, factory, laboratory, bank, purifier,
            storage, upgradeBuild, anvil, settingHome, getKeyWindow;
    };
    // The labels whose texts follow the language (scene data; each may be missing).
    struct TextGroup {
        engine::Ref<engine::Text> surviveDay, sell, buy, registerHome, zombiePowerUp, continuePlay, noAds,
            free, bankClosed, bankAgain, bankTomorrow;
    };

    static constexpr int kCoinIconCount = 5;

    static engine::Ref<UIMngr> instance;

    engine::Ref<VDSystem>           VD;
    engine::Ref<BasicCraftSystem>   basicCraftSystem; // tagged "BasicCraftSystem"
    engine::Ref<CraftSystem>        craftSystem;      // tagged "CraftSystem"
    engine::Ref<FactorySystem>      factorySystem;    // tagged "FactorySystem"
    engine::Ref<Laboratory>         laboratory;       // tagged "LaboratorySystem"
    engine::Ref<StorageSystem>      storageSystem;    // beside the inventory
    engine::Ref<PurifierSystem>     purifierSystem;   // on the object tagged "BuildManager"
    engine::Ref<UpgradeWindow>      upgradeWindow;    // (scene data)
    engine::Ref<BankSystem>         bankSystem;       // (scene data)
    engine::Ref<AnvilWindow>        anvilWindow;      // (scene data)
    WindowState                     windowState = WindowState::None;
    UIWindowOBJ                     UIWindow;
    UIWindowAni                     windowAni;
    TextGroup                       textList;
    bool                            openedWindow      = false; // a managed window is open
    bool                            renewOpenedWindow = false; // the anvil window is open
    engine::Ref<engine::GameObject> blackScreen;               // the full-screen dimmer (scene data)
    bool                       linkupSubWindow = true; // the equipment and hand craft open with the inventory
    engine::Ref<engine::Image> linkupSubCheck;         // its check mark (scene data)
    int                        nearStructureID = -1;   // the structure button's structure: its item id
    engine::Ref<engine::GameObject> nearStructureGO;   // and its object, none while the button is hidden
    engine::Ref<engine::GameObject> addActButton;      // the structure button (scene data)
    engine::Ref<engine::GameObject> subAddActButton;   // the door button (scene data)
    engine::Ref<Btn_AddAct>         btn_AddAct;        // (scene data)
    engine::Ref<engine::Image>      unlockLevelImage;  // the level's picture on the level-key window
    engine::Ref<engine::Transform>  coinDstn;          // the coin counter the coin icons fly to
    engine::Ref<engine::GameObject> coinIconGroup;     // parent of the five coin icons
    std::array<engine::Ref<CoinIcon>, kCoinIconCount> getCoinIcons;
    engine::Vector3                                   eatCoinIconPos{0.0f, 110.0f, 0.0f};
    int                                               eatCoinIndex    = 0;
    BankLimitType                                     bankLimitType   = BankLimitType::Open;
    int                                               bankLimitAmount = 15;   // trades a day
    int                                               bankCurAmount   = 0;    // trades since the last reset
    bool                                              cfAble          = true; // the ad reopen is left today
    bool                                              anvilFreeAble   = true;
    float                                             anvilCoolTime   = 120.0f; // seconds
    float                                             anvilTimeCount  = 0.0f;
    engine::WaitSeconds                               delayFrame1{1.0f};
    engine::Ref<engine::GameObject>                   durChestIcon, durShoesIcon; // worn-armour warnings
    engine::Ref<BossTimer> bossTimer; // the boss fight's countdown window (scene data)

    // The window toggles: each opens its window set (closing whatever else is open) or, when it
    // is the one open, closes it, and plays the window sound. Opening a station window closes the
    // previous window at once; the bank, upgrade, anvil and home windows let it play its close
    // animation. A window still playing its close animation counts as closed.
    void ShowInventory();
    void ShowCrafting();
    void ShowFactory();
    void ShowLaboratory();
    void ShowBank();
    void ShowPurifier();
    // The storage window open on another box switches to that box and stays open.
    void ShowStorage();
    void ShowUpgradeWindow();
    void ShowAnvilWindow();
    void ShowHomeWindow();
    // Closes whatever is open, with the close animations or at once; nothing when nothing is open.
    void CloseAll(bool ani);
    // A storage box going away closes the window when it shows that box.
    void CloseStorage(engine::GameObject* obj);
    // The same for the purifier window and the purifier on `obj`; it never opens the window.
    void ClosePurifier(engine::GameObject* obj);
    // The inventory window's option: whether the equipment and hand-craft windows open with it.
    void SetSubInvenLink();

    // The structure button for structure `id`: shown with its icon (the door button too for a
    // door) when it was hidden or showed another id; another object of the same id is only
    // remembered. Both play the button's sound.
    void ShowButtonAddAct(int id, engine::GameObject& structure);
    // Hides both buttons and forgets the structure; the id stays.
    void HideButtonAddAct();
    void SetForwardArea(int id, engine::GameObject& structure);

    // The hand item changed while the anvil window is open.
    void RenewalActButton();
    // The inventory changed: the open station window counts again.
    void CallRenewalCraft();
    // The make button of every station window (nothing during a drag); the greyed one.
    void CallMakingItem();
    void CallNotMakingItem();

    // The level key: the next level unlocks and the level-key window shows for 2 s; false when
    // it was unlocked already. The achievement of the key is reported either way.
    bool ShowGetKeyWindow();
    // The boss fight's countdown: shown counting down from the level's time limit, or closed.
    void ShowBossTimer(bool on);
    // The anvil's free repair was used: it comes back after the cool-down.
    void CallAnvilCoolTime();
    // Coins picked up: one coin icon flies them to the counter. The icons are used in turn; one
    // still flying when its turn comes again hands its coins over first.
    void ShowCoinIcon(int score);

    // The bank's day limit: a trade counted, the day's ad reopen, each morning.
    void UpdateBankLimitAmount();
    void CFOpenBank();
    void MorningOpenBank();

    // The bank's state and, while its window shows, the boss countdown's seconds left into the
    // level's record; restored on a loaded run, the countdown going on from where it stood.
    void SaveAll();
    void LoadAll();

    void ChangeLanguage();

    // The name the events and the summary give a window set: the state's name, or Upgrade,
    // Anvil or Home; none when nothing is open.
    [[nodiscard]] std::optional<std::string_view> OpenWindowName() const;
    // For the run summary: the state's number and the open window's name; null without a manager.
    [[nodiscard]] static engine::Json Summary();

protected:
    void OnCreate() override;
    void OnStart() override;

private:
    // Shows a window (a window on its way out opens again); closes one with its animation or at
    // once. Missing windows are skipped.
    static void Activate(engine::GameObject* window);
    static void Close(engine::GameObject* window, bool ani);
    // Active and not playing its close animation.
    [[nodiscard]] static bool Shown(const engine::GameObject* window);
    // A window without a state of its own: its object, its name, and what its opening (true) and
    // closing (false) mark besides.
    struct FreeWindow {
        engine::GameObject* window;
        std::string_view    name;
        void (UIMngr::*mark)(bool open);
    };
    // The upgrade, anvil and home windows, in the order closing looks for the open one.
    [[nodiscard]] std::vector<FreeWindow> FreeWindows() const;
    // The upgrade window's structure; the anvil's flag for the action button.
    void MarkUpgrade(bool open);
    void MarkAnvil(bool open);
    // The windows of a stateful set (the equipment and hand craft of the inventory set aside).
    [[nodiscard]] std::vector<engine::GameObject*> SetOf(WindowState state) const;
    // Opens the set (closing what is open, at once or with its animation) or, when it is the one
    // open, closes it with its animation.
    void ToggleSet(WindowState state, bool closeAnimated, const std::function<void()>& beforeOpen = {});
    // The same for free window `index`.
    void ToggleFree(int index);
    // The station of a set that makes things by recipe; none for the others.
    [[nodiscard]] RecipeStation* StationOf(WindowState state) const;
    void                         Opened(std::string_view name);
    void                         Closed(std::string_view name);
    void                         SetWindowAniList();
    void                         SetCoinIcon();
    [[nodiscard]] BankLimitType  LimitFor(bool reached) const;
    void                         ResetBankLimitUI() const;

    engine::Routine AnvilCoolTime();
    engine::Routine GetKeyWindowAnimation();
};

} // namespace vorrowdun
