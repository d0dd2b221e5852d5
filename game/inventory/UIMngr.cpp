/*
 * Opens and closes the game's windows, shows the button for the structure beside the player, and
 * keeps the anvil's cool time, the coin icons and the bank's daily limit. Windows come in two
 * kinds: sets named by windowState, and free windows found by being shown while windowState is
 * None. ToggleSet and ToggleFree shut what was open through CloseAll before they open something
 * new, and openedWindow covers both kinds. ShowButtonAddAct has to note the structure first, since
 * the purifier, storage and upgrade windows bind to it.
 */
#include "game/inventory/UIMngr.h"

#include "engine/core/Log.h"
#include "game/core/feedback/SoundMngr.h"
#include "game/core/player/Btn_Action.h"
#include "game/core/player/Btn_AddAct.h"
#include "game/core/run/BalanceMngr.h"
#include "game/core/run/GameMngr.h"
#include "game/core/run/MapMngr.h"
#include "game/core/run/RunEvents.h"
#include "game/core/run/VDSystem.h"
#include "game/core/save/StoredSettings.h"
#include "game/data/FindTagged.h"
#include "game/data/Item.h"
#include "game/data/Language.h"
#include "game/inventory/AnvilWindow.h"
#include "game/inventory/BankSystem.h"
#include "game/inventory/BasicCraftSystem.h"
#include "game/inventory/CoinIcon.h"
#include "game/inventory/CraftSystem.h"
#include "game/inventory/FactorySystem.h"
#include "game/inventory/Inventory.h"
#include "game/inventory/Laboratory.h"
#include "game/inventory/PurifierSystem.h"
#include "game/inventory/StorageSystem.h"
#include "game/inventory/UpgradeWindow.h"
#include "game/inventory/WindowOnOff.h"
#include "game/meta/rewards/Leaderboard.h"
#include "game/world/creatures/BossTimer.h"
#include "game/world/structures/BuildMngr.h"

#include <functional>
#include <sstream>
#include <string>

