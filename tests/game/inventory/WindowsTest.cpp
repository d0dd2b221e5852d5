// The windows manager: one window set open at a time, closed at once when a station opens and
// with its animation otherwise, a window on its way out taken for closed, the inventory's link
// option, the open station counted again after an inventory change, the bank's day limit, the
// anvil's cool-down, the level-key window and the coin icons.
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "game/core/run/GameMngr.h"
#include "game/core/run/VDSystem.h"
#include "game/core/save/SecretPlayerPrefs.h"
#include "game/data/ItemDatabase.h"
#include "game/inventory/BasicCraftSystem.h"
#include "game/inventory/CoinIcon.h"
#include "game/inventory/Inventory.h"
#include "game/inventory/RecipeSlot.h"
#include "game/inventory/UIMngr.h"
#include "game/inventory/WindowOnOff.h"
#include "game/world/structures/BuildMngr.h"
#include "support/BagRun.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace vorrowdun {
namespace {

using testing::BagRun;
using Limit = UIMngr::BankLimitType;

// Every path starts with "Canvas/", and Seen depends on that when it cuts the prefix off.
constexpr const char* kBag       = "Canvas/Inventory/MainInventory";
constexpr const char* kEquipment = "Canvas/CharacterWindow";
constexpr const char* kHand      = "Canvas/BasicCraftWindow";
constexpr const char* kBench     = "Canvas/CraftWindow";
constexpr const char* kLab       = "Canvas/LaboratoryWindow";
constexpr const char* kBank      = "Canvas/BankWindow";
constexpr const char* kAnvil     = "Canvas/AnvilWindow";
constexpr const char* kUpgrade   = "Canvas/UpgradeWindow";
constexpr const char* kHome      = "Canvas/SettingHomeWindow";
constexpr const char* kKey       = "Canvas/GetKeyWindow";

// "open", "closing" (its close animation plays) or "hidden".
std::string Seen(const char* path) {
    // A lookup by path finds only what shows: look under the canvas instead.
    engine::Transform* canvas = engine::Find("Canvas") ? &engine::Find("Canvas")->GetTransform() : nullptr;
    // "Canvas/CraftWindow" becomes "CraftWindow", the path as seen from the canvas itself.
    std::string        rest   = std::string(path).substr(std::string("Canvas/").size());
    engine::Transform* at     = canvas ? canvas->Find(rest) : nullptr;
    // A path that matches nothing reads the same as a window that is switched off, and so does a
    // window under an inactive parent.
    if (!at || !at->gameObject().ActiveInHierarchy()) return "hidden";
    // The component is optional. An object without it has no closing state to report and is open
    // as long as it shows.
    const WindowOnOff* onOff = at->gameObject().GetComponent<WindowOnOff>();
    return onOff && onOff->closing ? "closing" : "open";
}

// With no window set open the name is empty, and "none" stands in for it so that a test can
// compare plain strings.
std::string OpenName() {
    return std::string(UIMngr::instance->OpenWindowName().value_or("none"));
}

TEST(Windows, OpeningASetClosesTheOneOpenAtOnceForAStationAndWithItsAnimationOtherwise) {
    using Show = void (UIMngr::*)();
    struct Row {
        const char*              what;
        Show                     first, second;
        // The first two lists tell apart how the old set went: hiddenAtOnce without an animation,
        // closing with one. The third holds what must show right after the second call and still
        // show later.
        std::vector<const char*> hiddenAtOnce, closing, open;
        const char*              name;
        // It is compared with windowState as a number. The upgrade and home windows have a name
        // but leave the state at 0, so name and state have to be checked separately.
        int                      state;
    };
    // The bag belongs to several sets. When the laboratory replaces the inventory set, the
    // equipment and hand craft vanish but the bag is part of both and stays open. When the home
    // window or the bank follows, the bag closes along with its station.
    const Row rows[] = {
        {"the workbench over the bank",
         &UIMngr::ShowBank,
         &UIMngr::ShowCrafting,
         {kBank},
         {},
         {kBench, kBag},
         "Craft",
         2},
        {"the bank over the workbench",
         &UIMngr::ShowCrafting,
         &UIMngr::ShowBank,
         {},
         {kBench, kBag},
         {kBank},
         "Bank",
         5},
        {"the upgrade over the anvil",
         &UIMngr::ShowAnvilWindow,
         &UIMngr::ShowUpgradeWindow,
         {},
         {kAnvil},
         {kUpgrade},
         "Upgrade",
         0},
        {"the laboratory over the inventory set",
         &UIMngr::ShowInventory,
         &UIMngr::ShowLaboratory,
         {kEquipment, kHand},
         {},
         {kLab, kBag},
         "Laboratory",
         4},
        {"the home over the laboratory",
         &UIMngr::ShowLaboratory,
         &UIMngr::ShowHomeWindow,
         {},
         {kLab, kBag},
         {kHome},
         "Home",
         0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        BagRun  b;
        UIMngr& ui = *UIMngr::instance;
        (ui.*r.first)();
        // The first set gets time to finish opening, so what is seen next comes from the second
        // call alone.
        b.a.Frames(20);
        (ui.*r.second)();
        // No frame has passed since the second call, so a window found hidden here was switched
        // off within that call.
        for (const char* w : r.hiddenAtOnce) EXPECT_EQ(Seen(w), "hidden") << w;
        for (const char* w : r.closing) EXPECT_EQ(Seen(w), "closing") << w;
        for (const char* w : r.open) EXPECT_EQ(Seen(w), "open") << w;
        EXPECT_EQ(OpenName(), r.name);
        EXPECT_EQ(static_cast<int>(ui.windowState), r.state);
        EXPECT_FALSE(ui.renewOpenedWindow) << "the anvil is not open";
        b.a.Frames(20);
        // The same 20 frames must finish the closing windows and leave the new set alone. A shared
        // bag hidden by a late animation would fail in the line after this one.
        for (const char* w : r.closing) EXPECT_EQ(Seen(w), "hidden") << w << " after its animation";
        for (const char* w : r.open) EXPECT_EQ(Seen(w), "open") << w;
    }
}

TEST(Windows, MovingThePlayerClosesTheOpenSetWithItsAnimation) {
    BagRun b;
    b.a.finger.Click("Canvas/InventoryButton");
    for (const char* w : {kBag, kEquipment, kHand}) ASSERT_EQ(Seen(w), "open") << w;
    ASSERT_TRUE(b.a.run.Saw("window opened: Inventory"));
    // Movement goes in through the input feed like a real key press. One frame with W down is
    // enough, and the key is let go so that the later frames run without it.
    auto& feed = engine::GetService<engine::InputFeed>();
    feed.SetKey(engine::KeyCode::W, true);
    b.a.Frames(1);
    feed.SetKey(engine::KeyCode::W, false);
    EXPECT_EQ(OpenName(), "none");
    EXPECT_TRUE(b.a.run.Saw("window closed: Inventory"));
    // The manager already reports nothing open while the three windows are still visible, so its
    // bookkeeping runs ahead of the animation.
    for (const char* w : {kBag, kEquipment, kHand}) EXPECT_EQ(Seen(w), "closing") << w;
    EXPECT_EQ(UIMngr::Summary(), (engine::Json{{"state", 0}, {"open", nullptr}}));
    b.a.Frames(20);
    for (const char* w : {kBag, kEquipment, kHand}) EXPECT_EQ(Seen(w), "hidden") << w;
}

// The close animations run on real time: a window closes while the game stands still.
TEST(Windows, AWindowClosesWhileTheGameStandsStill) {
    BagRun b;
    UIMngr::instance->ShowCrafting();
    // With a scale of 0 an animation on game time would never advance, and the workbench would
    // stay in its closing state.
    engine::Time::SetScale(0.0f);
    // The same call closes the set it opened.
    UIMngr::instance->ShowCrafting();
    ASSERT_EQ(Seen(kBench), "closing");
    b.a.Frames(20);
    EXPECT_EQ(Seen(kBench), "hidden");
    EXPECT_EQ(Seen(kBag), "hidden");
    // The scale is set through a static call and not on this run, so it is put back before the
    // next test.
    engine::Time::SetScale(1.0f);
}

// A window still playing its close animation is closed for the toggles: the next press opens it
// again, and it stays open.
TEST(Windows, AWindowOnItsWayOutOpensAgainAtTheNextPress) {
    using Show = void (UIMngr::*)();
    for (const auto& [show, window] : {std::pair<Show, const char*>{&UIMngr::ShowUpgradeWindow, kUpgrade},
                                       {&UIMngr::ShowAnvilWindow, kAnvil},
                                       {&UIMngr::ShowHomeWindow, kHome},
                                       {&UIMngr::ShowInventory, kBag}}) {
        SCOPED_TRACE(window);
        BagRun  b;
        UIMngr& ui = *UIMngr::instance;
        (ui.*show)();
        b.a.Frames(20);
        (ui.*show)();
        // Two frames are enough to be in the middle of the close animation, which the other tests
        // give 20 frames to finish.
        b.a.Frames(2);
        ASSERT_EQ(Seen(window), "closing");
        (ui.*show)();
        EXPECT_EQ(Seen(window), "open");
        // The manager's own flag has to agree with what is seen, or the next press would be taken
        // for another opening.
        EXPECT_TRUE(ui.openedWindow);
        // Forty frames are more than the interrupted animation had left, so a leftover end of it
        // that hides the window would have struck by now.
        b.a.Frames(40);
        EXPECT_EQ(Seen(window), "open") << "the earlier close animation hides nothing";
    }
}

TEST(Windows, TheLinkOptionTakesTheEquipmentAndHandCraftOutOfTheInventorySet) {
    BagRun  b;
    UIMngr& ui = *UIMngr::instance;
    ui.ShowInventory();
    const std::string link = std::string(kBag) + "/LinkButton";
    // The option acts on the windows already open: the equipment and hand craft leave at this
    // click, without the inventory being closed first.
    b.a.finger.Click(link);
    EXPECT_FALSE(ui.linkupSubWindow);
    EXPECT_FALSE(ui.linkupSubCheck->Enabled());
    b.a.Frames(20);
    EXPECT_EQ(Seen(kEquipment), "hidden");
    EXPECT_EQ(Seen(kHand), "hidden");
    // This call closes the bag and the next one opens it again, which shows that the option is
    // kept from one opening to the next.
    ui.ShowInventory();
    b.a.Frames(20);
    ui.ShowInventory();
    EXPECT_EQ(Seen(kBag), "open");
    EXPECT_EQ(Seen(kEquipment), "hidden") << "the bag opens alone";
    // Switching the link back on brings both windows in right away, beside the bag that is already
    // open.
    b.a.finger.Click(link);
    EXPECT_EQ(Seen(kEquipment), "open");
    EXPECT_EQ(Seen(kHand), "open");
}

// The open station counts again after an inventory change; the make button does nothing while an
// item is dragged.
TEST(Windows, TheOpenStationFollowsTheInventoryAndMakeWaitsForTheDragToEnd) {
    BagRun  b;
    UIMngr& ui = *UIMngr::instance;
    ui.ShowInventory();
    // The reference is to the live slot, so the same name shows the count before and after the
    // wood comes in.
    RecipeSlot& workshop = *engine::Find("Canvas/BasicCraftWindow/Page/Slot1")->GetComponent<RecipeSlot>();
    ASSERT_FALSE(workshop.operateCrafting);
    Item wood      = VDSystem::Find()->database->ItemAt(5)->FreshCopy();
    // Six wood are exactly one piece's worth: the amount counts 1 here, and after making item 47
    // no wood is left.
    wood.itemValue = 6;
    b.bag.AddDropItem(wood);
    EXPECT_TRUE(workshop.operateCrafting) << "counted again after the pickup";
    EXPECT_EQ(workshop.operateAmount, 1);

    // The recipe must be selected before the drag starts. Otherwise making would do nothing for
    // lack of a choice and the check during the drag would prove little.
    b.a.finger.Click("Canvas/BasicCraftWindow/Page/Slot1");
    ASSERT_TRUE(ui.basicCraftSystem->selectingItem);
    b.Put(10, 26);
    b.ShowBag();
    b.a.finger.Press(BagRun::SlotPath(10));
    b.a.finger.MoveTo(BagRun::SlotPath(11));
    ASSERT_TRUE(b.bag.draggingItem);
    // The one finger is busy with the drag, so the make call is given directly and not by a click
    // on the button.
    ui.CallMakingItem();
    EXPECT_EQ(b.Units(47), 0) << "nothing is made during a drag";
    b.a.finger.Release(BagRun::SlotPath(11));
    // The identical call now succeeds, so the drag was the only thing that held it back. The
    // selection has outlasted the drag.
    ui.CallMakingItem();
    EXPECT_EQ(b.Units(47), 1);
    EXPECT_EQ(b.Units(5), 0);
}

// 15 trades a day; once a day a rewarded ad gives 15 more; then the banks stay closed until
// the morning. The type a save holds decides whether the ad is still there after loading.
TEST(Windows, TheBanksDayLimit) {
    BagRun     b;
    UIMngr&    ui     = *UIMngr::instance;
    BuildMngr& build  = *BuildMngr::instance;
    // Each call counts as one trade, and the limit is checked as it is reached, not at the trade
    // after it.
    const auto trades = [&](int n) {
        for (int i = 0; i < n; ++i) ui.UpdateBankLimitAmount();
    };
    trades(14);
    EXPECT_EQ(ui.bankLimitType, Limit::Open);
    trades(1);
    EXPECT_EQ(ui.bankLimitType, Limit::ClosedAdOffer) << "the 15th trade, the ad still there";
    // The flag is lowered by hand so that finding it raised afterwards is the work of CFOpenBank.
    build.bankOpen = false;
    ui.CFOpenBank();
    EXPECT_EQ(ui.bankLimitType, Limit::OpenAfterAd);
    // The count starts over, so the ad is worth a full 15 trades. cfAble drops in the same step,
    // which keeps it to one ad.
    EXPECT_EQ(ui.bankCurAmount, 0);
    EXPECT_FALSE(ui.cfAble);
    EXPECT_TRUE(build.bankOpen);
    // A morning that finds the banks open only gives the ad back. The type is left as it was, and
    // with it the day's count.
    ui.MorningOpenBank();
    EXPECT_EQ(ui.bankLimitType, Limit::OpenAfterAd) << "open banks keep their type in the morning";
    EXPECT_TRUE(ui.cfAble);
    // The ad the morning gave back is taken away again. With it still there, the 15 trades would
    // end in ClosedAdOffer and not in ClosedUntilMorning.
    ui.cfAble = false;
    trades(15);
    EXPECT_EQ(ui.bankLimitType, Limit::ClosedUntilMorning);
    build.bankOpen = false;
    ui.MorningOpenBank();
    EXPECT_EQ(ui.bankLimitType, Limit::Open);
    EXPECT_EQ(ui.bankCurAmount, 0);
    EXPECT_TRUE(ui.cfAble);
    EXPECT_TRUE(build.bankOpen) << "the morning opens the closed banks";

    // A bank reopened by ad yesterday whose morning gave the ad back is saved as open: the loaded
    // day keeps its ad.
    struct Row {
        Limit type;
        bool  adLeftAtSave;
        Limit loaded;
        bool  adLeft;
    };
    // Only the second row changes on the way through a save: OpenAfterAd with its ad still left
    // comes back as Open. The others return the type they were saved with, and the ad state
    // follows from it.
    for (const Row& r : {Row{Limit::OpenAfterAd, false, Limit::OpenAfterAd, false},
                         Row{Limit::OpenAfterAd, true, Limit::Open, true},
                         Row{Limit::ClosedAdOffer, true, Limit::ClosedAdOffer, true},
                         Row{Limit::Open, true, Limit::Open, true},
                         Row{Limit::ClosedUntilMorning, false, Limit::ClosedUntilMorning, false}}) {
        ui.bankLimitType = r.type;
        ui.cfAble        = r.adLeftAtSave;
        ui.bankCurAmount = 9;
        ui.SaveAll();
        // Type and count are overwritten between saving and loading, so the values checked below
        // must come out of the save.
        ui.bankLimitType = Limit::Open;
        ui.bankCurAmount = 0;
        ui.LoadAll();
        EXPECT_EQ(ui.bankLimitType, r.loaded) << static_cast<int>(r.type) << " " << r.adLeftAtSave;
        EXPECT_EQ(ui.bankCurAmount, 9);
        EXPECT_EQ(ui.cfAble, r.adLeft) << static_cast<int>(r.type) << " " << r.adLeftAtSave;
    }
}

TEST(Windows, TheAnvilsFreeRepairComesBackAfterTwoMinutesOfPlay) {
    BagRun  b;
    UIMngr& ui = *UIMngr::instance;
    ui.CallAnvilCoolTime();
    EXPECT_FALSE(ui.anvilFreeAble);
    // The countdown starts at the full 120 seconds and runs down, and the free repair returns when
    // it is used up.
    EXPECT_FLOAT_EQ(ui.anvilTimeCount, 120.0f);
    b.a.run.Run(60.0);
    engine::Time::SetScale(0.0f);
    // Ninety seconds would be more than the 60 still missing, so a countdown on real time would
    // have ended here.
    b.a.run.Run(90.0);
    EXPECT_FALSE(ui.anvilFreeAble) << "a paused game counts nothing";
    EXPECT_NEAR(ui.anvilTimeCount, 60.0f, 1.0f);
    engine::Time::SetScale(1.0f);
    // 60 + 59 makes 119 seconds of play, just short of 120. The 1.5 that follow bring it to 120.5.
    b.a.run.Run(59.0);
    EXPECT_FALSE(ui.anvilFreeAble);
    b.a.run.Run(1.5);
    EXPECT_TRUE(ui.anvilFreeAble);
}

TEST(Windows, TheLevelKeyWindowShowsForTwoSecondsTheFirstTimeOnly) {
    BagRun  b;
    UIMngr& ui = *UIMngr::instance;
    // Earlier requests are dropped, so the count at the end of the test holds only those made by
    // the two calls below.
    b.a.run.games->ClearRequests();
    ASSERT_EQ(SecretPlayerPrefs::GetString("BGLocked1", "0"), "0");
    EXPECT_TRUE(ui.ShowGetKeyWindow());
    EXPECT_EQ(SecretPlayerPrefs::GetString("BGLocked1", "0"), "1") << "the next level is open";
    EXPECT_EQ(Seen(kKey), "open");
    EXPECT_TRUE(b.a.run.Saw("window opened: LevelKey"));
    EXPECT_EQ(OpenName(), "none") << "outside the windows manager's bookkeeping";
    // The two checks stand on either side of the two seconds: 1.75 is still inside, and with
    // another 0.5 it is 2.25, after which the closing has been logged.
    b.a.run.Run(1.75);
    EXPECT_EQ(Seen(kKey), "open");
    b.a.run.Run(0.5);
    EXPECT_TRUE(b.a.run.Saw("window closed: LevelKey"));
    b.a.Frames(20);
    EXPECT_EQ(Seen(kKey), "hidden");
    // With the key already stored, the call returns false and leaves the window hidden, but it
    // still sends its request, which makes two in total.
    EXPECT_FALSE(ui.ShowGetKeyWindow()) << "already open";
    EXPECT_EQ(Seen(kKey), "hidden");
    EXPECT_EQ(b.a.run.games->Requests().size(), 2u) << "the key's achievement both times";
}

// A pile's coins reach the purse when its icon reaches the counter; a sixth pile while five fly
// takes the oldest icon, whose coins are credited first.
TEST(Windows, CoinIconsCreditEveryPileOnce) {
    BagRun     b;
    UIMngr&    ui    = *UIMngr::instance;
    GameMngr&  game  = b.a.run.Game();
    // The purse is read anew at each call, so every check sees the coins credited up to that
    // moment.
    const auto coins = [&] { return game.secretCoin.GetInt(); };
    ui.ShowCoinIcon(5);
    b.a.run.Run(0.25);
    EXPECT_EQ(coins(), 0) << "still on the way";
    b.a.run.Run(2.0);
    EXPECT_EQ(coins(), 5);
    // Each icon has to be switched off again once its pile is in, or it would not be free for the
    // next one.
    for (int i = 0; i < UIMngr::kCoinIconCount; ++i)
        EXPECT_FALSE(ui.getCoinIcons[static_cast<std::size_t>(i)]->gameObject().ActiveSelf()) << i;

    for (int pile = 1; pile <= 5; ++pile) ui.ShowCoinIcon(pile);
    // No time has passed since the five piles set off, so the purse still holds just the first 5.
    EXPECT_EQ(coins(), 5);
    ui.ShowCoinIcon(6);
    // The icon taken over was carrying pile 1, so 5 + 1 = 6. Had its amount simply been
    // overwritten, that coin would be lost.
    EXPECT_EQ(coins(), 6) << "the oldest icon's pile is in before it flies again";
    // Icons are handed out in turn. The single pile at the start used icon 0, piles 1 to 5 took
    // icons 1, 2, 3, 4 and 0, and the sixth comes round to icon 1.
    EXPECT_EQ(ui.getCoinIcons[1]->coinAmount, 6) << "icon 1, which the first of the five piles took";
    b.a.run.Run(3.0);
    // The total is 26: the first 5, the coin credited early, and the 2, 3, 4, 5 and 6 that land on
    // their own.
    EXPECT_EQ(coins(), 5 + 1 + 2 + 3 + 4 + 5 + 6);
}

} // namespace
} // namespace vorrowdun
