/*
 * Sizes and locates a tower's range sphere and tells whether a listed creature still counts.
 */
#include "game/world/structures/InRange.h"

#include "game/world/creatures/CreatureBase.h"

namespace vorrowdun {

void SizeRange(engine::Transform& tower, float radius) {
    // A tower without the sphere, or a sphere without a collider, is left as it is.
    if (engine::Transform* sphere = tower.Find(kRangePath))
        if (engine::Collider* trigger = sphere->gameObject().GetComponent<engine::Collider>())
            trigger->SetRadius(radius);
}

engine::Vector3 RangeCentre(engine::Transform& tower) {
    const engine::Transform* sphere = tower.Find(kRangePath);
    return sphere ? sphere->Position() : tower.Position();
}

bool Standing(const engine::Ref<CreatureBase>& creature) {
    // The reference is tested first, since an empty one can't be followed.
    return creature && creature->isLive && creature->gameObject().ActiveInHierarchy();
}

} // namespace vorrowdun
