/*
 * Registers a body with the physics world for its lifetime and holds the velocity that pushes
 * change. A kinematic body keeps zero velocity, as the setters ignore it. Changes of state are
 * stored before the world is told.
 */
#include "engine/physics/PhysicsBody.h"

#include "engine/core/Engine.h"
#include "engine/physics/FixedStepClock.h"
#include "engine/physics/PhysicsWorld.h"

#include <stdexcept>

namespace vorrowdun::engine {

PhysicsBody::PhysicsBody() : world_(&GetService<PhysicsWorld>()) {
    world_->Register(*this);
}

PhysicsBody::~PhysicsBody() {
    world_->Unregister(*this);
}

void PhysicsBody::SetMass(float mass) {
    // The negation also refuses NaN; impulses divide by this mass.
    if (!(mass > 0.0f)) throw std::invalid_argument("a body's mass must be above 0");
    mass_ = mass;
}

void PhysicsBody::SetVelocity(Vector3 v) {
    if (!kinematic_) velocity_ = v;
}

void PhysicsBody::SetKinematic(bool kinematic) {
    if (kinematic_ == kinematic) return;
    kinematic_ = kinematic;
    if (kinematic) velocity_ = Vector3::Zero();
    world_->BodyChanged(gameObject());
}

void PhysicsBody::AddForce(Vector3 force, ForceKind kind) {
    if (kinematic_) return;
    switch (kind) {
    case ForceKind::Acceleration:
        // One call adds one fixed step's worth: a force of 10 adds 0.2, so a lasting push must be
        // repeated every step.
        velocity_ += force * static_cast<float>(FixedStepClock::kStep);
        break;
    case ForceKind::Impulse:
        velocity_ += force / mass_;
        break;
    case ForceKind::VelocityChange:
        velocity_ += force;
        break;
    }
}

void PhysicsBody::OnEnable() {
    live_ = true;
    world_->BodyChanged(gameObject());
}

void PhysicsBody::OnDisable() {
    live_     = false;
    velocity_ = Vector3::Zero();
    world_->BodyChanged(gameObject());
}

} // namespace vorrowdun::engine
