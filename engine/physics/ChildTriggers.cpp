/*
 * Asks the physics world to let its object hear its descendants' triggers while enabled; `on_`
 * tells the destructor whether that request still has to be withdrawn.
 */
#include "engine/physics/ChildTriggers.h"

#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld.h"

namespace vorrowdun::engine {

ChildTriggers::ChildTriggers() : world_(&GetService<PhysicsWorld>()) {}

ChildTriggers::~ChildTriggers() {
    // A scene unloading runs no disable hook.
    if (on_) world_->ForgetHearer(gameObject());
}

void ChildTriggers::OnEnable() {
    on_ = true;
    world_->SetHearsChildren(gameObject(), true);
}

void ChildTriggers::OnDisable() {
    on_ = false;
    world_->SetHearsChildren(gameObject(), false);
}

} // namespace vorrowdun::engine
