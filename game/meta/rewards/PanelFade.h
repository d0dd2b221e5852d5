// The reward panels' fades: in real time, so that they run while the game is paused.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Canvas.h"

#include <vector>

namespace vorrowdun {

// The object's canvas group, added when it has none.
engine::CanvasGroup& GroupOf(engine::GameObject& object);

// After `after` real seconds, raises the groups' alpha by `step` every 0.01 real seconds until
// the first one is opaque.
engine::Routine RealTimeFadeIn(std::vector<engine::Ref<engine::CanvasGroup>> groups, float after, float step);

} // namespace vorrowdun
