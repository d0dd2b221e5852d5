// Added to an object, it lets the object's components hear the trigger events of the colliders
// on its descendants too, as they hear their own: a tower whose range sphere sits on a child, a
// campfire whose fire does. Each component hears one call per event, `other` always being the
// other collider. Colliders that one object hears on both sides (its own and a child's, or two
// of its children's) make no contact with each other.
#pragma once

#include "engine/core/Component.h"

namespace vorrowdun::engine {

class PhysicsWorld;

class ChildTriggers final : public Component {
public:
    ChildTriggers();
    ~ChildTriggers() override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    PhysicsWorld* world_;
    bool          on_ = false; // counted by the world
};

} // namespace vorrowdun::engine
