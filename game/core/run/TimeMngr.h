// The run's clock: it counts the run's seconds, gives one tick per whole second to the day and
// night cycle (nightfall and morning with all that hangs on them), shows the run time and the
// day, turns the day dial's hand and drains the player's hunger, water and heat every period.
// Scaled time throughout, so a time scale of 0 stops it; it also stands while the run is over.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/ui/Graphic.h"

#include <array>
#include <optional>
#include <string>

namespace vorrowdun {

class FogMaskMngr;
class VDSystem;

class TimeMngr : public engine::Component {
public:
    engine::Ref<VDSystem>      VD;
    engine::Ref<FogMaskMngr>   fogMaskMngr;
    int                        dayTime     = 0;    // ticks of the day phase
    int                        night       = 0;    // ticks of the night phase
    int                        switchCount = 0;    // ticks counted in the current phase
    float                      curTime     = 0.0f; // run seconds (saved), from the running sum below
    int                        second = 0, minute = 0, hours = 0;
    int                        secCount = 0;   // the second of the minute up to which ticks were given
    engine::Ref<engine::Text>  timeText;       // scene data
    engine::Ref<engine::Text>  NaDText;        // scene data: the day number
    std::array<float, 3>       deductAmount{}; // hunger, water, heat per drain, with the character's factors
    engine::Ref<engine::Image> dayPerImage;    // scene data: the dial's day sector
    engine::Ref<engine::Transform>     dayPerArrow; // scene data: the dial's hand
    float                              anglePerSec = 0.0f;
    float                              onedayTime  = 0.0f; // the hand's tick within the day cycle
    std::optional<engine::WaitSeconds> delayDeductTime;    // one drain period, set at start

    engine::Routine UpdateTime();
    engine::Routine DeductGauge();
    // One tick of the day and night cycle.
    void NightAndDay();
    // The survival-day achievements, at each morning.
    void CheckDay();
    // The heat lost per drain (snow raises it).
    void SetHeatAmount(float amount);
    void LoadAll();
    void SaveAll();

    // "h : m : s" without leading zeros.
    [[nodiscard]] static std::string ClockText(int hours, int minute, int second);
    // Whole seconds of a run time, truncated (0 for none); a time beyond what the clock counts
    // stays at its end.
    [[nodiscard]] static int WholeSeconds(float seconds);

protected:
    void OnCreate() override;
    void OnStart() override;

private:
    void SplitTime();
    void SetHand();

    // The clock's running sum. Past 2^18 s (day 772 on Easy) a frame of 1/64 s is less than half
    // a step of a float there, so a float sum would stand still; curTime is this, rounded.
    double runSeconds_ = 0.0;
};

} // namespace vorrowdun
