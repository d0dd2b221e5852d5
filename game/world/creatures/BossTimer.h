// The boss fight's countdown, on the window the windows manager holds: minutes and seconds left,
// turning red with a warning when less than a minute is left; at zero the fight is lost.
#pragma once

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Graphic.h"

#include <string>

namespace vorrowdun {

class WindowOnOff;

class BossTimer : public engine::Component {
public:
    static constexpr float kWarningSeconds = 60.0f;

    engine::Ref<WindowOnOff>      windowOnOff; // on the same object
    engine::Ref<engine::Animator> timerAni;    // on the same object; "On" plays the warning
    engine::Ref<engine::Text>     timeText;    // the child "TimeText"
    std::string                   colon   = " : ";
    bool                          isRed   = false;
    float                         curTime = 0.0f; // seconds left
    int                           second  = 0;
    int                           minute  = 0;

    // Shows "M : 00" for `time` seconds and counts down from there.
    void StartTimeCount(float time);
    // Stops the countdown and closes the window.
    void            CloseTimer();
    engine::Routine UpdateTime();

    // "4 : 5": minutes and seconds in plain decimal, no leading zeros.
    [[nodiscard]] static std::string TimeText(int minute, const std::string& colon, int second);

protected:
    void OnCreate() override;
};

} // namespace vorrowdun
