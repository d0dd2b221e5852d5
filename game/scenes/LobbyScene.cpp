/*
 * Builds the lobby and the intro scene in code. For the lobby, the managers are created first, and
 * a local struct then carries pointers to them through the builders, which put widgets on one
 * canvas and store references to them in the managers' fields. Buttons call back into those
 * managers, which belong to engine objects and outlive the struct. Canvas order is drawing order:
 * the main screen, the black screen, the windows, then the fade. The new-game window has to exist
 * before the smaller windows, because one of these calls its level chooser. The intro is separate
 * and wires its widgets to a single component.
 */
#include "game/scenes/LobbyScene.h"

#include "engine/audio/Speaker.h"
#include "engine/core/World.h"
#include "engine/render/Renderer.h"
#include "engine/render/Resources.h"
#include "engine/ui/Ui.h"
#include "game/core/feedback/LobbySoundMngr.h"
#include "game/core/run/FadeInOut.h"
#include "game/data/ActorDatabase.h"
#include "game/data/AssetNames.h"
#include "game/data/GlobalLanguage.h"
#include "game/meta/host/ShareAndRate.h"
#include "game/meta/lobby/ChoiceActorMngr.h"
#include "game/meta/lobby/ChoiceLevelWindow.h"
#include "game/meta/lobby/GetRubyAction.h"
#include "game/meta/lobby/IntroScene.h"
#include "game/meta/lobby/LoadLevelWindow.h"
#include "game/meta/lobby/LobbyImageCtrl.h"
#include "game/meta/lobby/LobbyManager.h"
#include "game/meta/lobby/SettingWindow.h"
#include "game/meta/rewards/Leaderboard.h"
#include "game/meta/rewards/SendEMail.h"
#include "game/scenes/FeedbackScene.h"
#include "game/scenes/RewardsScene.h"
#include "game/scenes/Widgets.h"

#include <array>
#include <functional>
#include <string>

