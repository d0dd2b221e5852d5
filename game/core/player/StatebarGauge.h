// The player's five gauges drawn as bars (fill, value / maximum text, bounce, danger icon), and
// the refill of one gauge for a watched rewarded ad.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/core/player/GaugeBar.h"
#include "game/core/player/PlayerCtrl.h"

#include <array>
#include <string>

namespace vorrowdun {

class StatebarGauge : public engine::Component {
public:
    // The bars by gauge.
    enum class GaugeId : int { HP = 0, Heat = 1, Hunger = 2, Water = 3, Poo = 4 };
    static constexpr int kGaugeCount = 5;

    engine::Ref<PlayerCtrl>                        playerCtrl;   // set by SetTotalGauge
    std::array<engine::Ref<GaugeBar>, kGaugeCount> GaugeBarList; // indexed by GaugeId (scene data)
    std::string                                    slash = " / ";
    std::string                                    N1    = "N1"; // a value with a fraction shows one decimal
    std::string                                    strBuilder;

    // Takes the player tagged "Player" and draws all five bars without bounce. The player's start
    // code calls it before any gauge changes.
    void SetTotalGauge();
    // Redraw one bar; with `ani` it also bounces.
    void SetHpBar(bool ani);
    void SetHeatBar(bool ani);
    void SetHungerBar(bool ani);
    void SetWaterBar(bool ani);
    void SetPooBar(bool ani);
    // Shows or hides the danger icon of bar `index` (a GaugeId); showing a hidden one warns.
    void SHowDangerIcon(int index, bool show);
    // Keeps HP within its maximum after the maximum changed; the caller redraws.
    void CheckHp();
    // A refill button: asks the host for a rewarded ad and, once it is watched, sets one gauge
    // to its good end (0 heat, 1 hunger, 2 water, 3 poo, 4 HP); any other id does nothing.
    void ShowGaugeText(int id);

    // The bar text: "37.5 / 100", "40 / 100", "12.3 / 100".
    [[nodiscard]] static std::string GaugeText(float value, float max);

protected:
    void OnStart() override;

private:
    void Redraw(GaugeId id, float value, float max, bool ani);
    void Refill(int id);
};

} // namespace vorrowdun
