/*
 * Turns the live, solid colliders of tagged objects into world boxes, and notices changes by
 * comparing the summed change counts with the sum taken at the last collection.
 */
#include "engine/nav/PhysicsGround.h"

#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"

#include <utility>

namespace vorrowdun::engine {

PhysicsGround::PhysicsGround(std::vector<std::string> tags) : tags_(std::move(tags)) {}

// One sum is enough as long as the counts only grow; a falling count could hide a rising one.
std::uint64_t PhysicsGround::Changes() const {
    std::uint64_t total = 0;
    for (const std::string& tag : tags_) total += CurrentPhysics().TagChanges(tag);
    return total;
}

void PhysicsGround::Collect(std::vector<NavGroundBox>& out) {
    collected_ = Changes();
    for (const std::string& tag : tags_)
        for (GameObject* o : FindAllWithTag(tag))
            for (const Collider* c : o->GetComponents<Collider>()) {
                if (!c->Live() || c->Trigger()) continue;
                const Bounds b = c->WorldShape().WorldBounds();
                out.push_back({b.min, b.max});
            }
}

bool PhysicsGround::Changed() {
    return Changes() != collected_;
}

} // namespace vorrowdun::engine
