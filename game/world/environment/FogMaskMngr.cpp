#include "game/world/environment/FogMaskMngr.h"

namespace vorrowdun {

void FogMaskMngr::MakeFog() {
    alphaCount = nightValue;
}

void FogMaskMngr::RemoveFog() {
    alphaCount = 0.0f;
}

void FogMaskMngr::ForceChangeToNight() {
    alphaCount = nightValue;
}

} // namespace vorrowdun
