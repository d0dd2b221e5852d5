/*
 * Builds the daily sign-in, the spin wheel, the lobby buttons for them and the run's floating item
 * offer, all from constant tables of looks and shapes. Each panel has one root that holds a
 * landscape and a portrait layout, made by the same function from two shapes, so the two differ
 * only in name, places and sizes. The layout functions return the pieces a manager needs, and the
 * build function then hands them to the manager component on the root. Creation order matters
 * throughout: a later sibling is drawn over an earlier one, and the backdrop has to come after
 * both layouts.
 */
#include "game/scenes/RewardsScene.h"

#include "engine/core/World.h"
#include "engine/ui/Ui.h"
#include "game/meta/rewards/AwardOfBut.h"
#include "game/meta/rewards/AwardOfDay.h"
#include "game/meta/rewards/AwardOfDayManager.h"
#include "game/meta/rewards/DailyRewardCallBack.h"
#include "game/meta/rewards/DoubleCaim.h"
#include "game/meta/rewards/DoubleCaimDayOfobj.h"
#include "game/meta/rewards/IncentiveAllocation.h"
#include "game/meta/rewards/IncentiveAllocationOfWheel.h"
#include "game/meta/rewards/MessageOfTurntable.h"
#include "game/meta/rewards/NewBehaviourScript.h"
#include "game/meta/rewards/SlotAdManager.h"
#include "game/meta/rewards/SpinWheelManager.h"
#include "game/meta/rewards/Turntable.h"
#include "game/meta/rewards/WheelShowBut.h"
#include "game/scenes/Widgets.h"

#include <array>
#include <functional>
#include <span>
#include <string>