namespace vorrowdun {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vector2;

using Ref = engine::Ref<GameObject>;

constexpr Vector2 kButton{260.0f, 110.0f};
constexpr Vector2 kSmallButton{90.0f, 90.0f};

// Returns its argument, so that an object can be created, tagged and given a component in one
// expression. The tag is independent of the object's name.
GameObject& Tagged(GameObject& object, const char* tag) {
    object.SetTag(tag);
    return object;
}

// Puts a text over the parent, inset by 8, and returns it so that the caller can store it where
// its string is set later.
engine::Text& Label(GameObject& parent, const char* name = "Text", float size = 30.0f) {
    engine::Text& text = AddText(Filling(name, parent.transform(), 8.0f), size);
    return text;
}

// A button of `owner` at `position` in `parent`, `size` big.
GameObject& Button(const std::string& name, GameObject& parent, Vector2 position, Vector2 size,
                   engine::Component& owner, std::function<void()> click,
                   const char* sprite = "LobbyButton") {
    // The name serves twice, as the object's name and as the callback's. Several windows have a
    // "CloseButton"; they are told apart by their parent and their click function.
    GameObject& button = Widget(name, parent.transform(), position, size);
    AddButton(button, sprite, owner, name, std::move(click));
    return button;
}

// A window of the lobby, hidden, centred on the screen.
GameObject& Window(const std::string& name, Transform& canvas, Vector2 size,
                   const char* sprite = "LobbyWindow") {
    // The window is still active on return. Its builder switches it off after filling it, so a new
    // window needs its own SetActive(false).
    GameObject& window = Widget(name, canvas, {}, size);
    AddImage(window, sprite);
    return window;
}

// ---------------------------------------------------------------- the lobby's parts

struct Lobby {
    // Null while BuildManagers runs; BuildLobbyScene sets it before the first widget builder
    // dereferences it.
    Transform*       canvas   = nullptr;
    // This pointer and the three below own nothing: the components belong to their objects, and
    // they stay when the struct goes out of scope.
    LobbyManager*    manager  = nullptr;
    ChoiceActorMngr* carousel = nullptr;
    SettingWindow*   settings = nullptr;
    LobbyImageCtrl*  opening  = nullptr;
};

// Has to run first, since it fills the four component pointers that the later builders use without
// a null check. Besides the managers it makes the part of the lobby that is not on the canvas:
// camera, character model and stage.
void BuildManagers(Lobby& lobby) {
    GameObject& managers = Tagged(engine::CreateObject("LobbyManager"), "GameManager");
    managers.AddComponent<ActorDatabase>();
    // The manager and the carousel share one object with the actor database, which is added before
    // them.
    lobby.manager  = &managers.AddComponent<LobbyManager>();
    lobby.carousel = &managers.AddComponent<ChoiceActorMngr>();
    // The default faces hold every script the string table uses: one font serves both.
    lobby.manager->languageFont = {"Default", "Default"};
    GameObject& sound           = BuildLobbySoundMngr();
    sound.SetName("LobbySoundManager");
    sound.SetTag("SoundManager");
    // The in-game scene gives this same tag to its action button, so a lookup by "Button_Action"
    // yields a different object in each of the two scenes.
    lobby.settings = &Tagged(engine::CreateObject("Settings"), "Button_Action").AddComponent<SettingWindow>();
    lobby.opening  = &engine::CreateObject("LobbyImageCtrl").AddComponent<LobbyImageCtrl>();
    engine::CreateObject("Leaderboard").AddComponent<Leaderboard>();

    // The character area: the models turn on a stand in front of the camera.
    GameObject& camera = Tagged(engine::CreateObject("MainCamera"), "MainCamera");
    camera.AddComponent<engine::Camera>().SetBackground(Color(0.25f, 0.35f, 0.45f));
    // The camera stands 6 in front of the stage and 0.5 above the point it looks at, which tilts
    // the view down by about 5 degrees.
    camera.GetTransform().SetPosition({0.0f, 1.5f, 6.0f});
    camera.GetTransform().LookAt({0.0f, 1.0f, 0.0f});
    GameObject& actors = engine::CreateObject("ActorParent");
    AssetNames::Current().MakeModel("Actor_Lobby/Lobby_Cube", "Lobby_Cube", &actors.GetTransform());
    // The carousel receives the parent and not the model, so the model beneath it can be exchanged
    // without renewing this reference.
    lobby.carousel->actorParent = actors;
    // The stage the characters stand on, with the creatures around it; its top is at their feet.
    GameObject& scenery =
        AssetNames::Current().MakeModel("Actor_Lobby/CreatureGroup", "CreatureGroup", nullptr);
    // The reference is stored before the stage is hidden, so the opening has a handle on the
    // inactive object.
    lobby.opening->creatureGroup = scenery;
    scenery.SetActive(false);
}

// The Ruby counter with the shop button and the player level (top left), hidden until the
// opening shows them.
void BuildRubyGroup(Lobby& lobby) {
    // The lambdas below capture `m` by reference. That binds to the LobbyManager itself and not to
    // this local name, so they stay valid after the function returns for as long as the component
    // lives. The other builders rely on the same rule.
    LobbyManager& m = *lobby.manager;
    GameObject&   group =
        Widget("RubyGroup", *lobby.canvas, {kTopLeft, kTopLeft, kTopLeft, {40.0f, -30.0f}, {620.0f, 200.0f}});
    m.rubyGroupAni = AddTriggers(group, {"Boing"});
    // Positions in the group count from its centre. The icon covers -280 to -200, the amount -180
    // to 20 and the shop button 60 to 280, within the group's half width of 310.
    AddImage(Widget("RubyIcon", group.transform(), {-240.0f, 50.0f}, {80.0f, 80.0f}), "RubyIcon");
    m.rubyAmountText =
        AddText(Widget("RubyText", group.transform(), {-80.0f, 50.0f}, {200.0f, 80.0f}), 44.0f);
    GameObject& shop =
        Button("ShopButton", group, {170.0f, 50.0f}, {220.0f, 90.0f}, m, [&m] { m.ShowShopWindow(); });
    m.textList.rubyShopText = Label(shop);
    GameObject& level       = Widget("PlayerLevel", group.transform(), {-60.0f, -50.0f}, {480.0f, 60.0f});
    AddImage(level, "ExpBarFrame").SetTouchTarget(false);
    m.expBar = AddImage(Filling("ExpBar", level.transform(), 4.0f), "ExpBarFill");
    // Horizontal filling lets the bar show a fraction of its width without being resized.
    m.expBar->SetFill(engine::Image::FillMethod::Horizontal);
    m.expBar->SetTouchTarget(false);
    // Made after the bar, so the level's text is drawn over the fill.
    m.levelText               = Label(level, "LevelText", 32.0f);
    lobby.opening->rubbyGroup = group;
}

// The button bar (bottom): new game, continue, settings, info, manual, quit and the 100-Ruby ad.
void BuildButtonGroup(Lobby& lobby) {
    // The buttons are placed from the bar's centre by hand. Their gaps are 20, as between
    // NewGameButton, ending at -570, and ContinueButton, starting at -550; the ad button stands 40
    // apart. Widening one means moving its neighbours.
    LobbyManager& m = *lobby.manager;
    GameObject&   bar =
        Widget("ButtonGroup", *lobby.canvas, {kBottom, kBottom, kBottom, {0.0f, 30.0f}, {1840.0f, 140.0f}});
    GameObject& start =
        Button("NewGameButton", bar, {-700.0f, 0.0f}, kButton, m, [&m] { m.ShowNewGameWindow(); });
    // The carousel gets the button's image and, below, its label, so it can change how the button
    // looks. The label is the same text object that the manager's text list holds, so a change
    // made through one shows in the other.
    engine::Image* image        = start.GetComponent<engine::Image>();
    lobby.carousel->newGameBtn  = image;
    m.textList.newGameText      = Label(start);
    lobby.carousel->newGameText = m.textList.newGameText;
    GameObject& cont =
        Button("ContinueButton", bar, {-420.0f, 0.0f}, kButton, m, [&m] { m.ShowLoadGameWindow(); });
    // Entry 0 is this button's label. Entry 1 is the load window's title, set in
    // BuildLoadGameWindow.
    m.textList.continueText[0] = Label(cont);
    Button(
        "SettingButton", bar, {-180.0f, 0.0f}, {180.0f, 110.0f}, m, [&m] { m.ShowSettingWindow(); },
        "SettingButton");
    Button(
        "InfoButton", bar, {20.0f, 0.0f}, {180.0f, 110.0f}, m, [&m] { m.ShowInfoWindow(); }, "InfoButton");
    Button(
        "ManualButton", bar, {220.0f, 0.0f}, {180.0f, 110.0f}, m, [&m] { m.ShowManualWindow(); },
        "ManualButton");
    Button(
        "ExitButton", bar, {420.0f, 0.0f}, {180.0f, 110.0f}, m, [&m] { m.ShowExitWindow(); }, "ExitButton");
    GameObject& adCoin = Widget("AddCoinButton", bar.transform(), {680.0f, 0.0f}, kButton);
    ChOrEn&     label  = adCoin.AddComponent<ChOrEn>();
    label.En           = "+100 Ruby";
    label.Ch           = "+100 红宝石";
    AddButton(adCoin, "LobbyButton", label, "ADd", [&label] { label.ADd(); });
    // The text sits on the button object itself, beside the ChOrEn component, and not on a child
    // as Label would make it.
    AddText(adCoin, 30.0f);
    lobby.opening->btnGroup = bar;
}

// The carousel's arrows and the lock panel of a locked character (middle).
void BuildActorUI(Lobby& lobby) {
    // The arrows and the lock panel share one group, whose reference goes to the opening, so they
    // can be shown or hidden together. The panel is switched on and off separately through
    // lockedObj.
    ChoiceActorMngr& c     = *lobby.carousel;
    GameObject&      group = Widget("ActorUIGroup", *lobby.canvas, {0.0f, 40.0f}, {1100.0f, 600.0f});
    Button(
        "LeftArrow", group, {-470.0f, 0.0f}, {120.0f, 160.0f}, c, [&c] { c.LeftArrowClick(); }, "ArrowLeft");
    Button(
        "RightArrow", group, {470.0f, 0.0f}, {120.0f, 160.0f}, c, [&c] { c.RightArrowClick(); },
        "ArrowRight");
    GameObject& locked = Widget("LockedPanel", group.transform(), {0.0f, -180.0f}, {520.0f, 200.0f});
    AddImage(locked, "LockPanel");
    c.levelText =
        AddText(Widget("UnlockLevel", locked.transform(), {-120.0f, 40.0f}, {240.0f, 60.0f}), 34.0f);
    c.rubyAmountText =
        AddText(Widget("UnlockPrice", locked.transform(), {120.0f, 40.0f}, {200.0f, 60.0f}), 34.0f);
    // This is display text. Nothing here ties it to the amount a purchase takes, so the two have
    // to be kept equal by hand.
    c.rubyAmountText->SetString("40");
    // A press here does not call BuyActor. That method is wired to the confirm button of
    // BuyActorWindow.
    Button("UnlockButton", locked, {0.0f, -50.0f}, {260.0f, 80.0f}, c, [&c] { c.ConfirmBuyActor(); });
    c.lockedObj = locked;
    locked.SetActive(false);
    lobby.opening->actorUIGroup = group;
}

// The title logo and the tap prompt, shown only by a logo opening.
void BuildTitle(Lobby& lobby) {
    LobbyImageCtrl& o    = *lobby.opening;
    GameObject&     logo = Widget("TitleLogo", *lobby.canvas, {0.0f, 260.0f}, {900.0f, 300.0f});
    AddImage(logo, "TitleLogo");
    o.vdLogeObj     = logo;
    // The prompt is a child of the logo, so it disappears with it. Its position counts from the
    // logo's centre: 260 - 420 puts it at -160 on the screen.
    GameObject& tap = Button(
        "TapImage", logo, {0.0f, -420.0f}, {600.0f, 100.0f}, o, [&o] { o.TapClick(); }, "TapPrompt");
    lobby.manager->textList.tapText = Label(tap);
    o.tapAccent = AddImage(Widget("TapAccent", tap.transform(), {260.0f, 0.0f}, {60.0f, 60.0f}), "TapAccent");
    // The accent lies on the prompt, from 230 to 290 of its half width of 300, and would otherwise
    // take taps meant for it.
    o.tapAccent->SetTouchTarget(false);
    o.tapImage = tap;
}

// ---------------------------------------------------------------- windows

// The new-game window: the level cards on a strip, the five start items, the price and the start.
void BuildNewGameWindow(Lobby& lobby, Transform& canvas) {
    LobbyManager& m            = *lobby.manager;
    GameObject&   window       = Window("NewGameWindow", canvas, {1800.0f, 920.0f});
    m.windowList.newGameWindow = window;
    // Calls the same method as the NewGameButton that opens the window, so ShowNewGameWindow has
    // to work in both directions. The close buttons of the load, settings, info, manual and shop
    // windows are wired the same way.
    Button("CloseButton", window, {840.0f, 400.0f}, kSmallButton, m, [&m] { m.ShowNewGameWindow(); });
    GameObject&        groupObj = Filling("LevelGroup", window.transform());
    ChoiceLevelWindow& levels   = groupObj.AddComponent<ChoiceLevelWindow>();
    // BuildOtherWindows dereferences this field, so it must be set before that builder runs.
    m.choiceLevelWindow         = levels;
    levels.titleRibbons         = {"TitleRibbon_Selected", "TitleRibbon_Unlocked", "TitleRibbon_Locked"};

    GameObject& strip = Widget("LevelStrip", groupObj.transform(),
                               {kCentre, kCentre, kLeft, {-850.0f, 150.0f}, {1700.0f, 440.0f}});
    // With an alpha of 0 the image is invisible, yet it remains a touch target, so a drag that
    // starts between two cards still lands on the strip.
    AddImage(strip, "").SetColor(Color(1.0f, 1.0f, 1.0f, 0.0f));
    engine::ScrollStrip& scroll = strip.AddComponent<engine::ScrollStrip>();
    GameObject&          cards =
        Widget("Cards", strip.transform(), {kLeft, kLeft, kLeft, {200.0f, 0.0f}, {1600.0f, 420.0f}});
    scroll.SetContent(&cards.GetTransform());
    // The upper limit equals the cards' starting position. The last card ends at 4 * 320 + 300 =
    // 1580, so at 200 it reaches 1780, 80 past the strip's width of 1700, and the strip has to be
    // scrolled to show it whole.
    scroll.SetLimits(-200.0f, 200.0f);
    levels.levelSlotsParent = cards;
    // The easy level's card comes first.
    static constexpr int kCardLevels[] = {4, 0, 1, 2, 3};
    // Indexed by level, not by the card's place. The first card shows level 4 and gets 30, the
    // second shows level 0 and gets 60.
    static constexpr int kMaxMinutes[] = {60, 60, 60, 60, 30}; // by level
    for (int child = 0; child < 5; ++child) {
        const int   level = kCardLevels[child];
        // No reference to a card's parts is stored here. They can be reached only through
        // levelSlotsParent and the hierarchy, so treat the children's names and their order as
        // fixed.
        GameObject& card =
            Widget("Level" + std::to_string(level), cards.transform(),
                   {kLeft, kLeft, kLeft, {static_cast<float>(child) * 320.0f, 0.0f}, {300.0f, 400.0f}});
        AddImage(card, "LevelCard");
        card.AddComponent<LevelSlot>().maxTime = kMaxMinutes[level];
        AddImage(Widget("Title_Ribbon", card.transform(), {0.0f, 160.0f}, {280.0f, 60.0f}),
                 "TitleRibbon_Unlocked")
            .SetTouchTarget(false);
        AddImage(Widget("LockGroup", card.transform(), {0.0f, 0.0f}, {120.0f, 120.0f}), "CardLock")
            .SetTouchTarget(false);
        GameObject& stars = Widget("Stars_Gray", card.transform(), {0.0f, -60.0f}, {260.0f, 160.0f});
        AddImage(stars, "StarsGray").SetTouchTarget(false);
        AddImage(Widget("Icon_Save", stars.transform(), {100.0f, 50.0f}, {50.0f, 50.0f}), "SaveIcon")
            .SetTouchTarget(false);
        engine::Image& fill = AddImage(
            Widget("Stars_Yellow", stars.transform(), {0.0f, 40.0f}, {200.0f, 40.0f}), "StarsYellow");
        // Horizontal filling lets the yellow stars show in part.
        fill.SetFill(engine::Image::FillMethod::Horizontal);
        fill.SetTouchTarget(false);
        AddText(Widget("Text_Day", stars.transform(), {0.0f, -10.0f}, {240.0f, 40.0f}), 28.0f);
        AddText(Widget("Text_Price", stars.transform(), {0.0f, -55.0f}, {240.0f, 40.0f}), 28.0f);
        // The negative inset makes the border reach 6 beyond the card on each side, 312 by 412
        // around a card of 300 by 400.
        GameObject& border = Filling("Image_Border", card.transform(), -6.0f);
        AddImage(border, "CardBorder").SetTouchTarget(false);
        GameObject& icons = Widget("ResourcesIcon", card.transform(), {0.0f, 110.0f}, {280.0f, 50.0f});
        static constexpr const char* kKinds[] = {"Heat", "Tree", "Stone", "Water", "Zombie"};
        for (int i = 0; i < 5; ++i) {
            const std::string kind   = kKinds[i];
            // Steps of 56 from -112 centre the five icons: the third stands at 0 and the last at
            // 112. Being 50 wide, they leave gaps of 6.
            GameObject&       back   = Widget("RIconBack_" + kind, icons.transform(),
                                              {-112.0f + 56.0f * static_cast<float>(i), 0.0f}, {50.0f, 50.0f});
            const std::string sprite = "ResourceIcon_" + kind;
            AddImage(Filling("RIcon_" + kind, back.transform()), sprite.c_str()).SetTouchTarget(false);
        }
    }

    GameObject& items      = Widget("ItemGroup", groupObj.transform(), {-200.0f, -250.0f}, {1300.0f, 200.0f});
    levels.itemSlotsParent = items;
    // Prices by item index. The same index picks the slot's place, its text in addItemTexts and
    // the argument of ChoiceItem, so the three must keep one order.
    static constexpr int kPrices[] = {10, 10, 10, 30, 50};
    for (int i = 0; i < 5; ++i) {
        // Steps of 260 from -520 centre the five slots. They reach from -635 to 635, within the
        // group's width of 1300.
        GameObject& slotObj = Widget("AddItem" + std::to_string(i), items.transform(),
                                     {-520.0f + 260.0f * static_cast<float>(i), 0.0f}, {230.0f, 190.0f});
        AddImage(slotObj, "StartItem");
        AddItemSlot& slot = slotObj.AddComponent<AddItemSlot>();
        slot.price        = kPrices[i];
        // The index is copied into the callback. Captured by reference, it would refer to a loop
        // variable that is gone when the slot is pressed.
        slotObj.AddComponent<engine::Button>().Clicked().Add(
            engine::Callback(engine::Ref<engine::Object>(&levels), "ChoiceItem" + std::to_string(i),
                             [&levels, i] { levels.ChoiceItem(i); }));
        // The yellow overlay is larger than the slot it covers, so it has to let the slot's
        // touches through.
        AddImage(Filling("AddItem_Yellow", slotObj.transform(), -4.0f), "StartItem_Yellow")
            .SetTouchTarget(false);
        GameObject& ruby = Widget("Icon_Ruby", slotObj.transform(), {0.0f, -70.0f}, {200.0f, 44.0f});
        AddImage(ruby, "RubyIcon").SetTouchTarget(false);
        AddText(Widget("Text_Amount", ruby.transform(), {30.0f, 0.0f}, {120.0f, 44.0f}), 28.0f);
        m.textList.addItemTexts[static_cast<std::size_t>(i)] =
            AddText(Widget("Label", slotObj.transform(), {0.0f, 30.0f}, {220.0f, 90.0f}), 24.0f);
    }
    levels.tempRubyText =
        AddText(Widget("TempRubyText", groupObj.transform(), {560.0f, -250.0f}, {200.0f, 70.0f}), 40.0f);
    // Start asks through ConfirmGameStart. GameStart is wired to the confirm button of
    // SaveRemoveMessage.
    GameObject& start    = Button("StartButton", groupObj, {760.0f, -250.0f}, {220.0f, 110.0f}, levels,
                                  [&levels] { levels.ConfirmGameStart(); });
    m.textList.startText = Label(start);
    window.SetActive(false);
}

// The load-game window: the five save-slot cards (the easy level's first), the close button and
// the cool-down's countdown over the cards.
void BuildLoadGameWindow(Lobby& lobby, Transform& canvas) {
    LobbyManager&    m          = *lobby.manager;
    GameObject&      window     = Tagged(Window("LoadGameWindow", canvas, {1800.0f, 820.0f}), "NaturalMngr");
    LoadLevelWindow& load       = window.AddComponent<LoadLevelWindow>();
    m.windowList.loadGameWindow = window;
    m.loadLevelWindow           = load;
    // The same order as in the new-game window: the first card stands for level 4, the second for
    // level 0. Change both tables together.
    static constexpr int kCardLevels[] = {4, 0, 1, 2, 3};
    for (int child = 0; child < 5; ++child) {
        GameObject& card = Widget("LoadSlot" + std::to_string(kCardLevels[child]), window.transform(),
                                  {-680.0f + 340.0f * static_cast<float>(child), 20.0f}, {310.0f, 520.0f});
        AddImage(card, "");
        // The invisible image on the card takes the touches, while the faces drawn over it are no
        // touch targets. The card therefore reacts alike whichever face is showing.
        card.GetComponent<engine::Image>()->SetColor(Color(1.0f, 1.0f, 1.0f, 0.0f));
        card.AddComponent<LoadLevelSlot>();
        // Three faces fill the card on top of each other: the saved game, the empty slot and the
        // rejected slot. Only the last is switched off here. Until one of the others is hidden,
        // the empty face covers the saved one, because it is made later.
        GameObject& box = Filling("LevelBox", card.transform());
        AddImage(box, "LoadCard").SetTouchTarget(false);
        AddImage(Widget("ActorImage", box.transform(), {0.0f, 100.0f}, {200.0f, 200.0f}), "")
            .SetTouchTarget(false);
        AddImage(Filling("EmptyLevel", card.transform()), "LoadCard_Empty").SetTouchTarget(false);
        GameObject& rejected = Filling("Rejected", card.transform());
        AddImage(rejected, "LoadCard_Rejected").SetTouchTarget(false);
        rejected.SetActive(false);
        GameObject& day = Widget("Text_Day", card.transform(), {0.0f, -90.0f}, {280.0f, 50.0f});
        AddText(day, 32.0f);
        // Time and score are children of the day text and vanish with it. Their offsets count from
        // it, so on the card they stand at -150 and -210.
        AddText(Widget("Text_Time", day.transform(), {0.0f, -60.0f}, {280.0f, 50.0f}), 28.0f);
        AddText(Widget("Text_Score", day.transform(), {0.0f, -120.0f}, {280.0f, 50.0f}), 28.0f);
    }
    m.textList.continueText[1] =
        AddText(Widget("Title", window.transform(), {0.0f, 360.0f}, {600.0f, 70.0f}), 44.0f);
    Button("CloseButton", window, {840.0f, 350.0f}, kSmallButton, m, [&m] { m.ShowLoadGameWindow(); });
    // Over the cards: while it shows, their touches land on it.
    GameObject& cool = Widget("CoolDown", window.transform(), {0.0f, 20.0f}, {1720.0f, 540.0f});
    // The panel reaches from -860 to 860, and the outer cards end at -835 and 835, so it covers
    // the whole row.
    AddImage(cool, "CoolDownPanel");
    load.timeText   = AddText(Widget("TimeText", cool.transform(), {0.0f, 120.0f}, {400.0f, 90.0f}), 60.0f);
    // Two ways past the cool-down stand side by side, paying with Ruby and watching an ad; both
    // call the load window's component, not the manager.
    GameObject& pay = Button("PayButton", cool, {-200.0f, -100.0f}, {300.0f, 110.0f}, load,
                             [&load] { load.RemoveLoadCoolTimeByRuby(); });
    m.textList.loadNow = Label(pay);
    Button("AdButton", cool, {200.0f, -100.0f}, {300.0f, 110.0f}, load, [&load] { load.ShowAd_LoadLevel(); });
    GameObject& noAds        = Widget("NoAdsText", cool.transform(), {0.0f, -210.0f}, {800.0f, 60.0f});
    m.textList.loadNoAdsText = AddText(noAds, 30.0f);
    // Hidden until needed; its text is already registered in the text list, so the string can be
    // set while the object is inactive.
    noAds.SetActive(false);
    load.LoadCoolTimeObj = cool;
    cool.SetActive(false);
    window.SetActive(false);
}

// The settings window: a button per language, and the three switches.
void BuildSettingWindow(Lobby& lobby, Transform& canvas) {
    LobbyManager&  m           = *lobby.manager;
    SettingWindow& s           = *lobby.settings;
    GameObject&    window      = Window("SettingWindow", canvas, {1200.0f, 800.0f});
    m.windowList.settingWindow = window;
    Button("CloseButton", window, {540.0f, 340.0f}, kSmallButton, m, [&m] { m.ShowSettingWindow(); });
    // Five columns, filled row by row. Language 0 stands at (-400, 200), language 7 at (0, 90),
    // and language 10 opens the third row at (-400, -20).
    for (int i = 0; i < 11; ++i) {
        const Vector2 place{-400.0f + 200.0f * static_cast<float>(i % 5),
                            200.0f - 110.0f * static_cast<float>(i / 5)};
        GameObject&   button = Button(
              "Language" + std::to_string(i), window, place, {180.0f, 90.0f}, s,
              [&s, i] { s.LanguageClick(i); }, "LanguageButton");
        // The name table, LanguageClick and languageBack use the same index, so the loop's bound
        // has to match the number of languages in the table.
        AddText(Filling("Text", button.transform(), 6.0f), 26.0f)
            .SetString(std::string(kLanguageNames[static_cast<std::size_t>(i)]));
        engine::Image& check = AddImage(Filling("Check", button.transform(), -4.0f), "LanguageChecked");
        check.SetTouchTarget(false);
        check.SetEnabled(false);
        // Appending in loop order makes entry i the check mark of language i. The marks start
        // disabled, so no language looks chosen until one is enabled.
        s.languageBack.emplace_back(&check);
    }
    // Like the pause window's switches, a row names its handler and its "off" image as pointers to
    // members, here of SettingWindow.
    struct Switch {
        const char* name;
        float       x;
        void (SettingWindow::*click)();
        engine::Ref<engine::Image> SettingWindow::*offMark;
    };
    const Switch switches[] = {
        {"MusicButton", -250.0f, &SettingWindow::MusicButtonClick, &SettingWindow::offMusicImage},
        {"FXSoundButton", 0.0f, &SettingWindow::FXSoundButtonClick, &SettingWindow::offFXSoundImage},
        {"VibrateButton", 250.0f, &SettingWindow::VibrateButtonClick, &SettingWindow::offVibrateImage},
    };
    for (const Switch& sw : switches) {
        // The handler is copied from the row, since the local table is gone by the time of a
        // press, while `s` refers to the lasting component.
        GameObject& button = Button(
            sw.name, window, {sw.x, -220.0f}, {160.0f, 160.0f}, s, [&s, click = sw.click] { (s.*click)(); },
            "SwitchButton");
        engine::Image& off = AddImage(Filling("Off", button.transform()), "SwitchOff");
        off.SetTouchTarget(false);
        off.SetEnabled(false);
        s.*sw.offMark = off;
    }
    window.SetActive(false);
}

// The smaller windows and the messages.
void BuildOtherWindows(Lobby& lobby, Transform& canvas) {
    // Fills the remaining fields of the window list and the text list. The windows stay active
    // while they are built and are hidden together at the end.
    LobbyManager&              m = *lobby.manager;
    LobbyManager::WindowGroup& w = m.windowList;
    LobbyManager::TextGroup&   t = m.textList;

    GameObject& info = Window("InfoWindow", canvas, {1000.0f, 700.0f});
    Button("CloseButton", info, {460.0f, 300.0f}, kSmallButton, m, [&m] { m.ShowInfoWindow(); });
    // Mail and sharing have their own components on the window object, and their buttons call
    // these directly instead of going through the manager.
    SendEMail& mail = info.AddComponent<SendEMail>();
    Button("MailButton", info, {-160.0f, -200.0f}, kButton, mail, [&mail] { mail.WriteMail(); });
    ShareAndRate& share = info.AddComponent<ShareAndRate>();
    Button("ShareButton", info, {160.0f, -200.0f}, kButton, share, [&share] { share.ClickShareButton(); });
    w.infoWindow = info;

    GameObject& manual = Window("ManualWindow", canvas, {1400.0f, 900.0f});
    Button("CloseButton", manual, {660.0f, 400.0f}, kSmallButton, m, [&m] { m.ShowManualWindow(); });
    w.manualWindow = manual;

    GameObject& shop = Window("ShopWindow", canvas, {1000.0f, 700.0f});
    Button("CloseButton", shop, {460.0f, 300.0f}, kSmallButton, m, [&m] { m.ShowShopWindow(); });
    t.rubyText = AddText(Widget("Title", shop.transform(), {0.0f, 240.0f}, {600.0f, 80.0f}), 44.0f);
    GameObject& free =
        Button("FreeRubyButton", shop, {0.0f, -40.0f}, {320.0f, 130.0f}, m, [&m] { m.ShowAd_GetRuby(); });
    t.freeText        = Label(free);
    GameObject& noAds = Widget("NoAdsText", shop.transform(), {0.0f, -200.0f}, {800.0f, 60.0f});
    t.noAdsText       = AddText(noAds, 30.0f);
    noAds.SetActive(false);
    w.shopWindow = shop;

    // A question with its confirm and cancel buttons.
    const auto question = [&](const char* name, engine::Ref<engine::Text>& text, engine::Component& owner,
                              std::function<void()> confirm, std::function<void()> cancel) -> GameObject& {
        GameObject& window = Window(name, canvas, {900.0f, 500.0f}, "LobbyMessage");
        // `text` refers to a field of the manager's text list, so this assignment registers the
        // question's text there.
        text = AddText(Widget("Text", window.transform(), {0.0f, 80.0f}, {800.0f, 200.0f}), 34.0f);
        // The confirm button belongs to the component that carries out the action, which differs
        // by question. The cancel button always belongs to the manager, which owns the windows'
        // visibility.
        Button("ConfirmButton", window, {-180.0f, -150.0f}, kButton, owner, std::move(confirm));
        Button("CancelButton", window, {180.0f, -150.0f}, kButton, m, std::move(cancel));
        return window;
    };
    ChoiceActorMngr&   c      = *lobby.carousel;
    // Dereferenced at once, so BuildNewGameWindow must have stored the level chooser before this
    // point.
    ChoiceLevelWindow& levels = *m.choiceLevelWindow;
    w.buyActorWindow          = question(
                 "BuyActorWindow", t.buyActorMent, c, [&c] { c.BuyActor(); }, [&m] { m.ShowBuyActorWindow(false); });
    w.buyLevelWindow = question(
        "BuyLevelWindow", t.buyLevelMent, m, [&m] { m.CallBuyLevel(); },
        [&m] { m.ShowBuyLevelWindow(false); });
    // Confirming goes straight to GameStart, past the check that the start button makes through
    // ConfirmGameStart.
    w.saveRemoveMessage = question(
        "SaveRemoveMessage", t.saveRemoveMent, levels, [&levels] { levels.GameStart(); },
        [&m] { m.ShowSaveRemoveMessage(false); });
    // Cancelling calls the same argument-less method as the ExitButton that opens the window. The
    // other three questions pass false to close theirs.
    w.exitWindow = question(
        "ExitWindow", t.quitMent, m, [&m] { m.ExitGame(); }, [&m] { m.ShowExitWindow(); });

    GameObject& sell = Window("SellMessage", canvas, {900.0f, 500.0f}, "LobbyMessage");
    t.sellMent       = AddText(Widget("Text", sell.transform(), {0.0f, 80.0f}, {800.0f, 200.0f}), 34.0f);
    Button("CloseButton", sell, {0.0f, -150.0f}, kButton, m, [&m] { m.ShowSellMessage(false); });
    w.sellMessage = sell;

    // The shop ad's reward popup: the Ruby icon, then the amount with its sparkle.
    GameObject&    reward = Window("GetRubyWindow", canvas, {700.0f, 600.0f}, "LobbyMessage");
    GetRubyAction& popup  = reward.AddComponent<GetRubyAction>();
    // The parts are made from back to front: effect, star, icon, amount. The first three share a
    // centre, so the smaller icon stays visible on top of the larger effects.
    popup.effectObj       = Widget("Effect", reward.transform(), {0.0f, 60.0f}, {500.0f, 500.0f});
    AddImage(*popup.effectObj, "RubyEffect").SetTouchTarget(false);
    popup.starEffectObj = Widget("StarEffect", reward.transform(), {0.0f, 60.0f}, {400.0f, 400.0f});
    AddImage(*popup.starEffectObj, "StarEffect").SetTouchTarget(false);
    popup.rubyIconObj = Widget("RubyIcon", reward.transform(), {0.0f, 60.0f}, {160.0f, 160.0f});
    AddImage(*popup.rubyIconObj, "RubyIcon").SetTouchTarget(false);
    popup.rubyAmountObj  = Widget("RubyAmount", reward.transform(), {0.0f, -90.0f}, {300.0f, 80.0f});
    popup.rubyAmountText = AddText(*popup.rubyAmountObj, 50.0f);
    Button("CloseButton", reward, {0.0f, -220.0f}, kButton, m, [&m] { m.CloseGetRubyWindow(); });
    w.getRubyWindow = reward;

    // A window added to this builder has to be listed here as well, or the lobby starts with it
    // open. The three large windows hide themselves in their own builders.
    for (const Ref& window : {w.infoWindow, w.manualWindow, w.shopWindow, w.buyActorWindow, w.buyLevelWindow,
                              w.saveRemoveMessage, w.exitWindow, w.sellMessage, w.getRubyWindow})
        window->SetActive(false);
}

} // namespace

