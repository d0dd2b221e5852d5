#include "game/scenes/GameScenes.h"

#include "game/scenes/FeedbackScene.h"
#include "game/scenes/PhysicsLayers.h"
#include "game/scenes/ScriptOrder.h"

namespace vorrowdun {

void RegisterGameScenes() {
    // Scene builders and templates are added here as the subsystems land.
    RegisterEffectTemplates();
    ScriptOrder::Apply();
    PhysicsLayers::Apply();
}

} // namespace vorrowdun
