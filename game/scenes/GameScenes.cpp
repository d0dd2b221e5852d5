/*
 * Runs the registration functions of the separate scene areas one after another in a single call:
 * scenes first, then templates, then the two settings that span scenes. It keeps no state and
 * builds no object of its own.
 */
#include "game/scenes/GameScenes.h"

#include "game/scenes/CreatureScenes.h"
#include "game/scenes/FeedbackScene.h"
#include "game/scenes/InventoryScene.h"
#include "game/scenes/MetaScenes.h"
#include "game/scenes/PhysicsLayers.h"
#include "game/scenes/RunScenes.h"
#include "game/scenes/ScriptOrder.h"
#include "game/scenes/StructureScenes.h"
#include "game/scenes/WorldScenes.h"

namespace vorrowdun {

void RegisterGameScenes() {
    RegisterMetaScenes();
    RegisterRunScenes();
    RegisterActorTemplates();
    RegisterEffectTemplates();
    RegisterGroundTemplates();
    RegisterWorldTemplates();
    RegisterStructureTemplates();
    RegisterCreatureTemplates();
    ScriptOrder::Apply();
    PhysicsLayers::Apply();
}

} // namespace vorrowdun