// The order of the calls carries meaning twice: the managers must exist before anything is wired
// to them, and later children of the canvas cover earlier ones.
void BuildLobbyScene() {
    Lobby lobby;
    BuildManagers(lobby);
    GameObject& canvasObj = engine::CreateObject("Canvas");
    canvasObj.AddComponent<engine::Canvas>();
    Transform& canvas = canvasObj.GetTransform();
    lobby.canvas      = &canvas;
    AddImage(Filling("Background", canvas), "LobbyBackground").SetTouchTarget(false);
    BuildRubyGroup(lobby);
    BuildButtonGroup(lobby);
    BuildActorUI(lobby);
    BuildTitle(lobby);
    // These buttons are made before the black screen and so lie behind it, while the reward panels
    // are built after the windows.
    BuildRewardButtons(canvas);
    // Behind the windows and messages, in front of the rest.
    GameObject& black = Filling("BlackScreen", canvas);
    // Unlike the background, it stays a touch target. While it shows, it dims the main screen and
    // also catches presses meant for the buttons behind it.
    AddImage(black, "BlackScreen").SetColor(Color(0.0f, 0.0f, 0.0f, 0.6f));
    black.SetActive(false);
    lobby.manager->blackScreen = black;
    BuildNewGameWindow(lobby, canvas);
    BuildLoadGameWindow(lobby, canvas);
    BuildSettingWindow(lobby, canvas);
    BuildOtherWindows(lobby, canvas);
    BuildRewardPanels();
    // Over everything; it lets touches through once it has faded out.
    GameObject&    fade    = Filling("FadeInOut", canvas);
    engine::Image& overlay = fade.AddComponent<engine::Image>();
    // Starts black, so the lobby lies covered until the overlay's colour changes.
    overlay.SetColor(Color::Black());
    overlay.SetTouchTarget(false);
    lobby.manager->fadeInOut = fade.AddComponent<FadeInOut>();
}

