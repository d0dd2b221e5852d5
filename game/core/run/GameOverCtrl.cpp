/*
 * Fills the window at once and reveals it in timed steps. ShowGameOver sets the cause icon,
 * RenewalInfo writes the texts, hides the groups and chooses the ad or the Ruby button, and
 * MovingWindow then shows the parts one after another. The enabled state of noAdsText is shared
 * state: SetRubyRevivedButton sets it when an ad has failed, and RubyRevival reads it to decide
 * what the payment uses up. The run's counts stay in the run manager, which must exist when these
 * methods run.
 */
#include "game/core/run/GameOverCtrl.h"

#include "engine/core/Engine.h"
#include "engine/math/Color.h"
#include "game/core/feedback/SoundMngr.h"
#include "game/core/run/GameMngr.h"
#include "game/core/run/TimeMngr.h"
#include "game/core/run/VDSystem.h"
#include "game/data/FindTagged.h"
#include "game/inventory/UIMngr.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

namespace vorrowdun {

engine::Ref<GameOverCtrl> GameOverCtrl::instance;

namespace {

void Show(const engine::Ref<engine::GameObject>& object, bool on) {
    if (object) object->SetActive(on);
}

void Write(const engine::Ref<engine::Text>& text, const std::string& value) {
    if (text) text->SetString(value);
}

} // namespace

int GameOverCtrl::RubyPrice(int rubyRevivalCount) {
    // The count comes from the save: a price beyond 32 bits is held at the largest one.
    constexpr std::int64_t kMost = std::numeric_limits<int>::max();
    std::int64_t           price = 2;
    // The loop ends as soon as the price passes the limit, so a huge count cannot overflow 64
    // bits. Counts 1, 2 and 3 give 4, 9 and 18: for 3, 2 doubles to 16 and 3 - 1 is added.
    for (int i = 0; i < rubyRevivalCount && price <= kMost; ++i) price *= 2;
    return static_cast<int>(std::min(price + rubyRevivalCount - 1, kMost));
}

void GameOverCtrl::OnStart() {
    if (!instance) instance = this;
    VD = FindTagged<VDSystem>("GameManager");
    Show(gameoverWindow, false);
}

void GameOverCtrl::ShowGameOver(WhyDie why) {
    const int cause = static_cast<int>(why);
    // A cause without an entry in the array leaves the icon's sprite as it is.
    if (cause >= 0 && cause < static_cast<int>(whyDieSprites.size()) && iconWhyDie)
        iconWhyDie->SetSprite(whyDieSprites[static_cast<std::size_t>(cause)]);
    RenewalInfo();
    // Started under a name so that StopReveal can end it.
    StartRoutine("MovingWindow", MovingWindow());
}

void GameOverCtrl::StopReveal() {
    StopRoutine("MovingWindow");
}

void GameOverCtrl::RenewalInfo() {
    const GameMngr& run = *GameMngr::instance;
    if (UIMngr::instance) Show(UIMngr::instance->blackScreen, true);
    Write(textDay, std::to_string(run.dayCount));
    Show(dayGroupObj, false);
    Write(texTime, VD && VD->timeMngr && VD->timeMngr->timeText ? VD->timeMngr->timeText->String() : "");
    Show(timeGroupObj, false);
    Write(textCoin, std::to_string(run.secretCoin.GetInt()));
    Show(coinGroupObj, false);
    Show(buttonGroupObj, false);
    if (iconWhyDie) iconWhyDie->gameObject().SetActive(false);
    // Hides the object but leaves the image's enabled flag alone: that flag holds the run
    // manager's new-record mark, which MovingWindow reads later.
    if (iconTime) iconTime->gameObject().SetActive(false);
    if (iconCoin) iconCoin->gameObject().SetActive(false);
    if (noAdsText) noAdsText->SetEnabled(false);
    if (run.revivalAmount <= 0) {
        Show(CFBtnObj, false);
        // The Ruby button must be active before SetRubyRevivedButton, which takes an inactive one
        // as the sign of a failed ad and would enable noAdsText.
        Show(RubyBtnObj, true);
        SetRubyRevivedButton();
    } else {
        Show(CFBtnObj, true);
        Show(RubyBtnObj, false);
        Write(CFAmountText, "X " + std::to_string(run.revivalAmount));
    }
}

engine::Routine GameOverCtrl::MovingWindow() {
    co_await engine::WaitSeconds(1.5f);
    if (SoundMngr::instance) SoundMngr::instance->GameOverSound();
    Show(gameoverWindow, true);
    co_await engine::WaitSeconds(0.4f);
    Show(dayGroupObj, true);
    co_await engine::WaitSeconds(0.4f);
    if (iconWhyDie) iconWhyDie->gameObject().SetActive(true);
    co_await engine::WaitSeconds(0.4f);
    Show(timeGroupObj, true);
    Show(coinGroupObj, true);
    if (iconTime && iconTime->Enabled()) iconTime->gameObject().SetActive(true);
    if (iconCoin && iconCoin->Enabled()) iconCoin->gameObject().SetActive(true);
    co_await engine::WaitSeconds(0.4f);
    engine::Engine::Current().SetTimeScale(0.0f);
    Show(buttonGroupObj, true);
}

void GameOverCtrl::SetRubyRevivedButton() {
    const GameMngr& run = *GameMngr::instance;
    if (RubyBtnObj && RubyBtnObj->ActiveSelf()) {
        if (noAdsText) noAdsText->SetEnabled(false);
    } else {
        if (noAdsText) noAdsText->SetEnabled(true);
        Show(CFBtnObj, false);
        Show(RubyBtnObj, true);
    }
    // With free revivals left, this is the payment in place of an ad, at a flat 2; otherwise the
    // price follows the paid count.
    needRubyAmount = run.revivalAmount <= 0 ? RubyPrice(run.rubyRevivalCount) : 2;
    Write(needRubyText, std::to_string(needRubyAmount));
    const int purse = run.secretRuby.GetInt();
    Write(curRubyText, "/ " + std::to_string(purse));
    if (needRubyText)
        needRubyText->SetColor(purse < needRubyAmount ? engine::Color(1.0f, 0.0f, 0.0f)
                                                      : engine::Color::White());
}

bool GameOverCtrl::RubyRevival() {
    GameMngr& run = *GameMngr::instance;
    if (run.secretRuby.GetInt() < needRubyAmount) {
        if (SoundMngr::instance) SoundMngr::instance->ErrorSound();
        return false;
    }
    // A payment in place of an ad uses up a free revival and leaves the later price alone. A
    // regular one raises the count: after paying 4 at count 1, the next price is 9.
    if (noAdsText && noAdsText->Enabled()) {
        --run.revivalAmount;
    } else {
        ++run.rubyRevivalCount;
    }
    // Charges the amount that SetRubyRevivedButton last computed and showed, not one worked out
    // from the count just changed.
    run.UpdateRubyAmount(-needRubyAmount);
    return true;
}

} // namespace vorrowdun
