// The bank window played by a finger: sales and purchases for coins, the exchange for Ruby, the
// day's limit with its closed panel, the reopen by ad and each placed bank's open sign.
#include "engine/audio/Speaker.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "game/core/player/Btn_Action.h"
#include "game/core/run/GameMngr.h"
#include "game/inventory/BankSlot.h"
#include "game/inventory/BankSystem.h"
#include "game/inventory/Inventory.h"
#include "game/inventory/UIMngr.h"
#include "game/meta/ads/RewardedAdScript.h"
#include "game/meta/rewards/RubyPurse.h"
#include "game/world/structures/BuildItem.h"
#include "game/world/structures/BuildMngr.h"
#include "support/BagRun.h"

#include <gtest/gtest.h>
#include <string>

namespace vorrowdun {
namespace {

using testing::BagRun;
using Limit = UIMngr::BankLimitType;

constexpr int kWood = 5, kIron = 9;
// Slots of the pages: wood is the first of both, iron the second.
constexpr int kWoodSlot = 0, kIronSlot = 1;

constexpr const char* kWindow = "Canvas/BankWindow";

int Plays(const char* clip) {
    return engine::GetService<engine::AudioSystem>().Recorder()->Count(clip);
}

bool Shown(const std::string& path) {
    const engine::GameObject* obj = engine::Find(path);
    return obj && obj->ActiveInHierarchy();
}

// A run with an empty bag, a bank placed beside the player and its window open on the sell tab.
struct AtBank {
    BagRun      b;
    UIMngr&     ui;
    BankSystem* bank = nullptr;
    BuildItem&  placed;