namespace vorrowdun {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vector2;

// Over the lobby's canvas: the sign-in, then the wheel; each panel's backdrop just below it.
constexpr int kSignInOrder = 20;
// With the backdrops one below, the orders are 19 and 20 for the sign-in, 29 and 30 for the wheel,
// so the wheel's backdrop also covers an open sign-in. Keep at least two between the panels.
constexpr int kWheelOrder  = 30;

engine::Text& Caption(GameObject& parent, const std::string& text, float size = 30.0f) {
    engine::Text& label = AddText(Filling("Text", parent.transform(), 6.0f), size);
    label.SetString(text);
    return label;
}

// An image that lets touches through, so that an icon lying on a button does not take the touch
// meant for the button.
engine::Image& Decoration(GameObject& obj, const char* sprite) {
    engine::Image& image = AddImage(obj, sprite);
    image.SetTouchTarget(false);
    return image;
}

// A button without a listener (its owner binds it), labelled `text`.
GameObject& PlainButton(const std::string& name, Transform& parent, Vector2 at, Vector2 size,
                        const char* sprite, const std::string& text) {
    GameObject& button = Widget(name, parent, at, size);
    AddImage(button, sprite);
    button.AddComponent<engine::Button>();
    // With an empty text no child is made at all, which leaves child 0 free for a label the caller
    // adds itself.
    if (!text.empty()) Caption(button, text);
    return button;
}

// A kept panel's root: a screen canvas over the lobby's, with the panel's backdrop on a canvas of
// its own just below it (child 2, after the two layouts).
GameObject& PanelRoot(const char* name, int order) {
    GameObject& root = engine::CreateObject(name);
    root.AddComponent<engine::Canvas>().SetSortOrder(order);
    return root;
}
GameObject& Backdrop(GameObject& root, int order) {
    GameObject& mask = Filling("Mask", root.transform());
    // A canvas of its own lets the backdrop sort below the root although it is the root's child:
    // order 20 gives 19.
    mask.AddComponent<engine::Canvas>().SetSortOrder(order - 1);
    AddImage(mask, "BlackScreen").SetColor(Color(0.0f, 0.0f, 0.0f, 0.6f));
    mask.SetActive(false);
    return mask;
}

// ---------------------------------------------------------------- the daily sign-in

// How a day or a prize shows: whether it offers its double first, and its text.
struct LookRow {
    bool        isDouble;
    const char* text;
};

// Fills the slots in order and stops at the shorter of the two lists, so slots beyond the rows
// keep what they held. All rows share the one icon.
void SetLooks(RewardSlots& slots, std::span<const LookRow> rows, const char* icon) {
    for (std::size_t i = 0; i < rows.size() && i < slots.looks.size(); ++i)
        slots.looks[i] = {rows[i].isDouble, icon, rows[i].text};
}

// clang-format off
constexpr std::array<LookRow, IncentiveAllocation::kDays> kDayLooks = {{
//   double first  text
    {false,        "10"},
    {false,        "20"},
    {true,         "30"},
    {false,        "40"},
    {true,         "50"},
    {false,        "60"},
    {true,         "100"},
}};
// clang-format on

// Where the seven cells stand in a layout, and how big they are.
struct CalendarShape {
    const char*                                     name;
    // Sizes are in canvas units, and the places below are offsets from the middle of the layout,
    // where the board is centred.
    Vector2                                         board;
    Vector2                                         cell;
    std::array<Vector2, IncentiveAllocation::kDays> places;
};

// One row, 205 apart: cells 190 wide leave gaps of 15, and the outer edges at 615 + 95 = 710 stay
// inside the board's half width of 780.
constexpr CalendarShape kLandscape = {
    "Landscape",
    {1560.0f, 760.0f},
    {190.0f, 280.0f},
    {{{-615.0f, 20.0f},
      {-410.0f, 20.0f},
      {-205.0f, 20.0f},
      {0.0f, 20.0f},
      {205.0f, 20.0f},
      {410.0f, 20.0f},
      {615.0f, 20.0f}}},
};
// Four cells above three. The seventh, at x = 200, stands about midway below the third (100) and
// the fourth (305).
constexpr CalendarShape kPortrait = {
    "Portrait",
    {900.0f, 1020.0f},
    {190.0f, 230.0f},
    {{{-310.0f, 300.0f},
      {-105.0f, 300.0f},
      {100.0f, 300.0f},
      {305.0f, 300.0f},
      {-310.0f, 40.0f},
      {-105.0f, 40.0f},
      {200.0f, 40.0f}}},
};

// What CalendarLayout hands to BuildSignIn. The pointers own nothing; the objects belong to the
// scene.
struct Calendar {
    GameObject*     days   = nullptr; // the cells' container
    GameObject*     offer  = nullptr; // the double-claim panel
    GameObject*     layout = nullptr;
    engine::Button* close  = nullptr;
};

// Makes the cell of day index `i`, from 0, while its name counts from 1: index 6 is "Day7". The
// index goes into the places unchecked, so it must stay below kDays.
GameObject& DayCell(Transform& days, int i, const CalendarShape& shape) {
    GameObject& cell =
        Widget("Day" + std::to_string(i + 1), days, shape.places[static_cast<std::size_t>(i)], shape.cell);
    AddImage(cell, "SignInDay");
    cell.AddComponent<engine::Button>();
    cell.AddComponent<AwardOfDay>();
    GameObject& look = Filling("IncentiveAllocation", cell.transform());
    Decoration(Widget("allocationIcon", look.transform(), {0.0f, 30.0f}, {110.0f, 110.0f}), "SignInRuby");
    AddText(Widget("allocationText", look.transform(), {0.0f, -60.0f}, {170.0f, 50.0f}), 32.0f);
    // Made after the look, so the mark is drawn over the icon once it is switched on.
    GameObject& mark = Widget("claimedIcon", cell.transform(), {0.0f, 20.0f}, {120.0f, 120.0f});
    Decoration(mark, "SignInClaimed");
    mark.SetActive(false);
    // In portrait the button reaches 138 below the cell's centre, 23 past the cell's edge at 115;
    // the 30 between the two rows leaves room for it.
    GameObject& twice =
        PlainButton("DoubleButton", cell.transform(), {0.0f, -110.0f}, {150.0f, 56.0f}, "SignInDouble", "x2");
    twice.SetActive(false);
    return cell;
}

// The double-claim panel: over the cells, so that nothing else is touched while it shows.
GameObject& DoubleOffer(Transform& layout) {
    GameObject& offer = Filling("DayOfDouble", layout);
    // Unlike a Decoration, this image stays a touch target: that is what holds touches back from
    // the cells beneath.
    AddImage(offer, "BlackScreen").SetColor(Color(0.0f, 0.0f, 0.0f, 0.5f));
    GameObject& box = Widget("Box", offer.transform(), {}, {860.0f, 540.0f});
    AddImage(box, "LobbyMessage");
    AddText(Widget("Text", box.transform(), {0.0f, 150.0f}, {780.0f, 120.0f}), 36.0f)
        .SetString("观看广告领取双倍奖励");
    Decoration(Widget("DoubleMark", box.transform(), {0.0f, 20.0f}, {140.0f, 140.0f}), "SignInDouble")
        .gameObject()
        .AddComponent<DoubleCaimDayOfobj>();
    GameObject& ad    = PlainButton("AdsButton", box.transform(), {-180.0f, -170.0f}, {300.0f, 110.0f},
                                    "RewardAdButton", "x2");
    GameObject& close = PlainButton("CloseButton", box.transform(), {180.0f, -170.0f}, {300.0f, 110.0f},
                                    "LobbyButton", "领取");
    // Neither button has a listener yet; the component gets their transforms, the advert's for the
    // double and the other for the plain claim.
    DoubleCaim& pair  = offer.AddComponent<DoubleCaim>();
    pair.AdsBut       = ad.GetTransform();
    pair.CloseBut     = close.GetTransform();
    offer.SetActive(false);
    return offer;
}

// Builds one orientation of the calendar from back to front: board, cells, thanks, close button,
// offer. Positions along the edges are worked out from the board's size, so a new shape needs no
// other change here.
Calendar CalendarLayout(GameObject& root, const CalendarShape& shape) {
    Calendar    c;
    GameObject& layout = Filling(shape.name, root.transform());
    c.layout           = &layout;
    GameObject& board  = Widget("Board", layout.transform(), {}, shape.board);
    AddImage(board, "SignInBoard");
    AddText(Widget("Title", board.transform(), {0.0f, shape.board.y / 2.0f - 60.0f}, {600.0f, 80.0f}), 44.0f)
        .SetString("每日签到");
    GameObject& days = Filling("AllDayBut", layout.transform());
    // The cells are made in day order, so the container's child index equals the day index.
    for (int i = 0; i < IncentiveAllocation::kDays; ++i) DayCell(days.transform(), i, shape);
    c.days             = &days;
    GameObject& thanks = Widget("SuccessfulClaimText", layout.transform(),
                                {0.0f, -shape.board.y / 2.0f + 80.0f}, {600.0f, 70.0f});
    AddText(thanks, 40.0f).SetString("签到成功!");
    // Hidden by its alpha, not by switching it off: the object stays active and showing it means
    // raising the alpha.
    thanks.AddComponent<engine::CanvasGroup>().SetAlpha(0.0f);
    // The centre lies 50 in from the board's top right corner, (730, 330) in landscape; a button
    // 90 wide then keeps 5 from the edges.
    GameObject& close = PlainButton("CloseButton", layout.transform(),
                                    {shape.board.x / 2.0f - 50.0f, shape.board.y / 2.0f - 50.0f},
                                    {90.0f, 90.0f}, "LobbyButton", "X");
    c.close           = close.GetComponent<engine::Button>();
    // Has to stay the last child, or the pieces made after it would be drawn over the offer.
    c.offer           = &DoubleOffer(layout.transform());
    layout.SetActive(false);
    return c;
}

void BuildSignIn() {
    GameObject&          root = PanelRoot("AwardOfDayManager", kSignInOrder);
    IncentiveAllocation& days = root.AddComponent<IncentiveAllocation>();
    // The texts and icons are on the root before the first cell is made. Both layouts share this
    // one set.
    SetLooks(days.days, kDayLooks, "SignInRuby");
    const Calendar     land          = CalendarLayout(root, kLandscape);
    const Calendar     portrait      = CalendarLayout(root, kPortrait);
    GameObject&        mask          = Backdrop(root, kSignInOrder);
    // The component is added first and its fields are filled afterwards, so nothing that runs
    // while it is being added can rely on them.
    AwardOfDayManager& calendar      = root.AddComponent<AwardOfDayManager>();
    calendar.LandAllDayBut           = land.days;
    calendar.LandAllDayOfDouble      = land.offer;
    calendar.PortraiAllDayBut        = portrait.days;
    calendar.PortraiAllDayOfDouble   = portrait.offer;
    calendar.mask                    = mask;
    calendar.closeBut                = land.close;
    calendar.closeButPortrai         = portrait.close;
    // The same sprite that DayCell puts on a new cell; change the two together, or a cell's first
    // look will differ from its unclaimed one.
    calendar.unclaimed               = "SignInDay";
    calendar.claimed                 = "SignInDay_Claimed";
    calendar.unclaimedOfSeven        = "SignInDay7";
    calendar.claimedOfSeven          = "SignInDay7_Claimed";
    calendar.unclaimedOfSevenPortrai = "SignInDay7_Portrait";
    calendar.claimedOfSevenPortrai   = "SignInDay7_Portrait_Claimed";
    root.AddComponent<DailyRewardCallBack>();
}

// ---------------------------------------------------------------- the spin wheel

// clang-format off
constexpr std::array<LookRow, IncentiveAllocationOfWheel::kPrizes> kPrizeLooks = {{
//   double  name
    {false,  "20 红宝石"},
    {false,  "30 红宝石"},
    {true,   "50 红宝石"},
    {false,  "80 红宝石"},
    {false,  "160 红宝石"},
    {true,   "300 红宝石"},
    {false,  "500 红宝石"},
    {true,   "1000 红宝石"},
}};
// clang-format on

struct WheelShape {
    const char* name;
    Vector2     board;
    Vector2     wheel; // centre
    // Half the side of the square disc; the icons' distance and the pointer's height follow from
    // it.
    float       radius;
    Vector2     buttons; // centre of the button column
};

// Wheel on the left, buttons on the right: the disc ends at x = -280 + 330 = 50 and the buttons
// begin at 420 - 190 = 230.
constexpr WheelShape kWheelLandscape = {
    "Landscape", {1500.0f, 900.0f}, {-280.0f, -20.0f}, 330.0f, {420.0f, 0.0f}};
// Wheel above, buttons below: the disc ends at y = 130 - 300 = -170 and the top button begins at
// -360 + 120 + 60 = -180.
constexpr WheelShape kWheelPortrait = {
    "Portrait", {1000.0f, 1040.0f}, {0.0f, 130.0f}, 300.0f, {0.0f, -360.0f}};

// The prize panel: over the wheel and its buttons while it shows.
GameObject& PrizePanel(Transform& layout) {
    GameObject& panel = Filling("Message", layout);
    AddImage(panel, "BlackScreen").SetColor(Color(0.0f, 0.0f, 0.0f, 0.5f));
    panel.AddComponent<MessageOfTurntable>();
    GameObject& bg = Widget("BG", panel.transform(), {}, {820.0f, 520.0f});
    AddImage(bg, "PrizePanel");
    AddText(Widget("Text", bg.transform(), {0.0f, 110.0f}, {740.0f, 160.0f}), 40.0f);
    GameObject& row = Widget("Button", bg.transform(), {0.0f, -150.0f}, {760.0f, 120.0f});
    // The middle button of this row overlaps its two neighbours by 110 on each side, so it can
    // only be seen properly while they are hidden.
    PlainButton("CommonButton", row.transform(), {-190.0f, 0.0f}, {300.0f, 110.0f}, "LobbyButton", "领取");
    PlainButton("OkButton", row.transform(), {0.0f, 0.0f}, {300.0f, 110.0f}, "LobbyButton", "确定");
    // A child of the row, yet placed far above it: the row lies 150 below the panel's centre, so
    // this is (360, 110) from that centre, near the right edge at 410.
    PlainButton("CloseButton", row.transform(), {360.0f, 260.0f}, {80.0f, 80.0f}, "LobbyButton", "X");
    PlainButton("AdButton", row.transform(), {190.0f, 0.0f}, {300.0f, 110.0f}, "RewardAdButton", "x2");
    return panel;
}

// Builds one orientation of the wheel and returns the pieces that SpinWheelManager works with, so
// each orientation has a full set of its own.
SpinWheelManager::Widgets WheelLayout(GameObject& root, const WheelShape& shape) {
    SpinWheelManager::Widgets w;
    GameObject&               layout = Filling(shape.name, root.transform());
    AddImage(Widget("Board", layout.transform(), {}, shape.board), "SpinWheelBoard");
    const float    size  = shape.radius * 2.0f;
    GameObject&    wheel = Widget("Wheel", layout.transform(), shape.wheel, {size, size});
    engine::Image& disc  = AddImage(wheel, "SpinWheel");
    disc.SetTouchTarget(false);
    w.backgroundImage = disc;
    // Slice i is turned i × 45° about the wheel's centre; its icon sits toward the rim at its 0°.
    for (int i = 0; i < SpinWheelManager::kSlices; ++i) {
        // The slices are children of the disc, so turning the disc carries the icons and names
        // with it.
        GameObject& slice = Filling(std::to_string(i + 1), wheel.transform());
        slice.GetTransform().SetLocalEulerAngles(
            {0.0f, 0.0f, static_cast<float>(i) * SpinWheelManager::kSliceDegrees});
        slice.AddComponent<Turntable>();
        // With a radius of 330 the icon's centre is 214.5 from the middle. The name, 70 below the
        // icon in the slice's own turned frame, lies nearer the middle.
        GameObject& icon = Widget("Icon", slice.transform(), {0.0f, shape.radius * 0.65f}, {90.0f, 90.0f});
        Decoration(icon, "PrizeRuby");
        AddText(Widget("Name", icon.transform(), {0.0f, -70.0f}, {200.0f, 40.0f}), 24.0f);
    }
    // A child of the layout and not of the wheel, so it stays still while the wheel turns. Its
    // centre is 20 above the rim and it is 90 high, so its tip reaches 25 into the disc.
    GameObject& pointer = Widget("Pointer", layout.transform(),
                                 {shape.wheel.x, shape.wheel.y + shape.radius + 20.0f}, {70.0f, 90.0f});
    Decoration(pointer, "SpinPointer");
    w.pointer        = pointer;
    const Vector2 at = shape.buttons;
    w.freeButton     = PlainButton("FreeButton", layout.transform(), {at.x, at.y + 120.0f}, {380.0f, 120.0f},
                                   "LobbyButton", "免费抽奖")
                       .GetComponent<engine::Button>();
    // Shares the free button's place and size and is made later, so it covers that one when both
    // are active. The empty text keeps PlainButton from adding a caption before the label below.
    GameObject& paid = PlainButton("SpinButton", layout.transform(), {at.x, at.y + 120.0f}, {380.0f, 120.0f},
                                   "LobbyButton", "");
    // The label is the button's child 0.
    AddText(Filling("Label", paid.transform(), 6.0f), 30.0f);
    w.spinButton = paid.GetComponent<engine::Button>();
    w.AdButton   = PlainButton("AdButton", layout.transform(), {at.x, at.y - 30.0f}, {380.0f, 120.0f},
                               "RewardAdButton", "看广告抽奖")
                     .GetComponent<engine::Button>();
    w.TimeText =
        AddText(Widget("TimeText", layout.transform(), {at.x, at.y - 160.0f}, {380.0f, 60.0f}), 32.0f);
    w.closebut = PlainButton("CloseButton", layout.transform(),
                             {shape.board.x / 2.0f - 50.0f, shape.board.y / 2.0f - 50.0f}, {90.0f, 90.0f},
                             "LobbyButton", "X")
                     .GetComponent<engine::Button>();
    // Made last, so that it covers the wheel and the buttons.
    w.message = PrizePanel(layout.transform()).GetComponent<MessageOfTurntable>();
    return w;
}

void BuildSpinWheel() {
    GameObject&                 root   = PanelRoot("SpinWheelManager", kWheelOrder);
    IncentiveAllocationOfWheel& prizes = root.AddComponent<IncentiveAllocationOfWheel>();
    SetLooks(prizes.prizes, kPrizeLooks, "PrizeRuby");
    // Same order as in BuildSignIn: both layouts, then the backdrop as child 2, then the manager
    // that receives them.
    SpinWheelManager::Widgets land     = WheelLayout(root, kWheelLandscape);
    SpinWheelManager::Widgets portrait = WheelLayout(root, kWheelPortrait);
    GameObject&               mask     = Backdrop(root, kWheelOrder);
    SpinWheelManager&         wheel    = root.AddComponent<SpinWheelManager>();
    wheel.LandScape                    = land;
    wheel.Portrait                     = portrait;
    wheel.mask                         = mask;
}

} // namespace

