/*
 * Counts a boss fight down frame by frame and turns the time left into text. StartTimeCount sets
 * the state that UpdateTime then works on; at zero UpdateTime has BossSystem end the fight and
 * closes the window through CloseTimer.
 */
#include "game/world/creatures/BossTimer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/core/feedback/SoundMngr.h"
#include "game/data/FindTagged.h"
#include "game/inventory/WindowOnOff.h"
#include "game/world/creatures/BossSystem.h"

#include <cmath>

namespace vorrowdun {

namespace {

constexpr engine::Color kRed{1.0f, 0.0f, 0.0f};

} // namespace

void BossTimer::OnCreate() {
    windowOnOff = gameObject().GetComponent<WindowOnOff>();
    timerAni    = gameObject().GetComponent<engine::Animator>();
    timeText    = ChildComponent<engine::Text>(transform(), "TimeText");
}

std::string BossTimer::TimeText(int minute, const std::string& colon, int second) {
    return std::to_string(minute) + colon + std::to_string(second);
}

void BossTimer::StartTimeCount(float time) {
    curTime = time;
    minute  = static_cast<int>(time / 60.0f);
    second  = 0;
    // Cleared so that the warning can play again in a new countdown.
    isRed   = false;
    if (timeText) {
        timeText->SetString(std::to_string(minute) + colon + "00");
        timeText->SetColor(engine::Color::White());
    }
    // curTime is shared, so two countdowns running together would each take the frame's time off
    // it.
    StopRoutine("UpdateTime");
    StartRoutine("UpdateTime", UpdateTime());
}

engine::Routine BossTimer::UpdateTime() {
    for (;;) {
        co_await engine::NextFrame();
        curTime -= engine::Time::Delta();
        minute          = static_cast<int>(curTime / 60.0f);
        const int shown = static_cast<int>(std::fmod(curTime, 60.0f));
        // The text is rebuilt only when the whole second changes: at 125.8 s left it becomes "2 :
        // 5" and stays so until 125 is passed.
        if (shown != second) {
            second = shown;
            if (timeText) timeText->SetString(TimeText(minute, colon, second));
        }
        // isRed makes the trigger and the sound happen once, not in each frame of the last minute.
        if (curTime < kWarningSeconds && !isRed) {
            if (timerAni) timerAni->SetTrigger("On");
            if (SoundMngr::instance) SoundMngr::instance->BigWarningSound();
            isRed = true;
            if (timeText) timeText->SetColor(kRed);
        }
        if (curTime <= 0.0f) {
            if (BossSystem::instance) BossSystem::instance->ForceDestroyAltar();
            // CloseTimer stops this very routine, so nothing but the return follows it.
            CloseTimer();
            co_return;
        }
    }
}

void BossTimer::CloseTimer() {
    StopRoutine("UpdateTime");
    if (windowOnOff) windowOnOff->CloseAnimation();
}

} // namespace vorrowdun
