// The player controller on the root of the player object: gauges, speeds, states and actions.
// Stand-in until the player lands: only the five gauges the gauge bars draw and refill.
#pragma once

#include "engine/core/Component.h"

namespace vorrowdun {

class PlayerCtrl : public engine::Component {
public:
    float hp = 0.0f, hp_Max = 0.0f;
    float heat = 0.0f, heat_Max = 0.0f;
    float hunger = 0.0f, hunger_Max = 0.0f;
    float water = 0.0f, water_Max = 0.0f;
    float poo = 0.0f, poo_Max = 0.0f;
};

} // namespace vorrowdun
