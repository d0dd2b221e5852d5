#include "game/world/naturals/PlantScript.h"

#include "engine/core/GameObject.h"
#include "game/world/naturals/NaturalMngr.h"

namespace vorrowdun {

void PlantScript::CallChangeToTree(int id, int fromStep) {
    outputTreeID = id;
    step         = fromStep;
}

void PlantScript::JustChangeToTree() {
    if (NaturalMngr::instance) NaturalMngr::instance->OnTreeObject(outputTreeID, transform().Position());
    gameObject().SetActive(false);
}

} // namespace vorrowdun
