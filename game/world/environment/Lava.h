// A lava pool of the map (tagged "LAVA"): a bucket scoops it and it fills again by itself, its
// surface sinking as it empties. Lava pools are not saved: a loaded run starts with them full.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/render/Renderer.h"

namespace vorrowdun {

class Lava : public engine::Component {
public:
    bool                           empty     = false;
    float                          maxAmount = 20.0f; // capacity (scene data)
    float                          curAmount = 0.0f;  // full at the first frame
    bool                           filling   = false; // the refill runs
    float                          littleY   = -0.8f;
    engine::Ref<engine::Transform> LavaTr; // the child "Height"
    engine::Ref<engine::Renderer>  lavaMesh, littleLavaMesh;
    float                          tempPos = 0.0f;
    engine::WaitSeconds            delay05Sec{0.5f};

    // A scoop of `amount`: false when the pool is empty or holds less; otherwise the amount is
    // taken, the refill starts unless it runs already, and true.
    bool DownLavaAmount(float amount);
    // The surface's height and which mesh shows, by the amount.
    void LavaPosition();

protected:
    void OnStart() override;

private:
    // 1 s after the scoop, one unit every 0.5 s until the pool is full.
    engine::Routine FillLava();
};

} // namespace vorrowdun
