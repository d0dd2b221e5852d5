/*
 * Takes a light hole from the tagged manager when enabled and gives it back by poolIndex when
 * disabled; OnCreate has to find the manager first.
 */
#include "game/world/environment/FogMaskAsset.h"

#include "game/data/FindTagged.h"
#include "game/world/environment/FogMaskMngr.h"

namespace vorrowdun {

void FogMaskAsset::OnCreate() {
    fogMaskMngr = TaggedComponent<FogMaskMngr>("FogMaskManager");
}

void FogMaskAsset::OnEnable() {
    if (fogMaskMngr) poolIndex = fogMaskMngr->OnFogMask(transform(), lightSize);
}

void FogMaskAsset::OnDisable() {
    if (poolIndex != -1 && fogMaskMngr) fogMaskMngr->OffFogMask(poolIndex);
}

} // namespace vorrowdun
