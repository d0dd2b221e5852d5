/*
 * Writes normalSize into the transform's local scale when the component is disabled.
 */
#include "game/core/player/ResetSize.h"

#include "engine/core/Transform.h"

namespace vorrowdun {

void ResetSize::OnDisable() {
    transform().SetLocalScale(normalSize);
}

} // namespace vorrowdun
