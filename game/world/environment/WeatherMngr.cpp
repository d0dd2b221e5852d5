/*
 * Runs the weather as a chain of routines: CalculateWeather waits, rolls one event, lets it last,
 * ends rain or snow and then starts the next cycle through StartChangeWeather. The raining and
 * snowing flags tie the steps together, as they decide what gets ended and how much AllWaterFill
 * adds to the pools. A meteor shower runs in a routine of its own and keeps its own flag, which is
 * saved together with the pools. OnStart has to collect the pools before LoadAll, since saved
 * entries are matched to them by position.
 */
#include "game/world/environment/WeatherMngr.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "game/core/feedback/EffectMngr.h"
#include "game/core/feedback/SoundMngr.h"
#include "game/core/player/PlayerCtrl.h"
#include "game/core/run/BalanceMngr.h"
#include "game/core/run/GameMngr.h"
#include "game/core/run/RunEvents.h"
#include "game/core/run/TimeMngr.h"
#include "game/core/run/VDSystem.h"
#include "game/data/FindTagged.h"
#include "game/world/structures/BuildMngr.h"

#include <string>

namespace vorrowdun {

namespace {

constexpr int   kMeteorEffect    = 40;
constexpr float kSnowHeatFactor  = 3.5f;
constexpr float kSnowFillFactor  = 0.3f;
constexpr int   kHeatDeductEntry = 3; // of the level's drain: period, hunger, water, heat

void Show(const engine::Ref<engine::GameObject>& obj, bool on) {
    if (obj) obj->SetActive(on);
}

} // namespace

void WeatherMngr::OnCreate() {
    VD = FindTagged<VDSystem>("GameManager");
}

void WeatherMngr::OnStart() {
    const BalanceMngr& balance = *VD->balanceMngr;
    fallMeteor                 = false;
    rainNextTime               = balance.rainNextTime;
    rainingTime                = balance.rainingTime;
    waterScripts.clear();
    for (engine::GameObject* pool : engine::FindAllWithTag("WATER"))
        if (WaterAndIce* water = pool->GetComponent<WaterAndIce>()) waterScripts.emplace_back(water);
    Show(rainEffectObj, false);
    Show(snowEffectObj, false);
    if (GameMngr::instance && GameMngr::instance->loadLevel) LoadAll();
    // The flag is saved but not the count of meteors left, so a shower resumed from a save starts
    // again with the full meteorAmount.
    if (fallMeteor) StartRoutine("SpawnMeteor", SpawnMeteor());
    StartChangeWeather();
    if (!balance.natureFxRoute.empty())
        engine::Instantiate(balance.natureFxRoute, {}, engine::Quaternion::Identity(),
                            NatureFxParent ? &NatureFxParent->transform() : nullptr);
}

void WeatherMngr::StartChangeWeather() {
    StartRoutine("CalculateWeather", CalculateWeather());
}

engine::Routine WeatherMngr::CalculateWeather() {
    co_await engine::WaitSeconds(engine::Random::FloatInRange(rainNextTime.x, rainNextTime.y));
    const BalanceMngr& balance = *VD->balanceMngr;
    // Night is read after the pause, so the hour of the event counts and not the hour at which the
    // cycle began.
    const bool         night   = GameMngr::instance && GameMngr::instance->isNight;
    // The upper bound is exclusive, so the roll is 0 to 99: with a snowPercent of 30, rolls 30 to
    // 99 bring rain and 0 to 29 bring snow, or meteors on the lava level by day.
    if (engine::Random::IntInRange(0, 100) >= balance.snowPercent)
        StartRaining(true);
    else if (balance.levelType != LevelType::Lava || night)
        StartSnowing(true);
    else
        StartRoutine("SpawnMeteor", SpawnMeteor());
    co_await engine::WaitSeconds(engine::Random::FloatInRange(rainingTime.x, rainingTime.y));
    // A shower is left to end by its own count.
    if (raining)
        StartRaining(false);
    else if (snowing)
        StartSnowing(false);
    StartChangeWeather();
}

void WeatherMngr::StartRaining(bool fall) {
    raining = true;
    Show(rainEffectObj, fall);
    if (SoundMngr::instance) SoundMngr::instance->OnRainingSound(fall);
    if (fall) {
        StartRoutine("AllWaterFill", AllWaterFill());
        RunEvents::Report("rain starts");
    } else {
        StopRoutine("AllWaterFill");
        raining = false;
        RunEvents::Report("rain stops");
    }
}

void WeatherMngr::StartSnowing(bool fall) {
    snowing = true;
    Show(snowEffectObj, fall);
    if (fall) {
        SetHeatLoss(kSnowHeatFactor);
        StartRoutine("AllWaterFill", AllWaterFill());
        RunEvents::Report("snow starts");
        return;
    }
    SetHeatLoss(1.0f);
    StopRoutine("AllWaterFill");
    // The pools turn to ice first, so that the warm objects called below find ice to melt.
    if (VD->balanceMngr->waterFreeze)
        for (const engine::Ref<WaterAndIce>& water : waterScripts)
            if (water) water->SetToIce();
    // Campfires and torches start melting the ice near them again.
    if (BuildMngr::instance) BuildMngr::instance->ReMeltWarmObject();
    snowing = false;
    RunEvents::Report("snow stops");
}

void WeatherMngr::SetHeatLoss(float factor) const {
    if (!VD->timeMngr || !VD->playerCtrl) return;
    // The amount is worked out anew from the level's table and not from the last value, so
    // repeated calls do not pile up: 2 for the level, 1.5 for the character and 3.5 for snow give
    // 10.5, and a factor of 1 gives 3 again.
    const float level = VD->balanceMngr->deductAmount[kHeatDeductEntry];
    VD->timeMngr->SetHeatAmount(level * VD->playerCtrl->actor.deductHeat * factor);
}

engine::Routine WeatherMngr::AllWaterFill() {
    const engine::WaitSeconds period(fillWaitTime);
    for (;;) {
        // The wait comes first, so an event shorter than fillWaitTime adds no water.
        co_await period;
        // Worked out again in each period from the raining flag; with the default 5 per period,
        // snow adds 1.5.
        const float amount = raining ? fillWaterAmount : fillWaterAmount * kSnowFillFactor;
        for (const engine::Ref<WaterAndIce>& water : waterScripts)
            if (water) water->UpWaterAmount(amount);
    }
}

engine::Routine WeatherMngr::SpawnMeteor() {
    fallMeteor       = true;
    // With the default 20 meteors and gaps of 1 to 3 seconds, a shower lasts between 20 and 60
    // seconds, whatever rainingTime says.
    tempMeteorAmount = meteorAmount;
    RunEvents::Report("meteor shower");
    while (tempMeteorAmount > 0) {
        co_await engine::WaitSeconds(engine::Random::FloatInRange(meteorGenTime.x, meteorGenTime.y));
        // Only on the +x, +z side of the player, as the shower always fell.
        const float a = engine::Random::FloatInRange(0.0f, limitDis);
        const float b = engine::Random::FloatInRange(0.0f, limitDis);
        if (EffectMngr::instance && VD->playerTr) {
            const engine::Vector3 player = VD->playerTr->Position();
            EffectMngr::instance->SetActiveObject(kMeteorEffect,
                                                  engine::Vector3{player.x + a, 0.0f, player.z + b});
        }
        // Counted even when no meteor could be shown, so the shower still ends without an effect
        // manager or a player.
        --tempMeteorAmount;
    }
    fallMeteor = false;
}

void WeatherMngr::SaveAll() {
    SaveData& data = GameMngr::LevelSaveData();
    data.waterList.clear();
    // Entries are written in pool order, the order LoadAll reads them back in; rain and snow are
    // not saved, so a loaded run starts with a pause.
    for (const auto& water : waterScripts)
        if (water) data.waterList.emplace_back(water->curAmount, water->freeze);
    data.fallMeteor = fallMeteor;
}

void WeatherMngr::LoadAll() {
    const SaveData& data = GameMngr::LevelSaveData();
    // Pools are matched by their place in the list: a list of another length belongs to another
    // map, and any pool it named would be the wrong one.
    if (data.waterList.size() != waterScripts.size())
        engine::Log::Warn("weather: the save holds " + std::to_string(data.waterList.size()) +
                          " water pools and the map " + std::to_string(waterScripts.size()) +
                          "; every pool keeps its own state");
    else
        for (std::size_t i = 0; i < waterScripts.size(); ++i)
            if (waterScripts[i])
                waterScripts[i]->ForceSetWater(data.waterList[i].amount, data.waterList[i].freeze);
    fallMeteor = data.fallMeteor;
}

engine::Json WeatherMngr::Summary() {
    const WeatherMngr* weather = TaggedComponent<WeatherMngr>("GameManager");
    if (!weather) return engine::Json();
    return {
        {"raining", weather->raining}, {"snowing", weather->snowing}, {"fallMeteor", weather->fallMeteor}};
}

} // namespace vorrowdun
