// A body that physics moves: it falls under gravity, takes pushes, and comes to rest on solid
// colliders, carrying its object (and the solid colliders on it) along. A kinematic body is
// moved only by game code; it still stops other bodies. Bodies do not turn.
#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vector.h"

#include <cstdint>

namespace vorrowdun::engine {

class PhysicsWorld;

// How a push changes a body's velocity, with the fixed step of 0.02 s.
enum class ForceKind : std::uint8_t {
    Acceleration   = 0, // dv = force x step, whatever the mass
    Impulse        = 1, // dv = force / mass
    VelocityChange = 2, // dv = force
};

class PhysicsBody : public Component {
public:
    PhysicsBody();
    ~PhysicsBody() override;

    [[nodiscard]] float Mass() const { return mass_; }
    // std::invalid_argument unless mass > 0.
    void                  SetMass(float mass);
    [[nodiscard]] Vector3 Velocity() const { return velocity_; }
    void                  SetVelocity(Vector3 v);
    [[nodiscard]] bool    UsesGravity() const { return usesGravity_; }
    void                  SetUsesGravity(bool on) { usesGravity_ = on; }
    // Kinematic: physics leaves it where game code puts it, and it keeps no velocity.
    [[nodiscard]] bool Kinematic() const { return kinematic_; }
    void               SetKinematic(bool kinematic);
    // Changes the velocity at once; a kinematic body ignores it.
    void AddForce(Vector3 force, ForceKind kind = ForceKind::Acceleration);

    // Friction with what it rests on and bounce, both 0..1.
    static constexpr float kFriction = 0.6f;
    static constexpr float kBounce   = 0.0f;

protected:
    // Hiding the object stops the body.
    void OnEnable() final;
    void OnDisable() final;

private:
    friend class PhysicsWorld;

    PhysicsWorld* world_;
    Vector3       velocity_;
    float         mass_        = 1.0f;
    bool          usesGravity_ = true;
    bool          kinematic_   = false;
    bool          live_        = false;
};

} // namespace vorrowdun::engine
