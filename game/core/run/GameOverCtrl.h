// The game-over window: the cause of death, the day reached, the run time and the coins with
// their record icons, revealed step by step; then the game freezes and the window offers a
// revival, by a rewarded ad while free revivals remain, else for Ruby at a rising price.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Graphic.h"
#include "game/core/player/WhyDie.h"

#include <array>
#include <string>

namespace vorrowdun {

class VDSystem;

class GameOverCtrl : public engine::Component {
public:
    static engine::Ref<GameOverCtrl> instance;

    // Everything below but `needRubyAmount` is scene data.
    engine::Ref<VDSystem>           VD;
    engine::Ref<engine::GameObject> gameoverWindow; // carries WindowOnOff
    engine::Ref<engine::GameObject> buttonGroupObj;
    engine::Ref<engine::GameObject> CFBtnObj;   // the ad revival button
    engine::Ref<engine::GameObject> RubyBtnObj; // the Ruby revival button
    engine::Ref<engine::Text>       CFAmountText;
    engine::Ref<engine::Text>       noAdsText; // enabled: a Ruby payment stands in for a failed ad
    engine::Ref<engine::GameObject> dayGroupObj, timeGroupObj, coinGroupObj;
    std::array<std::string, 5>      whyDieSprites; // by cause
    engine::Ref<engine::Image>      iconWhyDie;
    engine::Ref<engine::Text>       textDay, texTime, textCoin;
    engine::Ref<engine::Image>      iconTime, iconCoin; // enabled by the run manager for a new record
    int                             needRubyAmount = 2;
    engine::Ref<engine::Text>       needRubyText;
    engine::Ref<engine::Text>       curRubyText;

    void ShowGameOver(WhyDie why);
    // A revival ends the window's reveal where it stands, so that it neither comes in nor
    // freezes the game afterwards.
    void StopReveal();
    void RenewalInfo();
    void SetRubyRevivedButton();
    // Takes the price from the purse; false (error sound, nothing changed) when it holds less.
    bool RubyRevival();

    // The Ruby price after `rubyRevivalCount` paid revivals, once the free ones are used: 2^(n+1) + n - 1.
    [[nodiscard]] static int RubyPrice(int rubyRevivalCount);

protected:
    void OnStart() override;

private:
    engine::Routine MovingWindow();
};

} // namespace vorrowdun