// Which panel lies on top is decided by the sort orders, not by the order of these calls. Each
// call makes new roots without looking for earlier ones.
void BuildRewardPanels() {
    BuildSignIn();
    BuildSpinWheel();
}

// Lays three buttons leftwards from the canvas's top right corner with gaps of 30: the second
// starts at -40 - 220 - 30 = -290, the third at -290 - 220 - 30 = -540.
void BuildRewardButtons(Transform& canvas) {
    GameObject& signIn =
        Widget("SignInButton", canvas, {kTopRight, kTopRight, kTopRight, {-40.0f, -40.0f}, {220.0f, 120.0f}});
    AddImage(signIn, "SignInButton");
    // No listener is added here for this button or the wheel's; only the calendar badge is bound
    // below.
    signIn.AddComponent<engine::Button>();
    signIn.AddComponent<AwardOfBut>();
    Caption(signIn, "签到");
    GameObject& spin = Widget("SpinWheelButton", canvas,
                              {kTopRight, kTopRight, kTopRight, {-290.0f, -40.0f}, {220.0f, 120.0f}});
    AddImage(spin, "SpinWheelButton");
    spin.AddComponent<engine::Button>();
    spin.AddComponent<WheelShowBut>();
    Caption(spin, "抽奖");
    // Smaller than its neighbours, so it starts 10 lower: 50 + 100 / 2 and 40 + 120 / 2 both put
    // the centre 100 below the top.
    GameObject&         badge = Widget("CalendarButton", canvas,
                                       {kTopRight, kTopRight, kTopRight, {-540.0f, -50.0f}, {100.0f, 100.0f}});
    NewBehaviourScript& show  = badge.AddComponent<NewBehaviourScript>();
    // Capturing `show` by reference is valid after this function returns, because it refers to the
    // component itself and not to a local variable; the component sits on the button's own object.
    AddButton(badge, "SignInCalendar", show, "Show", [&show] { show.Show(); });
}