namespace vorrowdun {

engine::Ref<UIMngr> UIMngr::instance;

namespace {

using State = UIMngr::WindowState;
using Limit = UIMngr::BankLimitType;

constexpr float kSecondsPerMinute = 60.0f;

void WindowSound() {
    if (SoundMngr::instance) SoundMngr::instance->OpenWindowSound();
}

// None gives an empty view; the other names are literals and stay valid for the whole run.
std::string_view StateName(State state) {
    switch (state) {
    case State::Inventory:
        return "Inventory";
    case State::Craft:
        return "Craft";
    case State::Factory:
        return "Factory";
    case State::Laboratory:
        return "Laboratory";
    case State::Bank:
        return "Bank";
    case State::Purifier:
        return "Purifier";
    case State::Storage:
        return "Storage";
    case State::None:
        break;
    }
    return {};
}

// A float as the default number format prints it: whole values without decimals ("120").
std::string FloatText(float value) {
    // The stream keeps six significant digits, so 2.5 stays "2.5" while 1234567 would come out as
    // "1.23457e+06".
    std::ostringstream out;
    out << value;
    return out.str();
}

Btn_Action* ActionButton() {
    return Inventory::instance ? Inventory::instance->btn_Action.Get() : nullptr;
}

} // namespace

// ---------------------------------------------------------------- set-up

void UIMngr::OnCreate() {
    // The first manager created keeps the instance; a later one still looks up its own references
    // below.
    if (!instance) instance = this;
    VD               = VDSystem::Find();
    basicCraftSystem = TaggedComponent<BasicCraftSystem>("BasicCraftSystem");
    craftSystem      = TaggedComponent<CraftSystem>("CraftSystem");
    factorySystem    = TaggedComponent<FactorySystem>("FactorySystem");
    laboratory       = TaggedComponent<Laboratory>("LaboratorySystem");
    storageSystem    = TaggedComponent<StorageSystem>("Inventory");
    purifierSystem   = TaggedComponent<PurifierSystem>("BuildManager");
    SetWindowAniList();
    if (durChestIcon) durChestIcon->SetActive(false);
    if (durShoesIcon) durShoesIcon->SetActive(false);
    // UpdateBankLimitAmount compares its count with this, so the fifteenth call since the last
    // reset reaches the limit.
    bankLimitAmount = 15;
}

// A missing window, or one without a WindowOnOff, leaves a null entry, so the positions after it
// do not shift.
void UIMngr::SetWindowAniList() {
    const auto ani = [](const engine::Ref<engine::GameObject>& window) {
        return engine::Ref<WindowOnOff>(window ? window->GetComponent<WindowOnOff>() : nullptr);
    };
    windowAni = {ani(UIWindow.inventory),    ani(UIWindow.character), ani(UIWindow.basicCraft),
                 ani(UIWindow.craft),        ani(UIWindow.factory),   ani(UIWindow.laboratory),
                 ani(UIWindow.bank),         ani(UIWindow.purifier),  ani(UIWindow.storage),
                 ani(UIWindow.upgradeBuild), ani(UIWindow.anvil),     ani(UIWindow.settingHome),
                 ani(UIWindow.getKeyWindow)};
}

void UIMngr::OnStart() {
    if (addActButton) addActButton->SetActive(false);
    if (subAddActButton) subAddActButton->SetActive(false);
    openedWindow      = false;
    renewOpenedWindow = false;
    if (unlockLevelImage && VD && VD->mapMngr) unlockLevelImage->SetSprite(VD->mapMngr->getLevelImage);
    SetCoinIcon();
    ChangeLanguage();
    // A loaded level takes the bank's state from the save; a new one starts with a zero count, an
    // open bank and the day's ad still to use.
    if (GameMngr::instance && GameMngr::instance->loadLevel) {
        LoadAll();
    } else {
        bankLimitType = Limit::Open;
        bankCurAmount = 0;
        cfAble        = true;
    }
    // SaveAll does not write the cool time, so the anvil is free at the start of a loaded level
    // too.
    anvilFreeAble = true;
}

// The icons are switched off until ShowCoinIcon sends them flying. Without the group the entries
// stay empty, and ShowCoinIcon then credits the coins directly.
void UIMngr::SetCoinIcon() {
    eatCoinIndex   = 0;
    eatCoinIconPos = {0.0f, 110.0f, 0.0f};
    if (!coinIconGroup) return;
    engine::Transform& group = coinIconGroup->GetTransform();
    for (int i = 0; i < kCoinIconCount && i < group.ChildCount(); ++i) {
        engine::GameObject& icon                  = group.GetChild(i)->gameObject();
        getCoinIcons[static_cast<std::size_t>(i)] = icon.GetComponent<CoinIcon>();
        icon.SetActive(false);
    }
}

// Each entry pairs a label, given as a pointer to a member of TextGroup, with its row in the UI
// text sheet, so one loop fills them and skips labels the scene lacks. Without a GameMngr the
// language index is 0.
void UIMngr::ChangeLanguage() {
    if (!Language::instance) return;
    const GlobalLanguage& table = Language::Table();
    const int             lang  = GameMngr::instance ? GameMngr::instance->languageIndex : 0;
    const struct {
        engine::Ref<engine::Text> TextGroup::*label;
        int                                   row;
    } rows[] = {
        {&TextGroup::surviveDay, 32},    {&TextGroup::sell, 33},         {&TextGroup::buy, 34},
        {&TextGroup::registerHome, 35},  {&TextGroup::continuePlay, 36}, {&TextGroup::free, 37},
        {&TextGroup::bankClosed, 38},    {&TextGroup::bankAgain, 39},    {&TextGroup::bankTomorrow, 40},
        {&TextGroup::zombiePowerUp, 41}, {&TextGroup::noAds, 65},
    };
    for (const auto& r : rows)
        if (engine::Text* text = (textList.*r.label).Get())
            text->SetString(table.Text(GlobalLanguage::kUITextSheet, r.row, lang));
}

// ---------------------------------------------------------------- showing and closing

void UIMngr::Activate(engine::GameObject* window) {
    // Null is accepted here and in Close, so a set may name a window the scene does not have.
    if (!window) return;
    if (WindowOnOff* onOff = window->GetComponent<WindowOnOff>())
        onOff->Open();
    else
        window->SetActive(true);
}

// An inactive window is left alone, so a whole set can be closed without checking which of its
// windows are open. With ani false, or with no WindowOnOff to play the animation, the window is
// inactive on return.
void UIMngr::Close(engine::GameObject* window, bool ani) {
    if (!window || !window->ActiveSelf()) return;
    WindowOnOff* onOff = window->GetComponent<WindowOnOff>();
    if (ani && onOff)
        onOff->CloseAnimation();
    else
        window->SetActive(false);
}

// A window whose closing animation runs is still active but counts as closed, so a press on a free
// window's button at that moment opens it again.
bool UIMngr::Shown(const engine::GameObject* window) {
    if (!window || !window->ActiveInHierarchy()) return false;
    const WindowOnOff* onOff = window->GetComponent<WindowOnOff>();
    return !onOff || !onOff->closing;
}

void UIMngr::Opened(std::string_view name) {
    RunEvents::Report("window opened: " + std::string(name));
}

void UIMngr::Closed(std::string_view name) {
    RunEvents::Report("window closed: " + std::string(name));
}

// The order carries meaning twice: ToggleFree picks by position (0 upgrade, 1 anvil, 2 home), and
// CloseAll and OpenWindowName take the first one shown. A mark runs with true after opening and
// with false before closing; the home window has none.
std::vector<UIMngr::FreeWindow> UIMngr::FreeWindows() const {
    return {{UIWindow.upgradeBuild.Get(), "Upgrade", &UIMngr::MarkUpgrade},
            {UIWindow.anvil.Get(), "Anvil", &UIMngr::MarkAnvil},
            {UIWindow.settingHome.Get(), "Home", nullptr}};
}

// Opening hands the upgrade window the structure beside the player. Closing drops only the object;
// the ID keeps its last value.
void UIMngr::MarkUpgrade(bool open) {
    if (!upgradeWindow) return;
    upgradeWindow->curSelecObject = open ? nearStructureGO : engine::Ref<engine::GameObject>();
    if (open) upgradeWindow->curSelecObjectID = nearStructureID;
}

void UIMngr::MarkAnvil(bool open) {
    renewOpenedWindow = open;
}

// None gives an empty list, so a loop over it does nothing. Apart from the bank's, the sets
// include the bag, which is why switching between them has to close and reopen it.
std::vector<engine::GameObject*> UIMngr::SetOf(WindowState state) const {
    engine::GameObject* bag = UIWindow.inventory.Get();
    switch (state) {
    case State::Inventory:
        return {bag};
    case State::Craft:
        return {UIWindow.craft.Get(), bag};
    case State::Factory:
        return {UIWindow.factory.Get(), bag};
    case State::Laboratory:
        return {UIWindow.laboratory.Get(), bag};
    case State::Bank:
        return {UIWindow.bank.Get()};
    case State::Purifier:
        return {UIWindow.purifier.Get(), bag};
    case State::Storage:
        return {UIWindow.storage.Get(), bag};
    case State::None:
        break;
    }
    return {};
}

// Nothing comes back when openedWindow is set but no free window counts as shown any more, for
// instance because the last one is already closing.
std::optional<std::string_view> UIMngr::OpenWindowName() const {
    if (!openedWindow) return std::nullopt;
    if (windowState != State::None) return StateName(windowState);
    for (const FreeWindow& free : FreeWindows())
        if (Shown(free.window)) return free.name;
    return std::nullopt;
}

void UIMngr::CloseAll(bool ani) {
    if (!openedWindow) return;
    // The name is read before anything closes, since a free window that has begun to close is no
    // longer found.
    const std::optional<std::string_view> name = OpenWindowName();
    if (windowState == State::None) {
        // Of the windows without a state, the first one found open.
        for (const FreeWindow& free : FreeWindows())
            if (Shown(free.window)) {
                if (free.mark) (this->*free.mark)(false);
                Close(free.window, ani);
                break;
            }
    } else {
        for (engine::GameObject* window : SetOf(windowState)) Close(window, ani);
        // The hand craft window goes together with the character window, just as ToggleSet and
        // SetSubInvenLink open the two together.
        if (windowState == State::Inventory && Shown(UIWindow.character.Get())) {
            Close(UIWindow.character.Get(), ani);
            Close(UIWindow.basicCraft.Get(), ani);
        }
        if (windowState == State::Purifier && purifierSystem) purifierSystem->EmptyCurPurifier();
    }
    // The state is reset only now, because the branches above use it to choose what to close.
    windowState  = State::None;
    openedWindow = false;
    if (name) Closed(*name);
}

// Asking for the state already shown closes it; another state replaces whatever is open.
// closeAnimated applies only to that replacement: with false the old set is inactive before the
// new one opens, so a bag belonging to both is not caught in its closing animation. beforeOpen
// runs after the old set is shut and before the new windows become active, so they open already
// bound to their structure.
void UIMngr::ToggleSet(WindowState state, bool closeAnimated, const std::function<void()>& beforeOpen) {
    if (windowState == state) {
        CloseAll(true);
    } else {
        if (openedWindow) CloseAll(closeAnimated);
        if (beforeOpen) beforeOpen();
        for (engine::GameObject* window : SetOf(state)) Activate(window);
        if (state == State::Inventory && linkupSubWindow) {
            Activate(UIWindow.character.Get());
            Activate(UIWindow.basicCraft.Get());
        }
        windowState  = state;
        openedWindow = true;
        Opened(StateName(state));
    }
    WindowSound();
}

// The index is a position in FreeWindows, and at() throws for a number outside it. This path sets
// no windowState, so openedWindow together with Shown is what tells the other methods that such a
// window is open.
void UIMngr::ToggleFree(int index) {
    const FreeWindow free = FreeWindows().at(static_cast<std::size_t>(index));
    if (Shown(free.window)) {
        if (free.mark) (this->*free.mark)(false);
        Close(free.window, true);
        openedWindow = false;
        Closed(free.name);
    } else {
        if (openedWindow) CloseAll(true);
        Activate(free.window);
        if (free.mark) (this->*free.mark)(true);
        openedWindow = true;
        Opened(free.name);
    }
    WindowSound();
}

void UIMngr::ShowInventory() {
    ToggleSet(State::Inventory, false);
}

void UIMngr::ShowCrafting() {
    ToggleSet(State::Craft, false);
}

void UIMngr::ShowFactory() {
    ToggleSet(State::Factory, false);
}

void UIMngr::ShowLaboratory() {
    ToggleSet(State::Laboratory, false);
}

// The bank's set has no bag, so whatever was open before can play its closing animation while the
// bank opens.
void UIMngr::ShowBank() {
    ToggleSet(State::Bank, true);
}

void UIMngr::ShowPurifier() {
    ToggleSet(State::Purifier, false, [this] {
        if (purifierSystem) purifierSystem->RenewalCurPurifier(nearStructureGO.Get());
    });
}

void UIMngr::ShowStorage() {
    if (windowState == State::Storage && storageSystem && storageSystem->curStorageObj != nearStructureGO) {
        // Another box beside the player: the window shows that one instead, and stays open.
        storageSystem->RenewalCurStorage(nearStructureGO.Get());
        WindowSound();
        return;
    }
    ToggleSet(State::Storage, false, [this] {
        if (!storageSystem) return;
        storageSystem->RenewalCurStorage(nearStructureGO.Get());
        storageSystem->UnSelectInvenSlot();
    });
}

void UIMngr::ShowUpgradeWindow() {
    ToggleFree(0);
}

void UIMngr::ShowAnvilWindow() {
    ToggleFree(1);
}

void UIMngr::ShowHomeWindow() {
    ToggleFree(2);
}

// A box calls this as it goes away. Only the box on show closes the window; losing another one
// leaves it open and makes no sound.
void UIMngr::CloseStorage(engine::GameObject* obj) {
    if (windowState != State::Storage || !storageSystem || storageSystem->curStorageObj.Get() != obj) return;
    CloseAll(true);
    WindowSound();
}

// As with CloseStorage, a purifier other than the bound one leaves the window open.
void UIMngr::ClosePurifier(engine::GameObject* obj) {
    if (windowState != State::Purifier || !purifierSystem || purifierSystem->curPurifierObj.Get() != obj)
        return;
    CloseAll(true);
    WindowSound();
}

// The choice outlasts the window: ToggleSet reads linkupSubWindow the next time the inventory
// opens.
void UIMngr::SetSubInvenLink() {
    linkupSubWindow = !linkupSubWindow;
    if (linkupSubCheck) linkupSubCheck->SetEnabled(linkupSubWindow);
    if (linkupSubWindow) {
        Activate(UIWindow.character.Get());
        Activate(UIWindow.basicCraft.Get());
    } else {
        Close(UIWindow.character.Get(), true);
        Close(UIWindow.basicCraft.Get(), true);
    }
    WindowSound();
}

// ---------------------------------------------------------------- the structure button

void UIMngr::ShowButtonAddAct(int id, engine::GameObject& structure) {
    // Two changes are told apart. A hidden button or a new kind of structure needs the full set-up
    // with icon and door button; another structure of the same kind only replaces the reference,
    // because the button already looks right. With the button up, the same structure again changes
    // nothing and plays no sound, so repeated calls are fine.
    const bool hidden = !addActButton || !addActButton->ActiveSelf();
    if (hidden || id != nearStructureID) {
        if (SoundMngr::instance) SoundMngr::instance->OnAddActBtnSound();
        nearStructureID = id;
        nearStructureGO = structure;
        if (addActButton) addActButton->SetActive(true);
        if (btn_AddAct) btn_AddAct->SetSpriteImg();
        if (subAddActButton) subAddActButton->SetActive(Item::IsDoor(id));
    } else if (nearStructureGO != &structure) {
        nearStructureGO = structure;
        if (SoundMngr::instance) SoundMngr::instance->OnAddActBtnSound();
    }
}

// The reference is cleared but nearStructureID stays. ShowButtonAddAct also checks whether the
// button is hidden, so the same kind of structure still gets the full set-up next time.
void UIMngr::HideButtonAddAct() {
    if (!addActButton || !addActButton->ActiveSelf()) return;
    addActButton->SetActive(false);
    if (subAddActButton && subAddActButton->ActiveSelf()) subAddActButton->SetActive(false);
    nearStructureGO.Reset();
}

void UIMngr::SetForwardArea(int id, engine::GameObject& structure) {
    ShowButtonAddAct(id, structure);
}

// ---------------------------------------------------------------- stations

void UIMngr::RenewalActButton() {
    // Only an anvil window on show is reset here; the structure button itself is not touched.
    if (anvilWindow && Shown(UIWindow.anvil.Get())) anvilWindow->ResetWindow();
}

// Null means that the state has no station to call. The purifier is not covered here, so
// CallRenewalCraft and CallMakingItem address it on their own.
RecipeStation* UIMngr::StationOf(WindowState state) const {
    switch (state) {
    case State::Inventory:
        return basicCraftSystem.Get();
    case State::Craft:
        return craftSystem.Get();
    case State::Factory:
        return factorySystem.Get();
    case State::Laboratory:
        return laboratory.Get();
    case State::Bank:
    case State::Purifier:
    case State::Storage:
    case State::None:
        break;
    }
    return nullptr;
}

void UIMngr::CallRenewalCraft() {
    if (!openedWindow) return;
    // The bank refreshes on its own trades; the hand craft only while it shows.
    if (windowState == State::Inventory && !Shown(UIWindow.basicCraft.Get())) return;
    if (RecipeStation* station = StationOf(windowState)) station->ResetShowPage();
    if (windowState == State::Purifier && purifierSystem) purifierSystem->ResetShowPage();
}

void UIMngr::CallMakingItem() {
    Inventory* inventory = Inventory::instance.Get();
    // A dragged item is out of its slot until the drag ends, so making is refused meanwhile.
    if (inventory && inventory->draggingItem) return;
    if (inventory) {
        // The selection and tooltip go first, because making may change the slot they refer to.
        inventory->UnSelectInvenSlot();
        inventory->ShowTooltip(false);
    }
    if (RecipeStation* station = StationOf(windowState)) station->MakingItem();
    if (windowState == State::Purifier && purifierSystem) purifierSystem->MakingItem();
    // Making may have changed what the hand holds.
    if (Btn_Action* action = ActionButton()) action->SetActButton();
}

void UIMngr::CallNotMakingItem() {
    if (SoundMngr::instance) SoundMngr::instance->ErrorSound();
}

// ---------------------------------------------------------------- level key, anvil, coins

bool UIMngr::ShowGetKeyWindow() {
    // This is the level after the current one: a levelIndex of 2 gives 3, and no GameMngr gives 1.
    const int next = (GameMngr::instance ? GameMngr::instance->levelIndex : 0) + 1;
    if (Leaderboard::instance) Leaderboard::instance->SetAchievement(next);
    const SecretSetting lock = Prefs::BGLocked(next);
    // The achievement above is set on each call, also for a level that is already open. The rest
    // is for a level still locked, and true tells the caller that the key window is coming.
    if (lock.Unlocked()) return false;
    lock.Set("1");
    StartRoutine("GetKeyWindowAnimation", GetKeyWindowAnimation());
    return true;
}

// Runs beside the other windows: openedWindow and windowState are not touched, so CloseAll does
// not close this one.
engine::Routine UIMngr::GetKeyWindowAnimation() {
    engine::GameObject* window = UIWindow.getKeyWindow.Get();
    Activate(window);
    Opened("LevelKey");
    if (SoundMngr::instance) SoundMngr::instance->GetNewModeSound();
    co_await engine::WaitSeconds(2.0f);
    // The reference is read again instead of reusing the pointer, since the window may have gone
    // during the wait.
    Close(UIWindow.getKeyWindow.Get(), true);
    Closed("LevelKey");
}

void UIMngr::ShowBossTimer(bool on) {
    BossTimer* timer = bossTimer.Get();
    if (!timer) return;
    if (!on) {
        timer->CloseTimer();
        return;
    }
    if (timer->windowOnOff)
        timer->windowOnOff->Open();
    else
        timer->gameObject().SetActive(true);
    // The limit is in minutes and the countdown in seconds, so 5 becomes 300. Without a balance
    // manager the countdown starts at 0.
    const float limit = VD && VD->balanceMngr ? VD->balanceMngr->bossTimeLimit : 0.0f;
    timer->StartTimeCount(limit * kSecondsPerMinute);
}

// The flag falls at once, and AnvilCoolTime raises it again when the count has run out.
void UIMngr::CallAnvilCoolTime() {
    anvilFreeAble = false;
    StartRoutine("AnvilCoolTime", AnvilCoolTime());
}

engine::Routine UIMngr::AnvilCoolTime() {
    // The count stands still while the game is paused.
    const auto show = [this] {
        // Only the drawing depends on the window. The count runs on while it is closed, and a
        // reopened window shows the current value from the next step.
        AnvilWindow* anvil = anvilWindow.Get();
        if (!anvil || !Shown(UIWindow.anvil.Get())) return;
        if (anvil->coolTimeObj) anvil->coolTimeObj->SetActive(true);
        if (anvil->coolTimeText) anvil->coolTimeText->SetString(FloatText(anvilTimeCount));
        if (anvil->coolTimeBar) anvil->coolTimeBar->SetFillAmount(anvilTimeCount / anvilCoolTime);
    };
    anvilTimeCount = anvilCoolTime;
    show();
    // Each wait takes one off: a cool time of 3 is shown as 3, 2, 1 and 0, with three waits in
    // between.
    while (anvilTimeCount > 0.0f) {
        co_await delayFrame1;
        anvilTimeCount -= 1.0f;
        show();
    }
    // Set before ResetWindow, so the window is reset with the anvil already free, and set even
    // when the window is closed.
    anvilFreeAble = true;
    if (AnvilWindow* anvil = anvilWindow.Get(); anvil && Shown(UIWindow.anvil.Get())) {
        if (anvil->coolTimeObj) anvil->coolTimeObj->SetActive(false);
        anvil->ResetWindow();
    }
}

// The icons are used in turn. The index moves on even when the entry is empty, and wraps to 0
// after the last one. A flying icon is handed the score, so the coins are not credited here.
void UIMngr::ShowCoinIcon(int score) {
    CoinIcon* icon = getCoinIcons[static_cast<std::size_t>(eatCoinIndex)].Get();
    eatCoinIndex   = (eatCoinIndex + 1) % kCoinIconCount;
    if (!icon) {
        // No icon to fly: the coins go to the purse at once.
        if (GameMngr::instance) GameMngr::instance->UpdateCoinAmount(score);
        return;
    }
    // The icon still flies with an earlier pile: those coins are in before it starts again.
    if (icon->gameObject().ActiveSelf()) icon->CreditNow();
    icon->transform().SetLocalPosition(eatCoinIconPos);
    icon->gameObject().SetActive(true);
    icon->StartMoving(score);
}

// ---------------------------------------------------------------- the bank's day limit

UIMngr::BankLimitType UIMngr::LimitFor(bool reached) const {
    // cfAble says whether the day's ad is still to come. At the limit it decides between offering
    // the ad and staying shut until morning; below the limit it tells a bank open as usual from
    // one reopened by ad.
    if (reached) return cfAble ? Limit::ClosedAdOffer : Limit::ClosedUntilMorning;
    return cfAble ? Limit::Open : Limit::OpenAfterAd;
}

void UIMngr::ResetBankLimitUI() const {
    if (bankSystem) bankSystem->ResetBankLimitUI();
}

void UIMngr::UpdateBankLimitAmount() {
    ++bankCurAmount;
    const BankLimitType before = bankLimitType;
    // With the limit at 15, counts 1 to 14 keep the bank open and 15 closes it. The first time
    // that gives ClosedAdOffer; once CFOpenBank has reset the count and used the ad, the next
    // fifteenth call gives ClosedUntilMorning.
    bankLimitType              = LimitFor(bankCurAmount >= bankLimitAmount);
    // Comparing with the type before the call reports the closing once, even if further calls
    // leave it unchanged.
    if (bankLimitType == Limit::ClosedUntilMorning && before != bankLimitType)
        RunEvents::Report("bank closed until morning");
    ResetBankLimitUI();
}

// The count starts over, but with cfAble false the next time the limit is reached the bank stays
// shut until morning.
void UIMngr::CFOpenBank() {
    bankCurAmount = 0;
    bankLimitType = Limit::OpenAfterAd;
    cfAble        = false;
    ResetBankLimitUI();
    if (BuildMngr::instance) BuildMngr::instance->CallAllOpenBank(true);
}

// The count starts over and the ad is available again. If the banks are still open the type is
// kept, so one reopened by ad stays OpenAfterAd until UpdateBankLimitAmount works it out anew;
// SaveAll allows for that case.
void UIMngr::MorningOpenBank() {
    bankCurAmount = 0;
    if (BuildMngr::instance && !BuildMngr::instance->bankOpen) {
        bankLimitType = Limit::Open;
        BuildMngr::instance->CallAllOpenBank(true);
    }
    cfAble = true;
    if (Shown(UIWindow.bank.Get())) ResetBankLimitUI();
}

// ---------------------------------------------------------------- save and load

void UIMngr::SaveAll() {
    SaveData& data = GameMngr::LevelSaveData();
    // Written only while the countdown is on. Otherwise the data keeps its earlier value, which
    // LoadAll reads only when calledBoss is set.
    if (bossTimer && bossTimer->gameObject().ActiveSelf()) data.timeRemaining = bossTimer->curTime;
    // Reopened by ad yesterday, with today's ad still to come: saved as open, so that the loaded
    // day keeps its ad (a saved OpenAfterAd means the day's ad was used).
    const bool adLeftToday = bankLimitType == Limit::OpenAfterAd && cfAble;
    data.bankLimitType     = static_cast<int>(adLeftToday ? Limit::Open : bankLimitType);
    data.bankCurAmount     = bankCurAmount;
}

void UIMngr::LoadAll() {
    const SaveData& data = GameMngr::LevelSaveData();
    if (data.calledBoss && bossTimer) {
        // The slot is outside input: the time left is held to what the level's countdown has.
        const float limit = VD && VD->balanceMngr ? VD->balanceMngr->bossTimeLimit * kSecondsPerMinute : 0.0f;
        const float left  = data.timeRemaining;
        // The range test is negated as a whole so that NaN, which fails both comparisons, is
        // caught as well.
        if (!(left >= 0.0f && left <= limit))
            engine::Log::Warn("the slot's boss countdown " + std::to_string(left) +
                              " s is past the level's " + std::to_string(limit) + " s: held to it");
        bossTimer->gameObject().SetActive(true);
        // A negative or NaN value starts at 0 and one above the limit is cut to it: with a limit
        // of 300, a saved 450 starts at 300.
        bossTimer->StartTimeCount(left >= 0.0f ? std::min(left, limit) : 0.0f);
    }
    bankLimitType = static_cast<Limit>(data.bankLimitType);
    bankCurAmount = data.bankCurAmount;
    // cfAble is not saved but follows from the type: the ad is left under Open and ClosedAdOffer,
    // and used up under OpenAfterAd and ClosedUntilMorning.
    cfAble        = bankLimitType == Limit::Open || bankLimitType == Limit::ClosedAdOffer;
}

// ---------------------------------------------------------------- summary

engine::Json UIMngr::Summary() {
    const UIMngr* ui = instance.Get();
    if (!ui) return engine::Json();
    engine::Json                          s;
    const std::optional<std::string_view> open = ui->OpenWindowName();
    s["state"]                                 = static_cast<int>(ui->windowState);
    // The key is present even when no window is open; it then holds an empty Json value instead of
    // a name.
    s["open"]                                  = open ? engine::Json(std::string(*open)) : engine::Json();
    return s;
}

} // namespace vorrowdun
