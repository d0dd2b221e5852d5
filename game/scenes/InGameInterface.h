// Scene data of the in-game screen's widgets, laid out for the 1920 x 1080 screen: the gauge
// bars, the notice box, the player's speech bubble, the pause button with its window, the
// stick the player walks with, the home button, the action and structure buttons, and the
// inventory's action bar, bag window, pickup icons and drag icon. Each
// builder puts its widgets under the given screen canvas.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace vorrowdun {

class Btn_Action;
class HomeSystem;
class Inventory;
class UIMngr;

// The five gauge bars (top left) on the object tagged "StatebarGauge", each with its refill button.
engine::GameObject& BuildStatebarGauge(engine::Transform& canvas);
// The notice manager with its box of five slots (upper middle).
engine::GameObject& BuildMessageMngr(engine::Transform& canvas);
// The speech bubble (above the screen's middle, where the player stands) and its component on
// `owner`, the object tagged "UIManager".
engine::GameObject& BuildSpeechBubble(engine::GameObject& owner, engine::Transform& canvas);
// The pause button (top right) with its window: the three switches and the resume button.
engine::GameObject& BuildPauseButton(engine::Transform& canvas);
// The stick (bottom left) on the object tagged "JoyStick": its base and its knob.
engine::GameObject& BuildJoyStick(engine::Transform& canvas);
// The home button (right, under the pause button), hidden until a home is set.
engine::GameObject& BuildHomeButton(engine::Transform& canvas, HomeSystem& home);
// The action button (bottom right) tagged "Button_Action", with the hold bar and the fishing bar
// above the player, both hidden.
Btn_Action& BuildActionButton(engine::Transform& canvas);
// The structure button and the door button (left of the action button), hidden until the view
// scan aims at a structure; `windows` shows and hides them.
engine::GameObject& BuildStructureButtons(engine::Transform& canvas, UIMngr& windows);
// The inventory's object tagged "Inventory" (the storage window's controller beside it) and its
// widgets: the action bar (bottom middle) with its hand highlight and arrows, the bag window
// (hidden until the windows manager opens it) with its highlight, tooltip, bin and split
// buttons, the five pickup icons over the player, and the drag icon, which is no touch target.
Inventory& BuildInventory(engine::Transform& canvas);

} // namespace vorrowdun
