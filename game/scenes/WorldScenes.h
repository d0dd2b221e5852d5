// Scene data of the natural world: the natural objects' templates "NaturalOBJ/" + name, the
// natural manager's parents, probes and materials, the pools of the level maps, and the night
// overlay with its light holes (the resource "FogMask").
#pragma once

#include "engine/core/GameObject.h"
#include "engine/math/Vector.h"
#include "game/scenes/RunScenes.h"

#include <string_view>
#include <vector>

namespace vorrowdun {

// The layer only the night overlay's camera draws.
inline constexpr std::string_view kNightOverlayLayer = "NightOverlay";

// Registers the template of every natural model and the light hole "FogMask".
void RegisterWorldTemplates();

// The natural manager's object with the natural table beside it, its parents, its two probes and
// its materials.
engine::GameObject& BuildNaturalMngr();
// The night overlay: its manager tagged "FogMaskManager", its camera at the main camera's place
// (`cameraPlace`, looking at the origin) following the player like it, the dark plane and the
// player's light hole.
void BuildNightOverlay(engine::Vector3 cameraPlace);
// A map's water and lava pools.
void BuildPools(const std::vector<MapSceneData::Pool>& pools);

} // namespace vorrowdun
