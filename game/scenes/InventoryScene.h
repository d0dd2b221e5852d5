// Scene data of what lies on the ground: the templates of a ground item and a coin pile, and the
// drop manager with its pools' parents. The inventory's widgets are with the rest of the screen
// (InGameInterface), its windows with the windows manager's (WindowsScene).
#pragma once

#include "engine/core/GameObject.h"

namespace vorrowdun {

// Registers "Ground/DroppedItem" and "Ground/DroppedCoin".
void RegisterGroundTemplates();

// The drop manager with the parents of its two pools.
engine::GameObject& BuildDropItemMngr();

} // namespace vorrowdun
