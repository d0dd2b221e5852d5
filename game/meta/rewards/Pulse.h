// The slow grow-and-shrink that draws the eye to a reward button: each frame the object's x and
// y scale move by `step` (z stays), turning back once the x scale leaves low..high.
#pragma once

#include "engine/core/Transform.h"

namespace vorrowdun {

// `growing` holds the direction between frames.
inline void Pulse(engine::Transform& t, float low, float high, float step, bool& growing) {
    engine::Vector3 s = t.LocalScale();
    if (s.x > high) growing = false;
    if (s.x < low) growing = true;
    const float d = growing ? step : -step;
    t.SetLocalScale({s.x + d, s.y + d, s.z});
}

} // namespace vorrowdun
