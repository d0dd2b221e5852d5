/*
 * Fills windows that the caller has already created with their child widgets, and hangs the open
 * sign over a placed bank. Each window function first adds the window's component, then builds the
 * widgets and stores references to them in that component's fields. Some bank labels go to the
 * windows manager's text list instead, and the finished component is handed to the manager at the
 * end. Control comes back through the buttons, whose callbacks call methods of the component or
 * the manager. Several alternatives, such as a button and its grey twin, are built on one spot,
 * and most of them are left enabled here.
 */
#include "game/scenes/TradeWindowsScene.h"

#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/inventory/AnvilWindow.h"
#include "game/inventory/Bank.h"
#include "game/inventory/BankChildPage.h"
#include "game/inventory/BankSlot.h"
#include "game/inventory/BankSystem.h"
#include "game/inventory/UIMngr.h"
#include "game/inventory/UpgradeWindow.h"
#include "game/scenes/Widgets.h"

#include <string>

namespace vorrowdun {

namespace {

using engine::GameObject;
using engine::Transform;
using engine::Vector2;

// Sizes are in the canvas's units. A step of 118 between slots 105 wide leaves a gap of 13.
constexpr float kSlotWidth  = 105.0f;
constexpr float kSlotHeight = 140.0f;
constexpr float kSlotStep   = 118.0f;

// For images that are only looked at. With the touch target off they do not take a touch meant for
// the slot or button they lie on, so use AddImage directly where the image has to be touched.
engine::Image& Picture(GameObject& obj, const char* sprite) {
    engine::Image& image = AddImage(obj, sprite);
    image.SetTouchTarget(false);
    return image;
}

engine::Text& Label(const std::string& name, Transform& parent, Vector2 at, Vector2 size, float font) {
    return AddText(Widget(name, parent, at, size), font);
}

// A bank slot: the item's icon with the units of a trade, the price under it, the cover.
void BankSlotWidget(Transform& page, Vector2 at) {
    // The name is built before the new slot joins the page, so ChildCount() is still the number of
    // earlier slots and the names run from "Slot0". Another child put on the page first would
    // shift them.
    GameObject& slot =
        Widget("Slot" + std::to_string(page.ChildCount()), page, at, {kSlotWidth, kSlotHeight});
    // Unlike the pictures laid over it, this frame keeps its touch setting, so the slot can still
    // be touched through its icon and cover.
    AddImage(slot, "RecipeSlot");
    GameObject& icon = Widget("Item_Icon", slot.transform(), {0.0f, 17.0f}, {90.0f, 90.0f});
    Picture(icon, "");
    // AddSlotCount returns its text disabled, but a bank slot shows its amount from the start. The
    // text's object is the icon's first child, which is how the next line reaches it to replace
    // the shared name "Amount".
    AddSlotCount(icon.transform()).SetEnabled(true);
    icon.transform().GetChild(0)->gameObject().SetName("Item_Amount");
    GameObject& money = Widget("Money", slot.transform(), {0.0f, -50.0f}, {kSlotWidth, 32.0f});
    Picture(Widget("Coin", money.transform(), {-34.0f, 0.0f}, {28.0f, 28.0f}), "CoinIcon");
    Label("Coin_Amount", money.transform(), {14.0f, 0.0f}, {70.0f, 30.0f}, 24.0f);
    Picture(Filling("BlackIcon", slot.transform()), "BlackCover");
    slot.AddComponent<BankSlot>();
}

// A page of `count` slots, five a row.
GameObject& BankPage(const char* name, Transform& window, int count) {
    GameObject& page = Widget(name, window, {0.0f, 20.0f}, {5.0f * kSlotStep, 2.0f * kSlotHeight + 20.0f});
    page.AddComponent<BankChildPage>();
    // Columns are centred on the page and the two rows lie 75 above and below its middle, 10
    // apart. Slot 7 has column 7 % 5 = 2, so x = 118 * (2 - 2) = 0 and y = -75. There is no third
    // row: a slot 10 would land on slot 5, so keep `count` at ten or less.
    for (int i = 0; i < count; ++i)
        BankSlotWidget(page.transform(), {kSlotStep * (static_cast<float>(i % 5) - 2.0f),
                                          i < 5 ? kSlotHeight * 0.5f + 5.0f : -kSlotHeight * 0.5f - 5.0f});
    return page;
}

// Builds one tab button whose click calls the given member function on `bank`. The text is
// returned through `label`, which lets the caller keep it in the manager's text list while the tab
// itself stays unrecorded.
GameObject& Tab(const char* name, Transform& window, float x, BankSystem& bank, const char* operation,
                void (BankSystem::*click)(), engine::Ref<engine::Text>& label) {
    GameObject& tab = Widget(name, window, {x, 205.0f}, {200.0f, 60.0f});
    AddButton(tab, "BankTab", bank, operation, [b = &bank, click] { (b->*click)(); });
    label = Label("Label", tab.transform(), {}, {180.0f, 50.0f}, 28.0f);
    return tab;
}

// A bar in its frame, filled from the left.
engine::Image& Bar(const char* name, Transform& parent, Vector2 at, Vector2 size) {
    GameObject& frame = Widget(name, parent, at, size);
    Picture(frame, "BarFrame");
    // The fill, not the frame, is returned, because its fill amount is what the window changes.
    // The inset of 3 leaves the frame visible around it: a frame of 320 by 28 holds a fill of 314
    // by 22.
    engine::Image& fill = Picture(Filling("Fill", frame.transform(), 3.0f), "DurabilityBar");
    fill.SetFill(engine::Image::FillMethod::Horizontal);
    return fill;
}

} // namespace

void FillBankWindow(GameObject& window, UIMngr& windows) {
    window.SetTag("BankSystem");
    engine::RectTransform::Of(window).SetSizeDelta({680.0f, 520.0f});
    BankSystem& bank = window.AddComponent<BankSystem>();
    Transform&  w    = window.transform();
    Tab("Tab_Sell", w, -120.0f, bank, "SellTabClick", &BankSystem::SellTabClick, windows.textList.sell);
    Tab("Tab_Buy", w, 120.0f, bank, "BuyTabClick", &BankSystem::BuyTabClick, windows.textList.buy);
    bank.limitAmountText = Label("LimitAmount", w, {275.0f, 205.0f}, {110.0f, 44.0f}, 28.0f);
    // Index 0 is the sell page and index 1 the buy page. The buy page's eight slots fill the first
    // row and the three leftmost places of the second. Both pages lie at the same position and
    // neither is hidden here.
    bank.slotsPageObjs   = {BankPage("SellPage", w, 10), BankPage("BuyPage", w, 8)};
    // The exchange button under the buy page: its price, and its cover while the coins fall short.
    GameObject& exchange = Widget("ChangeRubyButton", w, {0.0f, -205.0f}, {300.0f, 70.0f});
    AddButton(exchange, "ExchangeButton", bank, "ChangeRuby", [b = &bank] { b->ChangeRuby(); });
    bank.changeRuby_CoinAmount =
        Label("CoinAmount", exchange.transform(), {-10.0f, 0.0f}, {160.0f, 50.0f}, 30.0f);
    bank.changeRuby_BlackImg = Picture(Filling("BlackImg", exchange.transform()), "BlackCover");
    bank.changeRubyButton    = exchange;
    // The closed panel covers everything the window trades with.
    GameObject& closed = Filling("ClosedPanel", w);
    AddImage(closed, "BankClosedPanel");
    windows.textList.bankClosed =
        Label("BankClosed", closed.transform(), {0.0f, 40.0f}, {600.0f, 56.0f}, 36.0f);
    windows.textList.bankAgain =
        Label("BankAgain", closed.transform(), {0.0f, -30.0f}, {600.0f, 44.0f}, 28.0f);
    // This label has the same rectangle as "BankAgain" above, so the two texts would overlap if
    // both were shown.
    windows.textList.bankTomorrow =
        Label("BankTomorrow", closed.transform(), {0.0f, -30.0f}, {600.0f, 44.0f}, 28.0f);
    GameObject& again = Widget("CFButton", closed.transform(), {0.0f, -130.0f}, {260.0f, 80.0f});
    AddButton(again, "RewardAdButton", bank, "ShowAd_Bank", [b = &bank] { b->ShowAd_Bank(); });
    bank.cfButton      = again;
    bank.closedUIObj   = closed;
    windows.bankSystem = bank;
}

void FillAnvilWindow(GameObject& window, UIMngr& windows) {
    AnvilWindow& anvil = window.AddComponent<AnvilWindow>();
    Transform&   w     = window.transform();
    GameObject&  slot  = Widget("ItemSlot", w, {-190.0f, 80.0f}, {150.0f, 150.0f});
    Picture(slot, "RecipeSlot");
    anvil.itemImage   = Picture(Filling("Icon", slot.transform(), 14.0f), "");
    anvil.itemText    = Label("ItemName", w, {-190.0f, -25.0f}, {260.0f, 44.0f}, 28.0f);
    anvil.durBar      = Bar("DurBar", w, {110.0f, 120.0f}, {320.0f, 28.0f});
    anvil.durPer      = Label("DurPer", w, {110.0f, 75.0f}, {200.0f, 44.0f}, 30.0f);
    anvil.toolTip     = Label("Tooltip", w, {110.0f, 10.0f}, {380.0f, 60.0f}, 24.0f);
    // Makes the four buttons of the bottom row, which differ in picture, side and click. `op` and
    // `click` are taken by value so that they can be moved on into the button's callback.
    const auto button = [&](const char* name, const char* sprite, float x, std::string op,
                            std::function<void()> click) -> GameObject& {
        GameObject& b = Widget(name, w, {x, -170.0f}, {230.0f, 76.0f});
        AddButton(b, sprite, anvil, std::move(op), std::move(click));
        return b;
    };
    anvil.makingButton =
        button("RepairButton", "RepairButton", -140.0f, "RepairObject", [a = &anvil] { a->RepairObject(); });
    // The grey button covers exactly the same place as the repair button. It has a click of its
    // own, so a tap on it still reaches the windows manager. The free button and its grey twin are
    // paired in the same way on the right.
    anvil.notMakingButton = button("NotRepairButton", "RepairButtonGrey", -140.0f, "CallNotMakingItem",
                                   [u = &windows] { u->CallNotMakingItem(); });
    anvil.freeButton =
        button("FreeButton", "RewardAdButton", 140.0f, "ShowAd_Anvil", [a = &anvil] { a->ShowAd_Anvil(); });
    anvil.notFreeButton = button("NotFreeButton", "AdButtonGrey", 140.0f, "CallNotMakingItem",
                                 [u = &windows] { u->CallNotMakingItem(); });
    // The cool-down over the free button: an hourglass, the bar running down and the seconds.
    GameObject& cool = Widget("CoolTime", w, {140.0f, -100.0f}, {240.0f, 40.0f});
    Picture(Widget("Icon", cool.transform(), {-100.0f, 0.0f}, {36.0f, 36.0f}), "CoolTimeIcon");
    anvil.coolTimeBar   = Bar("Bar", cool.transform(), {10.0f, 0.0f}, {170.0f, 20.0f});
    anvil.coolTimeText  = Label("Seconds", cool.transform(), {10.0f, 0.0f}, {170.0f, 34.0f}, 22.0f);
    // The icon, the bar and the seconds are all children of this object, so switching it on or off
    // handles the whole cool-down display at once.
    anvil.coolTimeObj   = cool;
    windows.anvilWindow = anvil;
}

void FillUpgradeWindow(GameObject& window, UIMngr& windows) {
    UpgradeWindow& upgrade = window.AddComponent<UpgradeWindow>();
    Transform&     w       = window.transform();
    // Builds the slot and name of one level and hands its icon and text back through the two
    // references. The name is a child of the window, not of the slot, so it does not follow the
    // slot when that is hidden or moved.
    const auto     level   = [&](const char* name, float x, engine::Ref<engine::Image>& image,
                           engine::Ref<engine::Text>& text) -> GameObject& {
        GameObject& slot = Widget(name, w, {x, 90.0f}, {150.0f, 150.0f});
        Picture(slot, "RecipeSlot");
        image = Picture(Filling("Icon", slot.transform(), 14.0f), "");
        text  = Label(std::string(name) + "Name", w, {x, -10.0f}, {280.0f, 44.0f}, 28.0f);
        return slot;
    };
    level("Before", -190.0f, upgrade.beforeImage, upgrade.beforeText);
    GameObject& after  = level("After", 190.0f, upgrade.afterImage, upgrade.afterText);
    // Only the next level gets a cover. It is made after the icon, at the slot's full size, while
    // the icon is inset by 14 on each side.
    upgrade.blackImage = Picture(Filling("BlackImage", after.transform()), "BlackCover");
    Picture(Widget("Arrow", w, {0.0f, 90.0f}, {90.0f, 90.0f}), "UpgradeArrow");
    upgrade.lockText = Label("LockText", w, {190.0f, -10.0f}, {280.0f, 44.0f}, 26.0f);
    upgrade.lockText->SetString("To Be Updated...");
    // The lock text shares its place with the next level's name, so it starts disabled to keep the
    // two from being drawn over each other.
    upgrade.lockText->SetEnabled(false);
    upgrade.toolTip  = Label("Tooltip", w, {0.0f, -80.0f}, {600.0f, 50.0f}, 24.0f);
    GameObject& make = Widget("UpgradeButton", w, {0.0f, -180.0f}, {240.0f, 76.0f});
    AddButton(make, "UpgradeButton", upgrade, "UpgradeObject", [u = &upgrade] { u->UpgradeObject(); });
    // Same place and size as the upgrade button, so only one of the two should be active at a
    // time.
    GameObject& grey = Widget("NotUpgradeButton", w, {0.0f, -180.0f}, {240.0f, 76.0f});
    AddButton(grey, "UpgradeButtonGrey", windows, "CallNotMakingItem",
              [u = &windows] { u->CallNotMakingItem(); });
    upgrade.makingButton    = make;
    upgrade.notMakingButton = grey;
    windows.upgradeWindow   = upgrade;
}

void AddBankSign(Transform& bank, float height) {
    GameObject& sign = engine::CreateObject("Canvas_Bank", &bank);
    sign.AddComponent<engine::Canvas>(engine::Canvas::Mode::World);
    // The position is relative to the bank, so the sign moves with it: with a `height` of 2 the
    // sign's centre is 2.9 above the bank's origin. This canvas stands in the world, so its size
    // of 0.8 is in world units, unlike the window sizes above.
    sign.GetTransform().SetLocalPosition({0.0f, height + 0.9f, 0.0f});
    engine::RectTransform::Of(sign).SetSizeDelta({0.8f, 0.8f});
    Picture(Filling("Sign", sign.GetTransform()), "BankOpenSign");
    bank.gameObject().AddComponent<Bank>();
}

} // namespace vorrowdun
