// A placed water purifier (structure 49): the dirty water poured into it, the clean water it has
// made, and the purifying that turns one dirty unit into one clean unit every 10 s of game time
// while it holds fewer than 10 clean units, window open or not. Its water is saved with the
// structures; a purifier that goes away loses it in a burst.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace vorrowdun {

class PurifierSystem;

class Purifier : public engine::Component {
public:
    engine::Ref<PurifierSystem>     purifierSystem;      // the window, tagged "BuildManager"
    bool                            inUse       = false; // the purifier window shows this purifier
    bool                            purifying   = false; // the purifying routine runs
    int                             dirtyWater  = 0;
    int                             cleanWater  = 0;
    float                           purifyCount = 0.0f; // what is left of the unit being purified, 1 to 0
    engine::Ref<engine::GameObject> steamObj;           // the steam while purifying

    // `amount` dirty units poured in; purifying starts unless the clean water is full.
    void CheckPurifier(int amount);
    // Clean units added (or taken, negative); purifying starts again when dirty water waits.
    void UpdateCleanWaterAmount(int amount);
    // A loaded purifier's water; the unit that was being purified starts again from the full unit.
    void ForceSetValue(int dirty, int clean);
    void offSteamEffect();
    // The window's limits, or their defaults without a window.
    [[nodiscard]] int   CleanMaxAmount() const;
    [[nodiscard]] float CutSpeed() const;

    // The purifying ("StartPurifying"): one unit at a time until the dirty water is gone or the
    // clean water is full.
    engine::Routine StartPurifying();

protected:
    void OnCreate() override;
    // The purifier goes away: the steam stops, its window closes, and its water bursts out and
    // is lost.
    void OnDisable() override;

private:
    // The window's dirty text and bar, while it shows this purifier.
    void ShowDirty(float fill) const;
    void StopPurifying();

    int purifiedRun_ = 0; // units purified since the routine last started
};

} // namespace vorrowdun
