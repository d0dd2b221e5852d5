// Scene data of what the player places: the templates "ItemOBJ/" + name of every structure, the
// sapling and the torch, and the structures manager's object with its parents and the
// electricity counter.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace vorrowdun {

// Registers the templates of the structures, the sapling ("ItemOBJ/Plant") and the torch
// ("ItemOBJ/Torch").
void RegisterStructureTemplates();

// The structures manager's object, tagged "BuildManager", with the purifier window's controller
// beside it, the parents of the structures, saplings and torches at the origin, and the
// electricity counter on `canvas`.
engine::GameObject& BuildBuildMngr(engine::Transform& canvas);

} // namespace vorrowdun
