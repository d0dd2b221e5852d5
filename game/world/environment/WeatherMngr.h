// The weather of a run: an endless cycle of a quiet pause and one event — rain, snow, or on the
// lava level by day a meteor shower. Rain and snow refill the water pools; snow chills the
// player three and a half times as fast, and on freezing levels its end turns every pool to ice.
// It also puts out the level's ambience, and saves the pools' state and whether a shower falls.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector.h"
#include "engine/storage/JsonRecord.h"
#include "game/world/environment/WaterAndIce.h"

#include <vector>

namespace vorrowdun {

class VDSystem;

class WeatherMngr : public engine::Component {
public:
    engine::Ref<VDSystem>                 VD;
    engine::Ref<engine::GameObject>       NatureFxParent;               // scene data
    engine::Ref<engine::GameObject>       rainEffectObj, snowEffectObj; // scene data
    std::vector<engine::Ref<WaterAndIce>> waterScripts; // the pools tagged "WATER", in find order
    bool                                  raining = false, snowing = false;
    engine::Vector2                       rainNextTime;            // the pause before an event, seconds
    engine::Vector2                       rainingTime;             // an event's length, seconds
    float                                 fillWaitTime    = 10.0f; // the refill's period
    float                                 fillWaterAmount = 5.0f;  // per period in rain; snow adds 0.3 of it
    float                                 limitDis        = 2.0f;  // the meteors' spread
    engine::Vector2                       meteorGenTime{1.0f, 3.0f}; // the gap between meteors
    int                                   meteorAmount     = 20;     // meteors per shower
    int                                   tempMeteorAmount = 0;      // meteors still to fall
    bool                                  fallMeteor       = false;  // a shower is under way (saved)

    // Writes the pools (amount, frozen) and the shower flag into the level's record.
    void SaveAll();
    // A loaded run: pool i as saved entry i, and the shower flag. A list that does not match the
    // map's pools leaves every pool as it stands.
    void LoadAll();
    // Begins (`fall`) or ends rain; the same for snow, whose end freezes the pools on freezing
    // levels and lets the warm objects melt them again.
    void StartRaining(bool fall);
    void StartSnowing(bool fall);
    // Begins a new cycle: a pause, then an event.
    void StartChangeWeather();

    engine::Routine CalculateWeather();
    engine::Routine SpawnMeteor();
    engine::Routine AllWaterFill();

    // What the headless summary shows: {raining, snowing, fallMeteor}; null outside a run.
    [[nodiscard]] static engine::Json Summary();

protected:
    void OnCreate() override;
    void OnStart() override;

private:
    // The heat lost per drain: the level's times the character's, by `factor`.
    void SetHeatLoss(float factor) const;
};

} // namespace vorrowdun