// ---------------------------------------------------------------- the intro

void BuildIntroScene() {
    GameObject& canvasObj = engine::CreateObject("Canvas");
    canvasObj.AddComponent<engine::Canvas>();
    Transform&  canvas = canvasObj.GetTransform();
    GameObject& holder = engine::CreateObject("IntroScene");
    IntroScene& intro  = holder.AddComponent<IntroScene>();
    // Returns a copy of the named clip, or nothing when the resources do not have it, so a missing
    // sound leaves an empty field and does not stop the scene from being built.
    const auto  clip   = [](const char* name) -> std::optional<engine::SoundClip> {
        if (const engine::SoundClip* sound = engine::Resources::Sound(name)) return *sound;
        return std::nullopt;
    };
    // Two speakers are used so that the looping noise can go on while single sounds play on the
    // other one. The second gets no clip here; its sounds are kept in the three fields below.
    GameObject& loop = engine::CreateObject("AudioLoop", &holder.GetTransform());
    intro.audioLoop  = loop.AddComponent<engine::Speaker>();
    intro.audioLoop->SetClip(clip("RadioNoise"));
    intro.audioLoop->SetLoop(true);
    intro.audioOne = engine::CreateObject("AudioOne", &holder.GetTransform()).AddComponent<engine::Speaker>();
    intro.radioConnect = clip("RadioConnect");
    intro.radioOff     = clip("RadioOff");
    intro.buttonDown   = clip("ButtonDown");

    AddImage(Filling("Background", canvas), "").SetColor(Color::Black());
    // Relies on the background being the canvas's first child. A widget created on the canvas
    // before it would lose its touches in its place.
    canvas.GetChild(0)->gameObject().GetComponent<engine::Image>()->SetTouchTarget(false);
    // The pictures share one place and start hidden. List entry i shows the sprite "Intro_"
    // followed by i, from 0 to 7.
    for (int i = 0; i < 8; ++i) {
        GameObject& group =
            Widget("ImageGroup" + std::to_string(i), canvas, {0.0f, 120.0f}, {1400.0f, 700.0f});
        const std::string sprite = "Intro_" + std::to_string(i);
        AddImage(group, sprite.c_str()).SetTouchTarget(false);
        group.SetActive(false);
        intro.imageGroupList.emplace_back(&group);
    }
    GameObject& radio  = Widget("RadioGroup", canvas, {0.0f, -80.0f}, {500.0f, 400.0f});
    intro.radioGroupTr = engine::RectTransform::Of(radio);
    // Makes one full-size layer of the radio. The layers overlap, so the order of the calls below
    // is their drawing order, from the shadow up to the twinkle. Only the two layers that shake
    // get the trigger.
    const auto part = [&radio](const char* name, const char* sprite, bool shakes) -> engine::Ref<GameObject> {
        GameObject& obj = Filling(name, radio.transform());
        AddImage(obj, sprite).SetTouchTarget(false);
        if (shakes) AddTriggers(obj, {"Shake"});
        return obj;
    };
    intro.radioShadowImg = part("RadioShadow", "RadioShadow", false);
    intro.radioImg       = part("Radio", "Radio", true);
    intro.radioBreakImg  = part("RadioBreak", "RadioBreak", true);
    intro.radioTwinkle   = part("RadioTwinkle", "RadioTwinkle", false);
    GameObject& box      = Widget("TextBox", canvas, {0.0f, -380.0f}, {1600.0f, 220.0f});
    AddImage(box, "TextBox").SetTouchTarget(false);
    intro.textBox  = box;
    // A sibling of the box and not its child, so hiding the box leaves the text where it is. Made
    // later, it is drawn over the box.
    intro.mentText = AddText(Widget("MentText", canvas, {0.0f, -380.0f}, {1500.0f, 200.0f}), 40.0f);
    // The two halves of the screen step back and forward.
    GameObject& back = Widget("TouchArea_Left", canvas, {kLeft, kLeft, kLeft, {}, {560.0f, 1080.0f}});
    AddButton(back, "", intro, "BackButton", [&intro] { intro.BackButton(); })
        .gameObject()
        .GetComponent<engine::Image>()
        ->SetColor(Color(1.0f, 1.0f, 1.0f, 0.0f));
    // Takes 1360 of the screen's 1920, and the area for stepping back takes the other 560, so the
    // two meet at -400 without a gap or an overlap.
    GameObject& forward = Widget("TouchArea", canvas, {kRight, kRight, kRight, {}, {1360.0f, 1080.0f}});
    AddButton(forward, "", intro, "TouchScreen", [&intro] { intro.TouchScreen(); })
        .gameObject()
        .GetComponent<engine::Image>()
        ->SetColor(Color(1.0f, 1.0f, 1.0f, 0.0f));
    intro.touchArea_Left = back;
    intro.touchArea      = forward;
    intro.arrowLeft      = Widget("ArrowLeft", canvas, {-860.0f, -380.0f}, {80.0f, 120.0f});
    // The arrow is a hint and not a button. It lies inside the area for stepping back, and a touch
    // on it has to fall through to that area.
    AddImage(*intro.arrowLeft, "IntroArrowLeft").SetTouchTarget(false);
    intro.arrowRight = Widget("ArrowRight", canvas, {860.0f, -380.0f}, {80.0f, 120.0f});
    AddImage(*intro.arrowRight, "IntroArrowRight").SetTouchTarget(false);
    // Made after the touch areas and therefore above them. It stands in the middle of the screen,
    // inside the forward area, which would otherwise take its presses.
    GameObject& start = Widget("StartButton", canvas, {0.0f, 0.0f}, {360.0f, 140.0f});
    AddButton(start, "IntroStart", intro, "StartGame", [&intro] { intro.StartGame(); });
    intro.startButtonText = Label(start);
    intro.startButton     = start;
}

} // namespace vorrowdun
