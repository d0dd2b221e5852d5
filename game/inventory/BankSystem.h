// The bank window: selling resources for coins, buying them back, and coins for one Ruby. Every
// sale, purchase and exchange counts against the day's limit of trades that all banks of a run
// share (kept by the windows manager); once it is reached the closed panel covers the pages, and
// once a day a rewarded ad opens the banks again for as many trades more. The trades test the
// limit themselves too, so nothing trades past it whatever covers the pages.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/storage/JsonRecord.h"
#include "engine/ui/Graphic.h"

#include <array>
#include <string>
#include <vector>

namespace vorrowdun {

class BankChildPage;
class BankItemDatabase;

class BankSystem : public engine::Component {
public:
    static constexpr int kSellPage = 0;
    static constexpr int kBuyPage  = 1;

    // The items of the two pages, in slot order.
    static const std::vector<int>& SellList();
    static const std::vector<int>& BuyList();

    engine::Ref<BankItemDatabase>                  bankItemDatabase; // tagged "BlueprintDatabase"
    std::array<engine::Ref<engine::GameObject>, 2> slotsPageObjs;    // sell, buy (scene data)
    std::vector<engine::Ref<BankChildPage>>        bankChildPage;    // built at the first frame
    int                                            curPageIndex = kSellPage;
    engine::Ref<engine::Image>                     sellTab, buyTab; // children "Tab_Sell", "Tab_Buy"
    engine::Color                                  offTabColor{0.6f, 0.6f, 0.6f};
    int                                            divideCoinforRuby = 1000; // the level's price replaces it
    engine::Ref<engine::GameObject>                changeRubyButton;         // (scene data)
    engine::Ref<engine::Text>                      changeRuby_CoinAmount;
    engine::Ref<engine::Image>                     changeRuby_BlackImg;
    bool                                           changeRuby_operate = false;
    engine::Ref<engine::Text>                      limitAmountText;
    engine::Color                                  limitAmountColor{1.0f, 1.0f, 1.0f};
    std::string                                    slash = " / ";
    engine::Ref<engine::GameObject>                closedUIObj; // the closed panel (scene data)
    engine::Ref<engine::GameObject>                cfButton;    // the reopen-by-ad button (scene data)
    bool                                           settingBankSystem = false;

    // A press on a slot of page `page`: the trade, or the error sound when it cannot be made now.
    void SelectSlot(int page, int slotNumer);
    // The trade of the slot on the current tab; false when a purchase has no room (then nothing
    // changed).
    bool MakingItem(int page, int slotNumer);
    void SellTabClick();
    void BuyTabClick();
    void ResetShowPage();
    void ResetChangeRubyButton();
    // The exchange button: the level's price in coins for one Ruby.
    void ChangeRuby();
    // The limit text and the closed panel as the day's limit stands.
    void ResetBankLimitUI();
    // The reopen button asks for a rewarded ad; its outcome.
    void ShowAd_Bank();
    void SuccessAd_Bank();
    void FailAd_Bank();

    // For the run summary: the day limit's state and the trades counted today; null outside a run.
    [[nodiscard]] static engine::Json Summary();

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnStart() override;

private:
    [[nodiscard]] BankChildPage* Page(int index) const;
    // The tab of `page` becomes the current one (the sound either way).
    void ShowTab(int page);
    // Trading is closed for the day (the closed panel shows).
    [[nodiscard]] static bool Closed();
    static void               ErrorSound();

    std::string strBuilder_; // the limit text, composed in place
};

} // namespace vorrowdun
