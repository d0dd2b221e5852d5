// Scene data of the in-game screen's feedback widgets, laid out for the 1920 x 1080 screen: the
// gauge bars, the notice box, the player's speech bubble and the pause button with its window.
// Each builder puts its widgets under the given screen canvas.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace vorrowdun {

// The five gauge bars (top left) on the object tagged "StatebarGauge", each with its refill button.
engine::GameObject& BuildStatebarGauge(engine::Transform& canvas);
// The notice manager with its box of five slots (upper middle).
engine::GameObject& BuildMessageMngr(engine::Transform& canvas);
// The speech bubble (above the screen's middle, where the player stands) and its component on
// `owner`, the object tagged "UIManager".
engine::GameObject& BuildSpeechBubble(engine::GameObject& owner, engine::Transform& canvas);
// The pause button (top right) with its window; `backdrop` is the windows' black screen.
engine::GameObject& BuildPauseButton(engine::Transform& canvas);

} // namespace vorrowdun
