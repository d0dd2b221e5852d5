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

// Registers the template of every natural model, the light hole "FogMask" and the levels'
// ambience effects "EffectNature/…".
void RegisterWorldTemplates();
// What a strike effect of the world does, added to the effect's template: the falling meteor
// of effect 40. Other effects are left as they are.
void AddStrikeBehaviour(int effectID, engine::GameObject& effect);
// The weather's pieces on the run's manager object: the parent of the level's ambience, and the
// rain and the snow around the player.
void BuildWeather(engine::GameObject& game);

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
