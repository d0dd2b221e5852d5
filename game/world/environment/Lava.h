// A lava pool of the map (tagged "LAVA"): a bucket scoops it, and it fills again by itself.
// Stand-in until the world subsystem lands: its capacity, what it holds, scooping and refilling.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace vorrowdun {

class Lava : public engine::Component {
public:
    bool  empty     = false;
    float maxAmount = 20.0f; // capacity (scene data)
    float curAmount = 0.0f;  // full at the first frame
    bool  filling   = false; // the refill runs

    // A scoop of `amount`: false when the pool is empty or holds less; otherwise the amount is
    // taken, the refill starts unless it runs already, and true.
    bool DownLavaAmount(float amount);

protected:
    void OnStart() override { curAmount = maxAmount; }

private:
    // One unit every 0.5 s, 1 s after the scoop, until the pool is full.
    engine::Routine FillLava();
};

} // namespace vorrowdun