void BuildItemOffer(Transform& canvas) {
    // The offer drifts 3,600 units to the right in its 30 s: it moves in an area drawn at 0.4 of
    // the screen's scale, so that it starts near the left edge and rests near the right one.
    GameObject& area = Filling("ItemOfferArea", canvas);
    // At this scale the start at -1800 becomes -720 and the 3,600 of drift become 1,440, so the
    // offer ends at +720. Its side of 350 shows as 140.
    area.GetTransform().SetLocalScale({0.4f, 0.4f, 1.0f});
    GameObject&    offer   = Widget("ItemOffer", area.transform(), {-1800.0f, 300.0f}, {350.0f, 350.0f});
    SlotAdManager& manager = offer.AddComponent<SlotAdManager>();
    AddButton(offer, "ItemOfferBack", manager, "GetReward", [&manager] { manager.GetReward(); });
    // The plant and the amount of 1 are only starting values; the manager keeps references to both
    // pieces. As a Decoration, the icon leaves touches to the offer's button behind it.
    manager.icon   = Decoration(Widget("Icon", offer.transform(), {0.0f, 25.0f}, {250.0f, 250.0f}), "Plant");
    manager.amount = AddText(Widget("Amount", offer.transform(), {100.0f, -110.0f}, {150.0f, 100.0f}), 70.0f);
    manager.amount->SetString("1");
    Decoration(Widget("AdMark", offer.transform(), {-110.0f, 110.0f}, {110.0f, 110.0f}), "RewardAdMark");
}

} // namespace vorrowdun
