/*
 * Turns dirty water into clean water one unit at a time in a routine that starts when water is
 * poured in, or when the clean amount changes while dirty water waits. The routine ends when the
 * dirty water runs out or the clean water reaches its limit. The purifying flag keeps a second
 * routine from starting beside it, and the window is updated only while inUse is set. Disabling
 * the purifier ends all of this and empties it.
 */
#include "game/inventory/Purifier.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/core/feedback/EffectMngr.h"
#include "game/core/feedback/SoundMngr.h"
#include "game/core/run/RunEvents.h"
#include "game/data/FindTagged.h"
#include "game/inventory/PurifierSystem.h"
#include "game/inventory/UIMngr.h"

#include <string>

namespace vorrowdun {

namespace {

constexpr int   kCleanMaxAmount = 10;
constexpr float kCutSpeed       = 0.1f;
constexpr int   kSteamEffect    = 17;
constexpr int   kWaterEffect    = 18;

void PurifierSound() {
    if (SoundMngr::instance) SoundMngr::instance->WaterPurifier();
}

} // namespace

void Purifier::OnCreate() {
    purifierSystem = TaggedComponent<PurifierSystem>("BuildManager");
}

int Purifier::CleanMaxAmount() const {
    return purifierSystem ? purifierSystem->cleanMaxAmount : kCleanMaxAmount;
}

float Purifier::CutSpeed() const {
    return purifierSystem ? purifierSystem->cutSpeed : kCutSpeed;
}

void Purifier::ShowDirty(float fill) const {
    if (inUse && purifierSystem) purifierSystem->ShowDirty(dirtyWater, fill);
}

void Purifier::CheckPurifier(int amount) {
    dirtyWater += amount;
    ShowDirty(purifyCount);
    // At the limit the new water just waits behind a full bar, and UpdateCleanWaterAmount starts
    // the routine once clean water is taken. Below the limit, units poured in during a run join
    // dirtyWater and the running loop reaches them in turn.
    if (cleanWater >= CleanMaxAmount()) {
        purifyCount = 1.0f;
        ShowDirty(1.0f);
        return;
    }
    if (!purifying) StartRoutine("StartPurifying", StartPurifying());
}

void Purifier::UpdateCleanWaterAmount(int amount) {
    cleanWater += amount;
    if (inUse && purifierSystem) purifierSystem->CallConfirmCrafting();
    if (!purifying && dirtyWater >= 1) StartRoutine("StartPurifying", StartPurifying());
}

void Purifier::ForceSetValue(int dirty, int clean) {
    // Clean water is set first because CheckPurifier compares it with the limit; the other way
    // round, a full purifier would start purifying.
    cleanWater = clean;
    if (dirty > 0) CheckPurifier(dirty);
}

engine::Routine Purifier::StartPurifying() {
    if (EffectMngr::instance)
        steamObj = EffectMngr::instance->SetActiveReturnObject(kSteamEffect, transform());
    purifying    = true;
    purifyCount  = 1.0f;
    purifiedRun_ = 0;
    PurifierSound();
    for (;;) {
        co_await engine::NextFrame();
        // At a speed of 0.1 a unit lasts 10 seconds. What a frame overshoots is dropped: with 0.03
        // left and a step of 0.05, the next unit still starts at 1.
        purifyCount -= engine::Time::Delta() * CutSpeed();
        if (purifyCount > 0.0f) {
            ShowDirty(purifyCount);
            continue;
        }
        dirtyWater -= 1;
        purifyCount = 0.0f;
        ShowDirty(0.0f);
        ++purifiedRun_;
        // The purifying flag is still set here, so this call adds the unit and refreshes the
        // window without starting another routine.
        UpdateCleanWaterAmount(1);
        if (dirtyWater <= 0) break;
        purifyCount = 1.0f;
        if (cleanWater >= CleanMaxAmount()) {
            ShowDirty(1.0f);
            break;
        }
        if (inUse) PurifierSound();
    }
    StopPurifying();
}

void Purifier::StopPurifying() {
    purifying = false;
    offSteamEffect();
    if (purifiedRun_ > 0) RunEvents::Report("purified " + std::to_string(purifiedRun_) + " water");
    purifiedRun_ = 0;
}

void Purifier::offSteamEffect() {
    if (steamObj) steamObj->SetActive(false);
    // Letting go of the effect makes a repeated call harmless, as happens when OnDisable follows
    // StopPurifying.
    steamObj.Reset();
}

void Purifier::OnDisable() {
    if (purifying) StopPurifying();
    offSteamEffect();
    if (inUse) {
        if (UIMngr::instance) UIMngr::instance->ClosePurifier(&gameObject());
        if (purifierSystem && purifierSystem->curPurifier.Get() == this) purifierSystem->EmptyCurPurifier();
        inUse = false;
    }
    if (dirtyWater > 0 || cleanWater > 0) {
        if (EffectMngr::instance) EffectMngr::instance->SetActiveObject(kWaterEffect, transform());
        if (SoundMngr::instance) SoundMngr::instance->WaterBrust();
    }
    // Cleared last, since the burst above depends on the amounts still being there.
    purifyCount = 0.0f;
    dirtyWater  = 0;
    cleanWater  = 0;
}

} // namespace vorrowdun
