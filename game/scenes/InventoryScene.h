// Scene data of what lies on the ground and of the equipment window: the templates of a ground
// item and a coin pile, the drop manager with its pools' parents, and the equipment window's two
// slots. The inventory's widgets are with the rest of the screen (InGameInterface).
#pragma once

#include "engine/core/GameObject.h"

namespace vorrowdun {

// Registers "Ground/DroppedItem" and "Ground/DroppedCoin".
void RegisterGroundTemplates();

// The drop manager with the parents of its two pools.
engine::GameObject& BuildDropItemMngr();
// The equipment window's object tagged "CharacterWindow" with its chest and shoes slots.
engine::GameObject& BuildCharacterWindow();

} // namespace vorrowdun
