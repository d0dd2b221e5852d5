/*
 * Keeps the run's time and drives the day cycle from it. While the run is in play, UpdateTime adds
 * each frame's delta, splits the sum into a clock and hands NightAndDay one tick when the second
 * has moved on; NightAndDay counts ticks in switchCount and flips isNight on GameMngr at the end
 * of a phase. DeductGauge runs beside it with its own period. OnCreate has to come after
 * VDSystem's, whose balanceMngr it reads, and after GameMngr::instance is set.
 */
#include "game/core/run/TimeMngr.h"

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "game/core/feedback/SoundMngr.h"
#include "game/core/player/PlayerCtrl.h"
#include "game/core/run/BalanceMngr.h"
#include "game/core/run/GameMngr.h"
#include "game/core/run/RunEvents.h"
#include "game/core/run/VDSystem.h"
#include "game/data/FindTagged.h"
#include "game/meta/rewards/Leaderboard.h"
#include "game/world/creatures/NPCMngr.h"
#include "game/world/environment/FogMaskMngr.h"
#include "game/world/naturals/NaturalMngr.h"

#include <cmath>

namespace vorrowdun {

namespace {

constexpr float kSecondsPerHour   = 3600.0f;
constexpr float kSecondsPerMinute = 60.0f;

} // namespace

int TimeMngr::WholeSeconds(float seconds) {
    // Written as a negated test so that NaN gives 0 as well.
    if (!(seconds > 0.0f)) return 0;
    // Converting a float beyond the int range is undefined behaviour, hence the cap.
    if (seconds >= 2147483520.0f) return 2147483520; // the last float below 2^31
    return static_cast<int>(seconds);
}

std::string TimeMngr::ClockText(int hours, int minute, int second) {
    return std::to_string(hours) + " : " + std::to_string(minute) + " : " + std::to_string(second);
}

void TimeMngr::SplitTime() {
    // 3725 s leaves 125 in the hour: second 5, minute 2, hour 1.
    const float inHour = std::fmod(curTime, kSecondsPerHour);
    second             = WholeSeconds(std::fmod(inHour, kSecondsPerMinute));
    minute             = WholeSeconds(inHour / kSecondsPerMinute);
    hours              = WholeSeconds(curTime / kSecondsPerHour);
}

void TimeMngr::SetHand() {
    if (dayPerArrow) dayPerArrow->SetLocalEulerAngles({0.0f, 0.0f, onedayTime * anglePerSec});
}

void TimeMngr::OnCreate() {
    VD            = FindTagged<VDSystem>("GameManager");
    fogMaskMngr   = TaggedComponent<FogMaskMngr>("FogMaskManager");
    dayTime       = VD->balanceMngr->dayTimeSec;
    night         = VD->balanceMngr->nightSec;
    // A whole cycle sweeps the hand through 179 degrees.
    anglePerSec   = 179.0f / static_cast<float>(dayTime + night);
    GameMngr& run = *GameMngr::instance;
    if (run.loadLevel) {
        LoadAll();
        SplitTime();
        // The phase is worked out from the run time: with 300 day and 200 night ticks, 620 s gives
        // 120, tick 120 of the day, and 450 s gives tick 150 of the night.
        const int a = WholeSeconds(curTime) % (dayTime + night);
        if (a == 0) {
            switchCount = night;
            run.isNight = true;
        } else if (a <= dayTime) {
            run.isNight = false;
            switchCount = a;
        } else {
            switchCount = a - dayTime;
            run.isNight = true;
        }
        onedayTime = static_cast<float>(a - 1);
        SetHand();
        if (timeText) timeText->SetString(ClockText(hours, minute, second));
    } else {
        onedayTime = 0.0f;
        hours = switchCount = second = minute = 0;
        curTime                               = 0.0f;
        runSeconds_                           = 0.0;
        SetHand();
    }
    // Starting level with the clock keeps a loaded run from replaying the minute's ticks.
    secCount = second;
}

void TimeMngr::OnStart() {
    const GameMngr&    run     = *GameMngr::instance;
    const BalanceMngr& balance = *VD->balanceMngr;
    // Nightfall's own fog call is not reached when a run is loaded in the middle of a night.
    if (run.loadLevel && run.isNight && fogMaskMngr) fogMaskMngr->ForceChangeToNight();
    if (NaDText) NaDText->SetString(std::to_string(run.dayCount));
    // Entry 0 is the drain period in seconds, entries 1 to 3 the hunger, water and heat amounts.
    // DeductGauge dereferences this wait, so it must be set before that routine starts.
    delayDeductTime.emplace(balance.deductAmount[0]);
    const Actor& actor = VD->playerCtrl->actor;
    deductAmount = {balance.deductAmount[1] * actor.deductHunger, balance.deductAmount[2] * actor.deductWater,
                    balance.deductAmount[3] * actor.deductHeat};
    StartRoutine("DeductGauge", DeductGauge());
    if (dayPerImage)
        dayPerImage->SetFillAmount(static_cast<float>(dayTime) / static_cast<float>(dayTime + night));
    StartRoutine("UpdateTime", UpdateTime());
    if (run.loadLevel) VD->playerCtrl->PlayerCheckStatus();
}

engine::Routine TimeMngr::UpdateTime() {
    for (;;) {
        if (GameMngr::instance && GameMngr::instance->isPlay) {
            // A curTime written from outside (a test, a later feature) is taken up as it stands.
            if (curTime != static_cast<float>(runSeconds_)) runSeconds_ = static_cast<double>(curTime);
            runSeconds_ += static_cast<double>(engine::Time::Delta());
            curTime = static_cast<float>(runSeconds_);
            SplitTime();
            // secCount runs to 60 before it wraps, and after a slow frame it catches up one tick
            // per frame: from 58 to second 1 it goes 59, 60 taken as 0, then 1.
            if (secCount != 0 && secCount % 60 == 0) secCount = 0;
            if (secCount != second) {
                if (timeText) timeText->SetString(ClockText(hours, minute, second));
                NightAndDay();
                ++secCount;
            }
        }
        co_await engine::NextFrame();
    }
}

void TimeMngr::NightAndDay() {
    GameMngr&   run    = *GameMngr::instance;
    PlayerCtrl* player = VD->playerCtrl.Get();
    if (!run.isNight) {
        if (switchCount < dayTime) {
            ++switchCount;
        } else {
            run.isNight = true;
            RunEvents::Report("night falls on day " + std::to_string(run.dayCount));
            if (fogMaskMngr) fogMaskMngr->MakeFog();
            if (SoundMngr::instance) SoundMngr::instance->ChangeBGM();
            if (NPCMngr::instance) NPCMngr::instance->SpawnZBCoroutineStart();
            // This tick already counts as the first of the night; with dayTime 300, the 301st tick
            // of a new run gets here.
            switchCount = 1;
            if (NaDText) NaDText->SetString(std::to_string(run.dayCount));
            if (player) player->NightSpeechBubble();
        }
        onedayTime += 1.0f;
        SetHand();
        return;
    }
    if (switchCount < night) {
        ++switchCount;
        onedayTime += 1.0f;
        SetHand();
        return;
    }
    run.isNight = false;
    switchCount = 1;
    onedayTime  = 0.0f;
    // Raised before the report, CheckDay and the label, which show or test the new day.
    ++run.dayCount;
    RunEvents::Report("morning of day " + std::to_string(run.dayCount));
    if (fogMaskMngr) fogMaskMngr->RemoveFog();
    if (SoundMngr::instance) SoundMngr::instance->ChangeBGM();
    CheckDay();
    if (NPCMngr::instance) NPCMngr::instance->SpawnZBCoroutineStop();
    if (NaturalMngr::instance) NaturalMngr::instance->SpawnNaturalObj();
    run.Morning();
    if (player) player->MorningSpeechBubble();
    if (NaDText) NaDText->SetString(std::to_string(run.dayCount));
    SetHand();
}

void TimeMngr::CheckDay() {
    const GameMngr& run = *GameMngr::instance;
    if (run.levelIndex == static_cast<int>(LevelType::Easy)) return;
    // clang-format off
    static constexpr struct { int day; int achievement; } kSurvivalDays[] = {
        {10, 4}, {20, 5}, {30, 6}, {50, 7}, {100, 8},
    };
    // clang-format on
    // The guard ("SurvivalDay" + day) is the game service's to set, once it took the report.
    for (const auto& row : kSurvivalDays) {
        // Only the morning of the exact day counts; day 11 reports nothing.
        if (run.dayCount != row.day) continue;
        if (Leaderboard::Achieved(row.achievement)) return;
        if (Leaderboard::instance) Leaderboard::instance->SetAchievement(row.achievement);
    }
}

engine::Routine TimeMngr::DeductGauge() {
    for (;;) {
        co_await *delayDeductTime;
        const GameMngr* run    = GameMngr::instance.Get();
        PlayerCtrl*     player = VD->playerCtrl.Get();
        // A period that ends while play is stopped is skipped, not made up later.
        if (!run || !run->isPlay || !player) continue;
        player->DownHunger(deductAmount[0]);
        player->DownWater(deductAmount[1]);
        const bool desertDay = VD->balanceMngr->levelType == LevelType::Desert && !run->isNight;
        if (!desertDay) player->DownHeat(deductAmount[2]);
    }
}

void TimeMngr::SetHeatAmount(float amount) {
    // Takes effect at the next drain, in place of the amount OnStart worked out with the
    // character's factor.
    deductAmount[2] = amount;
}

void TimeMngr::LoadAll() {
    curTime     = GameMngr::LevelSaveData().time;
    runSeconds_ = static_cast<double>(curTime);
}

void TimeMngr::SaveAll() {
    GameMngr::LevelSaveData().time = curTime;
}

} // namespace vorrowdun
