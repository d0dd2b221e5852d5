// The weather of a run: rain, snow and meteor showers, and the water pools they fill and freeze.
// Stand-in until the world subsystem lands: no weather comes; it saves and restores the pools
// and the meteor-shower flag.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/world/environment/WaterAndIce.h"

#include <vector>

namespace vorrowdun {

class VDSystem;

class WeatherMngr : public engine::Component {
public:
    engine::Ref<VDSystem>                 VD;
    std::vector<engine::Ref<WaterAndIce>> waterScripts;       // the pools tagged "WATER", in find order
    bool                                  fallMeteor = false; // a meteor shower is under way

    // Writes the pools (amount, frozen) and the shower flag into the level's record.
    void SaveAll();
    // A loaded run: pool i as saved entry i, and the shower flag.
    void LoadAll();

protected:
    void OnCreate() override;
    void OnStart() override;
};

} // namespace vorrowdun
