/*
 * Fills the sell and buy pages, carries out trades and the coin exchange, and draws the state of
 * the day's limit. OnStart builds both pages and then sets settingBankSystem, so OnEnable leaves
 * an unbuilt window alone and refreshes a built one. A slot press runs through SelectSlot, which
 * recounts the page, has MakingItem move units and coins, recounts again and tells UIMngr that a
 * trade was made. The limit itself lives in UIMngr: Closed and ResetBankLimitUI read it there, and
 * the ad's outcome changes it there.
 */
#include "game/inventory/BankSystem.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/core/feedback/MessageMngr.h"
#include "game/core/feedback/SoundMngr.h"
#include "game/core/player/Btn_Action.h"
#include "game/core/run/BalanceMngr.h"
#include "game/core/run/GameMngr.h"
#include "game/core/run/RunEvents.h"
#include "game/data/BankItemDatabase.h"
#include "game/data/FindTagged.h"
#include "game/inventory/BankChildPage.h"
#include "game/inventory/BankSlot.h"
#include "game/inventory/Inventory.h"
#include "game/inventory/UIMngr.h"
#include "game/meta/ads/RewardedAdScript.h"
#include "game/world/structures/BuildMngr.h"

#include <string>

namespace vorrowdun {

namespace {

using Limit = UIMngr::BankLimitType;

constexpr int kNoRoomNotice   = 1;
constexpr int kAdFailedNotice = 26;

const engine::Color       kRed{0.9f, 0.15f, 0.15f};
const engine::Color       kWhite{1.0f, 1.0f, 1.0f};
constexpr engine::Vector3 kOffTabScale{1.0f, 0.9f, 1.0f};

// A missing child or one without an Image gives an empty reference, which SetTab skips.
engine::Ref<engine::Image> TabImage(engine::Transform& window, std::string_view name) {
    engine::Transform* tab = window.Find(name);
    return engine::Ref<engine::Image>(tab ? tab->gameObject().GetComponent<engine::Image>() : nullptr);
}

// The current tab is white at full size; the other takes the `off` colour and shrinks to 0.9 of
// its height.
void SetTab(engine::Image* tab, bool current, engine::Color off) {
    if (!tab) return;
    tab->SetColor(current ? kWhite : off);
    tab->transform().SetLocalScale(current ? engine::Vector3{1.0f, 1.0f, 1.0f} : kOffTabScale);
}

void SetActive(const engine::Ref<engine::GameObject>& obj, bool on) {
    if (obj) obj->SetActive(on);
}

// Without a GameMngr the purse counts as 0, so an exchange with a positive price stays covered.
int Coins() {
    return GameMngr::instance ? GameMngr::instance->secretCoin.GetInt() : 0;
}

void RefreshActButton() {
    // A sale can empty the hand slot: the action button must not keep acting on what was sold.
    if (Inventory::instance && Inventory::instance->btn_Action)
        Inventory::instance->btn_Action->SetActButton();
}

} // namespace

// Built once at the first call, so the returned reference stays valid. The first eight ids match
// BuyList in the same order; 113 and 114 can be sold but not bought.
const std::vector<int>& BankSystem::SellList() {
    //                                      Wood Iron Stone Silver Sand Gold Coal Diamond Duck Key
    static const std::vector<int> sell = {5, 9, 6, 10, 7, 11, 8, 12, 113, 114};
    return sell;
}

const std::vector<int>& BankSystem::BuyList() {
    static const std::vector<int> buy = {5, 9, 6, 10, 7, 11, 8, 12};
    return buy;
}

void BankSystem::OnCreate() {
    bankItemDatabase = TaggedComponent<BankItemDatabase>("BlueprintDatabase");
    sellTab          = TabImage(transform(), "Tab_Sell");
    buyTab           = TabImage(transform(), "Tab_Buy");
}

void BankSystem::OnStart() {
    // Without a BalanceMngr the price keeps its default from the header, 1000 coins.
    if (const auto* balance = TaggedComponent<BalanceMngr>("GameManager"))
        divideCoinforRuby = balance->divideCoinforRuby;
    if (changeRuby_CoinAmount) changeRuby_CoinAmount->SetString(std::to_string(divideCoinforRuby));
    // The panel starts hidden so that ResetBankLimitUI, called last, sees a change if the bank is
    // already closed and then also tells BuildMngr.
    SetActive(closedUIObj, false);
    bankChildPage.clear();
    for (int p = 0; p < 2; ++p) {
        engine::GameObject* obj  = slotsPageObjs[static_cast<std::size_t>(p)].Get();
        BankChildPage*      page = obj ? obj->GetComponent<BankChildPage>() : nullptr;
        // A page that was not found is stored as an empty reference too, so that position 0
        // remains the sell page and 1 the buy page.
        bankChildPage.emplace_back(page);
        if (!page) continue;
        page->thisPageIndex = p;
        page->FirstSetAllSlots(p == kSellPage ? SellList() : BuyList());
    }
    SetActive(slotsPageObjs[kBuyPage], false);
    SetActive(changeRubyButton, false);
    curPageIndex = kSellPage;
    SetTab(sellTab.Get(), true, offTabColor);
    SetTab(buyTab.Get(), false, offTabColor);
    settingBankSystem = true;
    ResetShowPage();
    ResetBankLimitUI();
}

void BankSystem::OnEnable() {
    if (!settingBankSystem) return;
    ResetShowPage();
    ResetBankLimitUI();
}

// Null for an index outside the list and for a page that was not found; callers have to test it.
BankChildPage* BankSystem::Page(int index) const {
    if (index < 0 || index >= static_cast<int>(bankChildPage.size())) return nullptr;
    return bankChildPage[static_cast<std::size_t>(index)].Get();
}

// Relies on the order of the enum: every value after OpenAfterAd is closed. In the order of
// Summary's names that means 2 and 3. Without a UIMngr the bank counts as open.
bool BankSystem::Closed() {
    const UIMngr* ui = UIMngr::instance.Get();
    return ui && static_cast<int>(ui->bankLimitType) > static_cast<int>(Limit::OpenAfterAd);
}

void BankSystem::ErrorSound() {
    if (SoundMngr::instance) SoundMngr::instance->ErrorSound();
}

// ---------------------------------------------------------------- tabs and refresh

void BankSystem::SellTabClick() {
    ShowTab(kSellPage);
}

void BankSystem::BuyTabClick() {
    ShowTab(kBuyPage);
}

void BankSystem::ShowTab(int page) {
    if (SoundMngr::instance) SoundMngr::instance->OpenWindowSound();
    if (curPageIndex == page) return;
    // The old page must be hidden while curPageIndex still names it; after the next line its
    // number is gone.
    SetActive(slotsPageObjs[static_cast<std::size_t>(curPageIndex)], false);
    curPageIndex = page;
    SetTab(sellTab.Get(), page == kSellPage, offTabColor);
    SetTab(buyTab.Get(), page == kBuyPage, offTabColor);
    ResetShowPage(); // on the buy page it also counts the exchange button
    SetActive(changeRubyButton, page == kBuyPage);
}

void BankSystem::ResetShowPage() {
    SetActive(slotsPageObjs[static_cast<std::size_t>(curPageIndex)], true);
    if (BankChildPage* page = Page(curPageIndex)) page->ConfirmCrafting();
    if (curPageIndex == kBuyPage) ResetChangeRubyButton();
}

void BankSystem::ResetChangeRubyButton() {
    // At a price of 1000, 999 coins leave the cover on and exactly 1000 lift it.
    changeRuby_operate = Coins() >= divideCoinforRuby;
    if (changeRuby_BlackImg) changeRuby_BlackImg->SetEnabled(!changeRuby_operate);
}

// ---------------------------------------------------------------- trades

void BankSystem::SelectSlot(int page, int slotNumer) {
    BankChildPage* childPage = Page(page);
    if (Closed() || !childPage) {
        ErrorSound();
        return;
    }
    // What the slot showed may be stale (a tool broke, coins were spent): count again first.
    childPage->ConfirmCrafting();
    // The slot number is checked against the list before it is used as an index, and an empty slot
    // reference counts as a trade that cannot be made.
    const bool operate = slotNumer >= 0 && slotNumer < static_cast<int>(childPage->outputSlots.size()) &&
                         childPage->outputSlots[static_cast<std::size_t>(slotNumer)] &&
                         childPage->outputSlots[static_cast<std::size_t>(slotNumer)]->operate;
    if (!operate) {
        ErrorSound();
        return;
    }
    if (!MakingItem(page, slotNumer)) {
        if (MessageMngr::instance) MessageMngr::instance->ShowMessage(kNoRoomNotice);
        ErrorSound();
        return;
    }
    if (SoundMngr::instance) SoundMngr::instance->ButtonDownSound();
    // The trade changed both coins and units, so other slots of the page may have become possible
    // or impossible. The day's count goes up only on this path; a refused trade uses up none of
    // it.
    childPage->ConfirmCrafting();
    RefreshActButton();
    if (UIMngr::instance) UIMngr::instance->UpdateBankLimitAmount();
}

bool BankSystem::MakingItem(int page, int slotNumer) {
    BankChildPage* childPage = Page(page);
    if (!childPage || slotNumer < 0 || slotNumer >= static_cast<int>(childPage->outputSlots.size()))
        return false;
    const BankSlot* slot = childPage->outputSlots[static_cast<std::size_t>(slotNumer)].Get();
    const BankItem* row  = slot && bankItemDatabase ? bankItemDatabase->Find(slot->itemID) : nullptr;
    Inventory*      bag  = Inventory::instance.Get();
    // Everything the trade needs is looked up before anything changes, so a missing row or manager
    // leaves coins and bag untouched.
    if (!row || !bag || !GameMngr::instance) return false;
    const std::string units = std::to_string(row->amount) + " × item " + std::to_string(row->finalItemID);
    if (curPageIndex == kSellPage) {
        // The units are not counted here: the caller must have found the slot operable first, as
        // SelectSlot does. The price is for the whole lot, so a row with amount 10 and sellAmount
        // 5 takes 10 units and pays 5 coins in total.
        bag->DeleteItems(row->finalItemID, row->amount);
        GameMngr::instance->UpdateCoinAmount(row->sellAmount);
        RunEvents::Report("bank: sold " + units + " for " + std::to_string(row->sellAmount) + " coins");
        return true;
    }
    // All the units or none: a purchase that does not fit leaves the bag as it was.
    if (bag->RoomFor(row->finalItemID) < row->amount || !bag->AddItems(row->finalItemID, row->amount))
        return false;
    // Coins are taken only after the units are in the bag. With room for 7 and an amount of 10,
    // the test above has already returned false and nothing is paid.
    GameMngr::instance->UpdateCoinAmount(-row->buyAmount);
    RunEvents::Report("bank: bought " + units + " for " + std::to_string(row->buyAmount) + " coins");
    return true;
}

void BankSystem::ChangeRuby() {
    // changeRuby_operate dates from the last recount and coins may have been spent since, so the
    // purse is read again as well.
    if (Closed() || !GameMngr::instance || !changeRuby_operate || Coins() < divideCoinforRuby) {
        ErrorSound();
        return;
    }
    GameMngr::instance->UpdateCoinAmount(-divideCoinforRuby);
    GameMngr::instance->UpdateRubyAmount(1);
    RunEvents::Report("bank: exchanged " + std::to_string(divideCoinforRuby) + " coins for 1 Ruby");
    // With 2500 coins and a price of 1000, 1500 remain and the button stays open; a second
    // exchange leaves 500 and covers it. Purchases draw on the same coins, so the shown page is
    // recounted too.
    if (BankChildPage* page = Page(curPageIndex)) page->ConfirmCrafting();
    ResetChangeRubyButton();
    RefreshActButton();
    if (UIMngr::instance) UIMngr::instance->UpdateBankLimitAmount();
}

// ---------------------------------------------------------------- the day's limit

void BankSystem::ResetBankLimitUI() {
    const UIMngr* ui = UIMngr::instance.Get();
    if (!ui) return;
    // With 3 trades of 10 and the default separator the text reads "3 / 10".
    strBuilder_ = std::to_string(ui->bankCurAmount) + slash + std::to_string(ui->bankLimitAmount);
    if (limitAmountText) limitAmountText->SetString(strBuilder_);
    BuildMngr* build = BuildMngr::instance.Get();
    if (Closed()) {
        if (limitAmountText) limitAmountText->SetColor(kRed);
        // The panel's own active state remembers what was last shown, so BuildMngr is told when
        // the bank changes between open and closed, not at every refresh.
        if (closedUIObj && !closedUIObj->ActiveSelf()) {
            closedUIObj->SetActive(true);
            if (build && build->bankOpen) build->CallAllOpenBank(false);
        }
        // ClosedAdOffer shows the ad button with the "again" text; the other closed state hides
        // the button and shows the "tomorrow" text.
        const bool adOffer = ui->bankLimitType == Limit::ClosedAdOffer;
        SetActive(cfButton, adOffer);
        if (ui->textList.bankAgain) ui->textList.bankAgain->SetEnabled(adOffer);
        if (ui->textList.bankTomorrow) ui->textList.bankTomorrow->SetEnabled(!adOffer);
        return;
    }
    if (limitAmountText) limitAmountText->SetColor(limitAmountColor);
    if (closedUIObj && closedUIObj->ActiveSelf()) {
        closedUIObj->SetActive(false);
        if (build && !build->bankOpen) build->CallAllOpenBank(true);
    }
}

void BankSystem::ShowAd_Bank() {
    RewardedAdScript* ads = RewardedAdScript::instance.Get();
    if (!ads || ads->cfPlay) return;
    // Game time stands still during the ad. In this class only SuccessAd_Bank and FailAd_Bank set
    // it back to 1, so one of them has to follow.
    engine::Time::SetScale(0.0f);
    ads->CallShowAd(RewardedAdScript::AdState::Bank);
}

void BankSystem::SuccessAd_Bank() {
    engine::Time::SetScale(1.0f);
    if (UIMngr::instance) UIMngr::instance->CFOpenBank();
}

void BankSystem::FailAd_Bank() {
    engine::Time::SetScale(1.0f);
    if (MessageMngr::instance) MessageMngr::instance->ShowMessage(kAdFailedNotice);
    if (UIMngr* ui = UIMngr::instance.Get()) {
        // The state must change before ResetBankLimitUI runs below, or the panel would still offer
        // the ad.
        ui->bankLimitType = Limit::ClosedUntilMorning;
        ui->cfAble        = false;
        RunEvents::Report("bank closed until morning");
    }
    ResetBankLimitUI();
}

engine::Json BankSystem::Summary() {
    const UIMngr* ui = UIMngr::instance.Get();
    if (!ui) return engine::Json();
    static constexpr const char* kNames[] = {"Open", "OpenAfterAd", "ClosedAdOffer", "ClosedUntilMorning"};
    const int                    type     = static_cast<int>(ui->bankLimitType);
    engine::Json                 s;
    // A value outside the four names is written as its number instead of being read past the
    // table.
    s["limitType"]   = type >= 0 && type < 4 ? engine::Json(kNames[type]) : engine::Json(type);
    s["tradesToday"] = ui->bankCurAmount;
    return s;
}

} // namespace vorrowdun
