#include "game/world/structures/InRange.h"

#include "game/world/creatures/CreatureBase.h"

namespace vorrowdun {

bool Standing(const engine::Ref<CreatureBase>& creature) {
    return creature && creature->isLive && creature->gameObject().ActiveInHierarchy();
}

} // namespace vorrowdun
