/*
 * Builds the widgets of the in-game screen in code: a builder creates objects under the canvas it
 * is given, adds the game's components to them and stores references to the finished widgets in
 * those components' fields. Data runs from constants and small tables into the widgets, and
 * control comes back through button callbacks that hold a pointer to the component they call.
 * Creation order matters wherever siblings overlap or are counted by index. Hidden widgets are
 * switched off after their references and callbacks are set. The builders share no state beyond
 * the canvas and the controllers the caller passes in.
 */
#include "game/scenes/InGameInterface.h"

#include "engine/anim/Animator.h"
#include "engine/core/World.h"
#include "engine/ui/Ui.h"
#include "game/core/feedback/MessageMngr.h"
#include "game/core/feedback/MessageTextScript.h"
#include "game/core/player/Blinking.h"
#include "game/core/player/Btn_Action.h"
#include "game/core/player/Btn_AddAct.h"
#include "game/core/player/Btn_Pause.h"
#include "game/core/player/ButtonAnimation.h"
#include "game/core/player/GaugeBar.h"
#include "game/core/player/HomeSystem.h"
#include "game/core/player/JoyStick.h"
#include "game/core/player/ResetSize.h"
#include "game/core/player/SpeechBubble.h"
#include "game/core/player/StatebarGauge.h"
#include "game/inventory/ConfirmCraft.h"
#include "game/inventory/GetItemIcon.h"
#include "game/inventory/Inventory.h"
#include "game/inventory/SlotScript.h"
#include "game/inventory/StorageSystem.h"
#include "game/inventory/UIMngr.h"
#include "game/scenes/Widgets.h"

#include <functional>
#include <string>

