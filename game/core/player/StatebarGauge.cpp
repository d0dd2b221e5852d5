#include "game/core/player/StatebarGauge.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/text/Format.h"
#include "game/core/feedback/SoundMngr.h"

#include <cmath>

namespace vorrowdun {

std::string StatebarGauge::GaugeText(float value, float max) {
    std::string text =
        std::fmod(value, 1.0f) != 0.0f ? engine::FormatOneDecimal(value) : engine::FormatGeneral(value);
    text += " / ";
    text += engine::FormatGeneral(max);
    return text;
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
    strBuilder.clear();
    strBuilder += GaugeText(value, max);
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
    if (show && !icon.ActiveSelf()) {
        icon.SetActive(true);
        if (SoundMngr::instance) SoundMngr::instance->WarningSound();
    } else if (!show && icon.ActiveSelf()) {
        icon.SetActive(false);
    }
}

void StatebarGauge::CheckHp() {
    if (playerCtrl && playerCtrl->hp > playerCtrl->hp_Max) playerCtrl->hp = playerCtrl->hp_Max;
}

} // namespace vorrowdun