    AtBank() : ui(*UIMngr::instance), placed(b.a.Structure(52, {0.0f, 0.0f, 2.0f})) {
        for (int k = 0; k < Inventory::kSlotCount; ++k) b.bag.DeleteItem(k);
        ui.ShowBank();
        b.a.Frames(2);
        bank = ui.bankSystem.Get();
    }
    [[nodiscard]] int                Coins() const { return b.a.run.Game().secretCoin.GetInt(); }
    void                             SetCoins(int coins) const { b.a.run.Game().secretCoin.Set(coins); }
    [[nodiscard]] static std::string Slot(const char* page, int slot) {
        return std::string(kWindow) + "/" + page + "/Slot" + std::to_string(slot);
    }
    void                      Sell(int slot) { b.a.finger.Click(Slot("SellPage", slot)); }
    void                      Buy(int slot) { b.a.finger.Click(Slot("BuyPage", slot)); }
    [[nodiscard]] static bool Covered(const char* page, int slot) {
        return engine::Find(Slot(page, slot))->GetComponent<BankSlot>()->blackImg->Enabled();
    }
    [[nodiscard]] bool SignShown() const {
        const engine::Transform* sign = placed.transform().Find("Canvas_Bank");
        return sign && sign->gameObject().ActiveSelf();
    }
    [[nodiscard]] bool Label(const engine::Ref<engine::Text>& label) const {
        return label && label->Enabled();
    }
};

// The notes' scripted sequence: purchases and sales, a purchase without room, the exchange, and
// the day's limit through the ad, its failure and the morning.
TEST(Bank, TradesAndTheDayLimitInOneSequence) {
    AtBank  at;
    UIMngr& ui = at.ui;
    ASSERT_NE(at.bank, nullptr);
    EXPECT_TRUE(at.SignShown());

    // 60 coins buy 2 iron and leave none; 59 buy nothing.
    at.b.a.finger.Click(std::string(kWindow) + "/Tab_Buy");
    ASSERT_TRUE(Shown(AtBank::Slot("BuyPage", kIronSlot)));
    at.SetCoins(60);
    at.bank->ResetShowPage();
    at.Buy(kIronSlot);
    EXPECT_EQ(at.b.Units(kIron), 2);
    EXPECT_EQ(at.Coins(), 0);
    EXPECT_TRUE(at.b.a.run.Saw("bank: bought 2 × item 9 for 60 coins"));
    at.SetCoins(59);
    at.bank->ResetShowPage();
    EXPECT_TRUE(AtBank::Covered("BuyPage", kIronSlot));
    int errors = Plays("Error");
    at.Buy(kIronSlot);
    EXPECT_EQ(Plays("Error"), errors + 1);
    EXPECT_EQ(at.b.Units(kIron), 2);
    EXPECT_EQ(ui.bankCurAmount, 1);

    // 12 wood: two sales of 5, then the slot is covered.
    at.b.a.finger.Click(std::string(kWindow) + "/Tab_Sell");
    at.SetCoins(0);
    at.b.Put(3, kWood, 12);
    at.bank->ResetShowPage();
    at.Sell(kWoodSlot);
    EXPECT_EQ(at.b.Units(kWood), 7);
    EXPECT_EQ(at.Coins(), 10);
    at.Sell(kWoodSlot);
    EXPECT_EQ(at.b.Units(kWood), 2);
    EXPECT_EQ(at.Coins(), 20);
    EXPECT_TRUE(AtBank::Covered("SellPage", kWoodSlot));
    errors = Plays("Error");
    at.Sell(kWoodSlot);
    EXPECT_EQ(Plays("Error"), errors + 1);
    EXPECT_EQ(at.b.Units(kWood), 2);
    EXPECT_EQ(ui.bankCurAmount, 3);

    // A full bag with one wood stack at 97 takes no 5 wood: nothing changes.
    at.b.Fill(0);
    at.b.Put(3, kWood, 97);
    at.SetCoins(500);
    at.b.a.finger.Click(std::string(kWindow) + "/Tab_Buy");
    const int notices = at.b.a.run.Notices(1);
    errors            = Plays("Error");
    at.Buy(kWoodSlot);
    EXPECT_EQ(at.b.a.run.Notices(1), notices + 1);
    EXPECT_GT(Plays("Error"), errors);
    EXPECT_EQ(at.b.Units(kWood), 97);
    EXPECT_EQ(at.Coins(), 500);
    EXPECT_EQ(ui.bankCurAmount, 3);

    // The level's price (1200 coins on Forest) for one Ruby, stored, and one trade.
    ASSERT_EQ(at.bank->divideCoinforRuby, 1200);
    at.SetCoins(1200);
    at.bank->ResetChangeRubyButton();
    const int ruby = RubyPurse::Amount();
    at.b.a.finger.Click(std::string(kWindow) + "/ChangeRubyButton");
    EXPECT_EQ(at.Coins(), 0);
    EXPECT_EQ(RubyPurse::Amount(), ruby + 1);
    EXPECT_EQ(ui.bankCurAmount, 4);

    // The 15th trade of the day with the ad still there: the panel with its button, no sign.
    for (int k = 0; k < Inventory::kSlotCount; ++k) at.b.bag.DeleteItem(k);
    at.SetCoins(100000);
    at.bank->ResetShowPage();
    for (int i = 4; i < 15; ++i) at.Buy(kIronSlot);
    EXPECT_EQ(ui.bankCurAmount, 15);
    EXPECT_EQ(ui.bankLimitType, Limit::ClosedAdOffer);
    EXPECT_TRUE(Shown(std::string(kWindow) + "/ClosedPanel"));
    EXPECT_TRUE(Shown(std::string(kWindow) + "/ClosedPanel/CFButton"));
    EXPECT_TRUE(at.Label(ui.textList.bankAgain));
    EXPECT_FALSE(at.Label(ui.textList.bankTomorrow));
    EXPECT_FALSE(at.SignShown());
    // Nothing trades past the limit, whatever covers the slots.
    const int iron = at.b.Units(kIron);
    at.bank->SelectSlot(BankSystem::kBuyPage, kIronSlot);
    at.bank->ChangeRuby();
    EXPECT_EQ(at.b.Units(kIron), iron);
    EXPECT_EQ(ui.bankCurAmount, 15);

    // The ad: the game stands still until it is granted, then 15 trades more.
    at.b.a.finger.Click(std::string(kWindow) + "/ClosedPanel/CFButton");
    EXPECT_EQ(engine::Time::Scale(), 0.0f);
    RewardedAdScript::instance->AdSuccess();
    EXPECT_EQ(engine::Time::Scale(), 1.0f);
    EXPECT_EQ(ui.bankLimitType, Limit::OpenAfterAd);
    EXPECT_EQ(ui.bankCurAmount, 0);
    EXPECT_FALSE(ui.cfAble);
    EXPECT_FALSE(Shown(std::string(kWindow) + "/ClosedPanel"));
    EXPECT_TRUE(at.SignShown());
    for (int i = 0; i < 15; ++i) at.Buy(kIronSlot);
    EXPECT_EQ(ui.bankLimitType, Limit::ClosedUntilMorning);
    EXPECT_TRUE(Shown(std::string(kWindow) + "/ClosedPanel"));
    EXPECT_FALSE(Shown(std::string(kWindow) + "/ClosedPanel/CFButton"));
    EXPECT_TRUE(at.Label(ui.textList.bankTomorrow));
    EXPECT_FALSE(at.Label(ui.textList.bankAgain));
    EXPECT_EQ(at.b.a.run.Count("bank closed until morning"), 1);

    // A bank placed while the banks are closed comes without its sign.
    BuildItem& second = at.b.a.Structure(52, {3.0f, 0.0f, 2.0f});
    EXPECT_FALSE(second.transform().Find("Canvas_Bank")->gameObject().ActiveSelf());

    // The morning opens every bank with a new day's ad.
    ui.MorningOpenBank();
    EXPECT_EQ(ui.bankLimitType, Limit::Open);
    EXPECT_EQ(ui.bankCurAmount, 0);
    EXPECT_TRUE(ui.cfAble);
    EXPECT_FALSE(Shown(std::string(kWindow) + "/ClosedPanel"));
    EXPECT_TRUE(at.SignShown());
    EXPECT_TRUE(second.transform().Find("Canvas_Bank")->gameObject().ActiveSelf());

    // A failed ad closes the banks until the next morning, without a second offer.
    for (int i = 0; i < 15; ++i) at.Buy(kIronSlot);
    ASSERT_EQ(ui.bankLimitType, Limit::ClosedAdOffer);
    at.b.a.finger.Click(std::string(kWindow) + "/ClosedPanel/CFButton");
    const int failedNotices = at.b.a.run.Notices(26);
    RewardedAdScript::instance->AdFailed();
    EXPECT_EQ(engine::Time::Scale(), 1.0f);
    EXPECT_EQ(at.b.a.run.Notices(26), failedNotices + 1);
    EXPECT_EQ(ui.bankLimitType, Limit::ClosedUntilMorning);
    EXPECT_FALSE(ui.cfAble);
    EXPECT_FALSE(Shown(std::string(kWindow) + "/ClosedPanel/CFButton"));
    EXPECT_TRUE(at.Label(ui.textList.bankTomorrow));
}

// A press trades only what holds when it is pressed, and a sale that empties the hand slot
// leaves the action button with nothing to act on.
TEST(Bank, APressCountsAgainAndTheActionButtonFollowsTheSale) {
    AtBank at;
    at.b.Put(0, kWood, 5); // the hand slot
    at.b.bag.SelectActionSlot(0);
    at.bank->ResetShowPage();
    ASSERT_FALSE(AtBank::Covered("SellPage", kWoodSlot));
    Btn_Action& action = *at.b.bag.btn_Action;
    ASSERT_TRUE(action.itemObj->ActiveSelf());
    at.Sell(kWoodSlot);
    EXPECT_EQ(at.b.Units(kWood), 0);
    EXPECT_FALSE(action.itemObj->ActiveSelf()) << "the action button still carries the wood sold";

    // Wood that left the bag after the page counted it is not paid for.
    at.b.Put(4, kWood, 5);
    at.bank->ResetShowPage();
    ASSERT_FALSE(AtBank::Covered("SellPage", kWoodSlot));
    at.b.bag.DeleteItem(4);
    at.b.Put(4, kWood, 3);
    const int coins = at.Coins();
    at.Sell(kWoodSlot);
    EXPECT_EQ(at.Coins(), coins);
    EXPECT_EQ(at.b.Units(kWood), 3);
}

} // namespace
} // namespace vorrowdun