namespace vorrowdun {
namespace {

using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;

// ---------------------------------------------------------------- gauge bars

// The bars top down, with their fill and the refill number their button sends.
struct BarRow {
    const char* name;
    const char* fill;
    // This is not the row's index: HPBar stands first and sends 4, HeatBar stands second and sends
    // 0. It is the argument the refill button passes to ShowGaugeText.
    int         refillId;
};

// clang-format off
constexpr BarRow kBars[StatebarGauge::kGaugeCount] = {
//   bar (GaugeId order)  fill sprite          refill
    {"HPBar",             "GaugeBar_HP",       4},
    {"HeatBar",           "GaugeBar_Heat",     0},
    {"HungerBar",         "GaugeBar_Hunger",   1},
    {"WaterBar",          "GaugeBar_Water",    2},
    {"PooBar",            "GaugeBar_Poo",      3},
};
// clang-format on

constexpr float kBarWidth  = 320.0f;
constexpr float kBarHeight = 40.0f;
// Distance between the tops of two bars, which leaves a gap of 52 - 40 = 12. The fifth bar starts
// at -208 and ends at -248, still inside the root's height of 260.
constexpr float kBarStep   = 52.0f;

} // namespace

// Makes one pass per row of kBars. The row's index sets both the bar's height on the screen and
// its place in GaugeBarList, so reordering the table changes which gauge a list entry means.
GameObject& BuildStatebarGauge(engine::Transform& canvas) {
    GameObject& root =
        Widget("StatebarGauge", canvas, {kTopLeft, kTopLeft, kTopLeft, {40.0f, -40.0f}, {420.0f, 260.0f}});
    root.SetTag("StatebarGauge");
    // Added before the loop because the refill callbacks capture its address.
    StatebarGauge& gauges = root.AddComponent<StatebarGauge>();
    for (int i = 0; i < StatebarGauge::kGaugeCount; ++i) {
        const BarRow& row   = kBars[i];
        GameObject&   bar   = Widget(row.name, root.transform(),
                                     {kTopLeft,
                                      kTopLeft,
                                      kTopLeft,
                                      {0.0f, -kBarStep * static_cast<float>(i)},
                                      {kBarWidth, kBarHeight}});
        GameObject&   frame = Filling("BackFrame", bar.transform());
        AddImage(frame, "GaugeFrame");
        AddTriggers(frame, {"Boing"});
        engine::Image& fill = AddImage(Filling("Bar", frame.transform(), 4.0f), row.fill);
        fill.SetFill(engine::Image::FillMethod::Horizontal);
        AddText(Filling("GaugeText", bar.transform()), 26.0f);
        GameObject& danger =
            Widget("DangerIcon", bar.transform(), {kRight, kRight, kLeft, {8.0f, 0.0f}, {40.0f, 40.0f}});
        AddImage(danger, "StateIcon_Danger");
        danger.AddComponent<Blinking>();
        GameObject& refill =
            Widget("AddButton", bar.transform(), {kRight, kRight, kLeft, {56.0f, 0.0f}, {40.0f, 40.0f}});
        // The pointer and the id are copied into the callback, which runs long after the loop's
        // locals are gone. The callback's name is made from the same id, so HPBar's button is
        // registered as "ShowGaugeText4".
        AddButton(refill, "GaugeAddButton", gauges, "ShowGaugeText" + std::to_string(row.refillId),
                  [g = &gauges, id = row.refillId] { g->ShowGaugeText(id); });
        // The bar's children exist by the time this component is added. Entry 0 is HPBar and entry
        // 4 is PooBar.
        gauges.GaugeBarList[static_cast<std::size_t>(i)] = bar.AddComponent<GaugeBar>();
    }
    return root;
}

// ---------------------------------------------------------------- notices

GameObject& BuildMessageMngr(engine::Transform& canvas) {
    GameObject&  obj      = engine::CreateObject("MessageMngr", &canvas);
    MessageMngr& messages = obj.AddComponent<MessageMngr>();
    // The newest notice stands at -52 below the box's pivot, the oldest of five at 156 above it.
    GameObject& box =
        Widget("MessageBox", canvas, {kCentre, kCentre, kCentre, {0.0f, 220.0f}, {600.0f, 48.0f}});
    messages.messageBox = box;
    for (int i = 0; i < MessageMngr::kSlotCount; ++i) {
        // The slots are all made at the newest notice's place and coincide at first. Moving up in
        // steps of 52, the fifth place is -52 + 4 * 52 = 156.
        GameObject& slot  = Widget("Message" + std::to_string(i), box.transform(),
                                   {kCentre, kCentre, kCentre, {0.0f, -52.0f}, {480.0f, 48.0f}});
        GameObject& frame = Filling("FrameImage", slot.transform());
        AddImage(frame, "NoticeFrame");
        AddImage(Widget("StateIcon", frame.transform(), {kLeft, kLeft, kLeft, {8.0f, 0.0f}, {40.0f, 40.0f}}),
                 "");
        // With stretched anchors the size is a difference from the frame: 480 - 64 = 416 wide,
        // shifted 24 to the right. The text therefore starts 56 from the left edge, 8 past the
        // icon's end at 48, and stops 8 before the right edge.
        AddText(Widget("Text", frame.transform(),
                       {{0.0f, 0.0f}, {1.0f, 1.0f}, kCentre, {24.0f, 0.0f}, {-64.0f, 0.0f}}),
                28.0f);
        slot.AddComponent<MessageTextScript>();
    }
    return obj;
}

// ---------------------------------------------------------------- speech bubble

GameObject& BuildSpeechBubble(GameObject& owner, engine::Transform& canvas) {
    // The component goes on the owner and not on the bubble, so hiding the bubble does not
    // deactivate the component that holds it.
    SpeechBubble& speech = owner.AddComponent<SpeechBubble>();
    GameObject&   bubble =
        Widget("SpeechBubble", canvas, {kCentre, kCentre, kCentre, {0.0f, 180.0f}, {240.0f, 72.0f}});
    GameObject& box =
        Widget("SpeechBox", bubble.transform(), {kCentre, kCentre, kCentre, {}, {120.0f, 72.0f}});
    AddImage(box, "SpeechBox");
    speech.speechText   = AddText(Filling("Text", box.transform(), 8.0f), 26.0f);
    speech.speechBubble = bubble;
    speech.bubbleTr     = RectTransform::Of(bubble);
    // Hidden last, once the component holds the text, the object and its rectangle.
    bubble.SetActive(false);
    return bubble;
}

// ---------------------------------------------------------------- pause

GameObject& BuildPauseButton(engine::Transform& canvas) {
    GameObject& button =
        Widget("PauseButton", canvas, {kTopRight, kTopRight, kTopRight, {-40.0f, -40.0f}, {110.0f, 110.0f}});
    AddImage(button, "PauseButton");
    AddTriggers(button, {"Pressed", "Normal"});
    button.AddComponent<ButtonAnimation>();
    Btn_Pause& pause = button.AddComponent<Btn_Pause>();

    GameObject& window = Widget("PauseWindow", canvas, {kCentre, kCentre, kCentre, {}, {760.0f, 420.0f}});
    AddImage(window, "PauseWindow");
    window.AddComponent<ResetSize>();
    pause.pauseWindowObj = window;
    // A row of the switch table. The handler and the field for the "off" mark are kept as pointers
    // to members, so one loop can wire the three switches without branching on their names.
    struct Switch {
        const char* name;
        const char* sprite;
        float       x;
        void (Btn_Pause::*click)();
        engine::Ref<engine::Image> Btn_Pause::*offMark;
    };
    const Switch switches[] = {
        {"MusicButton", "Switch_Music", -220.0f, &Btn_Pause::MusicButtonClick, &Btn_Pause::offMusicImage},
        {"FXSoundButton", "Switch_FXSound", 0.0f, &Btn_Pause::FXSoundButtonClick,
         &Btn_Pause::offFXSoundImage},
        {"VibrateButton", "Switch_Vibrate", 220.0f, &Btn_Pause::VibrateButtonClick,
         &Btn_Pause::offVibrateImage},
    };
    for (const Switch& s : switches) {
        GameObject& sw =
            Widget(s.name, window.transform(), {kCentre, kCentre, kCentre, {s.x, -20.0f}, {160.0f, 160.0f}});
        // The handler is copied out of the row because the table is a local array that no longer
        // exists when the button is pressed. Capturing the row by reference would leave the
        // callback dangling.
        AddButton(sw, s.sprite, pause, s.name, [p = &pause, click = s.click] { (p->*click)(); });
        engine::Image& off = AddImage(Filling("Off", sw.transform()), "Switch_Off");
        // The mark covers the whole switch. As a touch target it would take the press meant for
        // the button beneath it.
        off.SetTouchTarget(false);
        off.SetEnabled(false);
        // Member access binds tighter than the pointer-to-member operator, so this reads as
        // pause.*(s.offMark): the row names the field and the pause component receives the image.
        pause.*s.offMark = off;
    }
    // Back to the run: the same toggle as the pause button and the back key.
    AddButton(Widget("ResumeButton", window.transform(),
                     {kCentre, kCentre, kCentre, {0.0f, -150.0f}, {300.0f, 90.0f}}),
              "ResumeButton", pause, "OnPauseWindow", [p = &pause] { p->OnPauseWindow(); });
    // The window is a sibling of the button, not its child, so the two are shown independently.
    // The caller gets the button back; the window is reached through pauseWindowObj.
    window.SetActive(false);
    return button;
}

// ---------------------------------------------------------------- stick and home button

GameObject& BuildJoyStick(engine::Transform& canvas) {
    // A base of 320 gives the knob 150 to move; the knob itself does not catch touches.
    GameObject& base =
        Widget("JoyStick", canvas, {kBottomLeft, kBottomLeft, kCentre, {300.0f, 280.0f}, {320.0f, 320.0f}});
    base.SetTag("JoyStick");
    AddImage(base, "JoyStickBase");
    GameObject& knob = Widget("Point", base.transform(), {kCentre, kCentre, kCentre, {}, {140.0f, 140.0f}});
    // A touch in the middle of the stick has to reach the base, because the JoyStick component
    // sits there.
    AddImage(knob, "JoyStickKnob").SetTouchTarget(false);
    JoyStick& stick     = base.AddComponent<JoyStick>();
    stick.point         = knob.transform();
    // The resting and the dragging colour are both white and differ in alpha alone, 0.55 against
    // 0.9.
    stick.oriColor      = engine::Color(1.0f, 1.0f, 1.0f, 0.55f);
    stick.draggingColor = engine::Color(1.0f, 1.0f, 1.0f, 0.9f);
    return base;
}

GameObject& BuildHomeButton(engine::Transform& canvas, HomeSystem& home) {
    // Shares the pause button's right margin of 40. The pause button ends at -150 and this one
    // starts at -170, which leaves a gap of 20.
    GameObject& button =
        Widget("HomeButton", canvas, {kTopRight, kTopRight, kTopRight, {-40.0f, -170.0f}, {110.0f, 110.0f}});
    AddButton(button, "HomeButton", home, "TouchHomeButton", [h = &home] { h->TouchHomeButton(); });
    // Gives HomeSystem its handle on the button; this builder does not change the button's
    // visibility.
    home.homeButton = button;
    return button;
}

// ---------------------------------------------------------------- action and structure buttons

Btn_Action& BuildActionButton(engine::Transform& canvas) {
    GameObject& button = Widget("ActionButton", canvas,
                                {kBottomRight, kBottomRight, kCentre, {-220.0f, 220.0f}, {240.0f, 240.0f}});
    button.SetTag("Button_Action");
    AddImage(button, "ActionButton");
    // The icon lies over the button and must let presses through to it.
    AddImage(Filling("Icon", button.transform(), 50.0f), "BareHands").SetTouchTarget(false);
    AddTriggers(button, {"Pressed", "Normal"});
    button.AddComponent<ButtonAnimation>();
    Btn_Action& action = button.AddComponent<Btn_Action>();
    // The same sprite name the icon starts with above; change the two together.
    action.BasicImg    = "BareHands";

    // Over the player's head: the bar that fills while an item is held to be used, and the dial
    // whose needle turns while a line is out.
    GameObject& hold =
        Widget("HoldBar", canvas, {kCentre, kCentre, kCentre, {0.0f, 260.0f}, {220.0f, 28.0f}});
    AddImage(hold, "HoldBarFrame");
    engine::Image& fill = AddImage(Filling("Fill", hold.transform(), 3.0f), "HoldBarFill");
    fill.SetFill(engine::Image::FillMethod::Horizontal);
    // The bar is a child of the canvas and not of the button, so it is placed from the screen's
    // centre instead of the corner.
    action.loadingParentObj = hold;
    GameObject& dial =
        Widget("FishingBar", canvas, {kCentre, kCentre, kCentre, {0.0f, 280.0f}, {120.0f, 120.0f}});
    AddImage(dial, "FishingBarDial");
    // The pivot is the middle of the needle's lower end and sits on the dial's centre, so a
    // rotation swings the needle round that centre like a clock hand. Its length of 56 stays
    // inside the dial's radius of 60.
    AddImage(Widget("Bar", dial.transform(), {kCentre, kCentre, {0.5f, 0.0f}, {}, {8.0f, 56.0f}}),
             "FishingBarNeedle");
    action.fishingParentObj = dial;
    return action;
}

// One Btn_AddAct serves both buttons: it sits on the structure button, and the door button calls
// its second handler from another object. The windows manager receives both buttons and the
// component.
GameObject& BuildStructureButtons(engine::Transform& canvas, UIMngr& windows) {
    GameObject& button = Widget("AddActButton", canvas,
                                {kBottomRight, kBottomRight, kCentre, {-470.0f, 180.0f}, {160.0f, 160.0f}});
    AddImage(button, "AddActButton");
    Btn_AddAct& act   = button.AddComponent<Btn_AddAct>();
    act.nearStructImg = AddImage(Filling("StructureIcon", button.transform(), 30.0f), "");
    act.nearStructImg->SetTouchTarget(false);
    button.AddComponent<engine::Button>().Clicked().Add(engine::Callback(
        engine::Ref<engine::Object>(&act), "OnPointerDown", [a = &act] { a->OnPointerDown(); }));
    // Stands above the structure button, which ends at 180 + 80 = 260, while this one starts at
    // 340 - 55 = 285.
    GameObject& door = Widget("DoorButton", canvas,
                              {kBottomRight, kBottomRight, kCentre, {-470.0f, 340.0f}, {110.0f, 110.0f}});
    AddButton(door, "DoorButton", act, "OnSubPointerDown", [a = &act] { a->OnSubPointerDown(); });
    windows.addActButton    = button;
    windows.subAddActButton = door;
    windows.btn_AddAct      = act;
    // Both buttons are switched off only after `windows` holds its references, so they can be
    // shown again without a search for inactive objects.
    button.SetActive(false);
    door.SetActive(false);
    return button;
}

// ---------------------------------------------------------------- inventory

namespace {

constexpr float kSlotSize = 110.0f;
// Distance between slot centres, which leaves 10 between neighbouring slots.
constexpr float kSlotStep = 120.0f;

// A slot: its frame, then the icon, the count and the durability bar its script finds by index.
void BuildSlot(engine::Transform& parent, Vector2 at) {
    ItemSlot(parent, at, kSlotSize, "InvenSlot").AddComponent<SlotScript>();
}

// A highlight drawn behind the slots, a rim around the one it marks; touches pass through it.
engine::Image& Highlight(const char* name, engine::Transform& parent, const char* sprite) {
    // The highlight is 10 larger than a slot, so a rim of 5 shows on each side. At 120 it equals
    // the slot step, and the rim just reaches the gap's far edge without covering the next slot's
    // centre.
    engine::Image& image = AddImage(
        Widget(name, parent, {kCentre, kCentre, kCentre, {}, {kSlotSize + 10.0f, kSlotSize + 10.0f}}),
        sprite);
    image.SetTouchTarget(false);
    return image;
}

} // namespace

// The components go on the root first, because the arrow, bin and split callbacks capture the
// inventory's address. Each group of slots is filled before its reference is stored. The order of
// children is the order of the slots: six in the bar and eighteen in the bag.
Inventory& BuildInventory(engine::Transform& canvas) {
    GameObject& root = Filling("Inventory", canvas);
    root.SetTag("Inventory");
    Inventory& inventory = root.AddComponent<Inventory>();
    root.AddComponent<StorageSystem>();
    root.AddComponent<ConfirmCraft>();
    inventory.muchDurColor = engine::Color(0.35f, 0.85f, 0.35f);
    inventory.fewDurColor  = engine::Color(0.9f, 0.25f, 0.2f);

    // The action bar: six slots with the hand's rim behind them, an arrow on each side.
    inventory.selectActSlotImg = Highlight("SelectActSlot", root.transform(), "HandHighlight");
    // Made after the hand's highlight, since a later sibling is drawn on top; the other way round
    // the rim would cover the slots.
    GameObject& bar =
        Widget("ActionSlotGroup", root.transform(),
               {{0.5f, 0.0f}, {0.5f, 0.0f}, kCentre, {0.0f, 90.0f}, {6.0f * kSlotStep, kSlotStep}});
    // Subtracting 2.5 centres the six slots on the bar: slot 0 stands at -300 and slot 5 at 300.
    for (int i = 0; i < Inventory::kActSlotCount; ++i)
        BuildSlot(bar.transform(), {kSlotStep * (static_cast<float>(i) - 2.5f), 0.0f});
    inventory.actionSlotGroup = bar;
    // The arrows are added after the slots, so the slots keep the child indices 0 to 5 of the bar.
    AddButton(Widget("LeftArrow", bar.transform(), {kLeft, kLeft, kRight, {-10.0f, 0.0f}, {70.0f, 90.0f}}),
              "ArrowLeft", inventory, "LeftArrowClick", [i = &inventory] { i->LeftArrowClick(); });
    AddButton(Widget("RightArrow", bar.transform(), {kRight, kRight, kLeft, {10.0f, 0.0f}, {70.0f, 90.0f}}),
              "ArrowRight", inventory, "RightArrowClick", [i = &inventory] { i->RightArrowClick(); });

    // The bag window: eighteen slots in three rows, the selection's highlight and name, the bin
    // and the split.
    GameObject& window = Widget("MainInventory", root.transform(),
                                {kCentre, kCentre, kCentre, {0.0f, 60.0f}, {800.0f, 560.0f}});
    AddImage(window, "InventoryWindow");
    inventory.selectInvenSlotImg = Highlight("SelectInvenSlot", window.transform(), "SlotHighlight");
    // Disables the image and leaves its object active, so no slot looks selected at first.
    inventory.selectInvenSlotImg->SetEnabled(false);
    GameObject&   bag      = Widget("MainSlotGroup", window.transform(),
                                    {kCentre, kCentre, kCentre, {0.0f, -20.0f}, {720.0f, 360.0f}});
    constexpr int kColumns = 6;
    // The remainder gives the column and the integer division the row, top row first. Slot 0 lands
    // at (-300, 120), slot 7 at (-180, 0) and slot 17 at (300, -120).
    for (int i = 0; i < Inventory::kSlotCount - Inventory::kActSlotCount; ++i)
        BuildSlot(bag.transform(), {kSlotStep * (static_cast<float>(i % kColumns) - 2.5f),
                                    kSlotStep * (1.0f - static_cast<float>(i / kColumns))});
    inventory.mainSlotGroup = bag;
    // The bag reaches from 160 down to -200 in the window. The tooltip uses the strip above it,
    // 205 to 255, and the two buttons the strip below, -200 to -270.
    inventory.tooltipText   = AddText(
          Widget("Tooltip", window.transform(), {kCentre, kCentre, kCentre, {0.0f, 230.0f}, {600.0f, 50.0f}}),
          32.0f);
    AddButton(Widget("DeleteButton", window.transform(),
                     {kCentre, kCentre, kCentre, {-120.0f, -235.0f}, {90.0f, 70.0f}}),
              "BinButton", inventory, "DeleteItem", [i = &inventory] { i->DeleteItem(); });
    AddButton(Widget("HalfButton", window.transform(),
                     {kCentre, kCentre, kCentre, {120.0f, -235.0f}, {90.0f, 70.0f}}),
              "SplitButton", inventory, "CallHalfItem", [i = &inventory] { i->CallHalfItem(); });
    inventory.mainInventory = window;
    // The bag's slots are descendants of the window and vanish with it. The action bar hangs from
    // the root and stays on the screen.
    window.SetActive(false);

    // The pickup icons rise over the player's head.
    GameObject& icons = Widget("ItemIconGroup", root.transform(),
                               {kCentre, kCentre, kCentre, {0.0f, 150.0f}, {100.0f, 100.0f}});
    // The icons start at one and the same place, 45 below the group's centre; nothing here spreads
    // them out.
    for (int i = 0; i < Inventory::kIconCount; ++i) {
        GameObject& icon = Widget("GetItemIcon", icons.transform(),
                                  {kCentre, kCentre, kCentre, {0.0f, -45.0f}, {80.0f, 80.0f}});
        AddImage(Filling("Icon", icon.transform()), "").SetTouchTarget(false);
        icon.AddComponent<GetItemIcon>();
    }
    inventory.itemIconGroup = icons;

    // The drag icon: on the screen canvas itself, over all the rest, and never hit by a touch,
    // so that a drop finds the slot beneath it.
    GameObject& dragged =
        Widget("DraggedItem", canvas, {kCentre, kCentre, kCentre, {}, {kSlotSize, kSlotSize}});
    // The icon covers what the canvas holds at this moment. Overlapping widgets that a caller adds
    // to the same canvas later would come above it.
    inventory.draggedItemImg = AddImage(dragged, "");
    inventory.draggedItemImg->SetTouchTarget(false);
    inventory.draggedItemObj = dragged;
    dragged.SetActive(false);
    return inventory;
}

} // namespace vorrowdun
