// Scene data of the creatures: the template of every creature "CreatureOBJ/" + name, with its
// body, agent, behaviour, model, clips and sounds, and the population manager's object.
#pragma once

#include "engine/core/GameObject.h"

namespace vorrowdun {

// Registers "CreatureOBJ/" + name for every row of the creature table.
void RegisterCreatureTemplates();
// The population manager's object, tagged "NPCMngr", with the creature table beside it, the
// parents of its four pools and the hit-flash materials.
engine::GameObject& BuildNPCMngr();

} // namespace vorrowdun
