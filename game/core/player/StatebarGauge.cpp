/*
 * Turns the player's gauge values into fill, text, bounce and danger icons. SetTotalGauge has to
 * come first, because it finds the PlayerCtrl that the bar setters read; without one they do
 * nothing. The setters all go through Redraw, which also skips a bar that is not assigned.
 * ShowGaugeText leads to Refill through the ad callback, and Refill changes the player before
 * redrawing.
 */
#include "game/core/player/StatebarGauge.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/text/Format.h"
#include "game/core/feedback/SoundMngr.h"
#include "game/core/save/StoredSettings.h"
#include "game/meta/host/SendMsgAndroidUtil.h"

#include <cmath>

namespace vorrowdun {

std::string StatebarGauge::GaugeText(float value, float max) {
    // The remainder after dividing by 1 tells whether there is a fraction: 37.5 leaves 0.5 and
    // takes the one-decimal format, while 40 leaves 0 and prints without decimals.
    std::string text =
        std::fmod(value, 1.0f) != 0.0f ? engine::FormatOneDecimal(value) : engine::FormatGeneral(value);
    text += " / ";
    text += engine::FormatGeneral(max);
    return text;
}

void StatebarGauge::OnStart() {
    // The HP text keeps what the scene gave it.
    for (int i = static_cast<int>(GaugeId::Heat); i < kGaugeCount; ++i) {
        GaugeBar* bar = GaugeBarList[static_cast<std::size_t>(i)].Get();
        if (bar && bar->gaugeText) bar->gaugeText->SetEnabled(true);
    }
    Prefs::ShowGaugeText.Set(1);
}

void StatebarGauge::SetTotalGauge() {
    engine::GameObject* player = engine::FindWithTag("Player");
    playerCtrl                 = player ? player->GetComponent<PlayerCtrl>() : nullptr;
    SetHpBar(false);
    SetHungerBar(false);
    SetWaterBar(false);
    SetHeatBar(false);
    SetPooBar(false);
}

void StatebarGauge::Redraw(GaugeId id, float value, float max, bool ani) {
    GaugeBar* bar = GaugeBarList[static_cast<std::size_t>(id)].Get();
    if (!bar) return;
    // The fill is a fraction of the maximum: 30 of 120 gives 0.25.
    if (bar->gaugeBar) bar->gaugeBar->SetFillAmount(value / max);
    strBuilder = GaugeText(value, max);
    if (bar->gaugeText) bar->gaugeText->SetString(strBuilder);
    if (ani) bar->BoingAniPlay();
}

// clang-format off
void StatebarGauge::SetHpBar(bool ani)     { if (playerCtrl) Redraw(GaugeId::HP,     playerCtrl->hp,     playerCtrl->hp_Max,     ani); }
void StatebarGauge::SetHeatBar(bool ani)   { if (playerCtrl) Redraw(GaugeId::Heat,   playerCtrl->heat,   playerCtrl->heat_Max,   ani); }
void StatebarGauge::SetHungerBar(bool ani) { if (playerCtrl) Redraw(GaugeId::Hunger, playerCtrl->hunger, playerCtrl->hunger_Max, ani); }
void StatebarGauge::SetWaterBar(bool ani)  { if (playerCtrl) Redraw(GaugeId::Water,  playerCtrl->water,  playerCtrl->water_Max,  ani); }
void StatebarGauge::SetPooBar(bool ani)    { if (playerCtrl) Redraw(GaugeId::Poo,    playerCtrl->poo,    playerCtrl->poo_Max,    ani); }
// clang-format on

void StatebarGauge::SHowDangerIcon(int index, bool show) {
    if (index < 0 || index >= kGaugeCount) {
        engine::Log::Error("gauges: no gauge " + std::to_string(index));
        return;
    }
    GaugeBar* bar = GaugeBarList[static_cast<std::size_t>(index)].Get();
    if (!bar || !bar->dangerIcon) return;
    engine::GameObject& icon = *bar->dangerIcon;
    // Acts on a change of state alone, so a caller may repeat the same request without replaying
    // the warning sound.
    if (show && !icon.ActiveSelf()) {
        icon.SetActive(true);
        if (SoundMngr::instance) SoundMngr::instance->WarningSound();
    } else if (!show && icon.ActiveSelf()) {
        icon.SetActive(false);
    }
}

void StatebarGauge::CheckHp() {
    // Caps the upper end only; an HP below zero passes through unchanged.
    if (playerCtrl && playerCtrl->hp > playerCtrl->hp_Max) playerCtrl->hp = playerCtrl->hp_Max;
}

// The ids here are not GaugeId values: 0 means heat here but HP there. Both run from 0 to 4, which
// is why kGaugeCount serves as the limit for either.
void StatebarGauge::ShowGaugeText(int id) {
    if (id < 0 || id >= kGaugeCount) return;
    // Each refill waits as its own operation, so a later one replaces an earlier one still waiting.
    SendMsgAndroidUtil::Instance().ClickWatchAdBtn("AddPlayer",
                                                   engine::Callback(this, id, [this, id] { Refill(id); }));
}

void StatebarGauge::Refill(int id) {
    // It changes the gauge and the bars only: no danger icon, effect, sound or dying check.
    PlayerCtrl* player = playerCtrl.Get();
    // Runs when the ad callback fires, possibly long after the button press, so the player is
    // looked up again and may be gone.
    if (!player) return;
    switch (id) {
    case 0:
        player->heat = player->heat_Max;
        break;
    case 1:
        player->hunger = player->hunger_Max;
        break;
    case 2:
        player->water = player->water_Max;
        break;
    case 3:
        // Poo is the one gauge whose good end is empty, so it goes to 0 instead of its maximum.
        player->poo = 0.0f;
        break;
    case 4:
        player->hp = player->hp_Max;
        break;
    default:
        return;
    }
    // All five bars are redrawn and bounce, although one value changed.
    SetHpBar(true);
    SetHeatBar(true);
    SetHungerBar(true);
    SetWaterBar(true);
    SetPooBar(true);
}

} // namespace vorrowdun
