/*
 * Holds a collider's sizes and flags and works out its world shape from the transform on request.
 * The public constructors fill in the sizes before they register with the physics world, and the
 * destructor unregisters. A setter stores its value first and then has the world refresh the
 * collider, but only while it is live.
 */
#include "engine/physics/Collider.h"

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace vorrowdun::engine {

// Leaves registering to the constructors that delegate here, as the sizes are not set yet.
Collider::Collider(ShapeKind kind) : world_(&GetService<PhysicsWorld>()), kind_(kind) {}

Collider::Collider(BoxShape box) : Collider(ShapeKind::Box) {
    size_   = box.size;
    center_ = box.center;
    world_->Register(*this);
}

Collider::Collider(SphereShape sphere) : Collider(ShapeKind::Sphere) {
    radius_ = sphere.radius;
    center_ = sphere.center;
    world_->Register(*this);
}

Collider::Collider(CapsuleShape capsule) : Collider(ShapeKind::Capsule) {
    radius_ = capsule.radius;
    height_ = capsule.height;
    axis_   = capsule.axis;
    center_ = capsule.center;
    world_->Register(*this);
}

Collider::~Collider() {
    world_->Unregister(*this);
}

// The setters call this before they store anything, so a refused call leaves the collider
// unchanged.
void Collider::RequireKind(bool ok, const char* what) const {
    if (!ok) throw std::logic_error(std::string("collider on '") + gameObject().Name() + "' has no " + what);
}

void Collider::SetCenter(Vector3 center) {
    center_ = center;
    ShapeChanged();
}

Vector3 Collider::Size() const {
    RequireKind(kind_ == ShapeKind::Box, "box size");
    return size_;
}

void Collider::SetSize(Vector3 size) {
    RequireKind(kind_ == ShapeKind::Box, "box size");
    size_ = size;
    ShapeChanged();
}

float Collider::Radius() const {
    RequireKind(kind_ != ShapeKind::Box, "radius");
    return radius_;
}

void Collider::SetRadius(float radius) {
    RequireKind(kind_ != ShapeKind::Box, "radius");
    radius_ = radius;
    ShapeChanged();
}

float Collider::Height() const {
    RequireKind(kind_ == ShapeKind::Capsule, "capsule height");
    return height_;
}

void Collider::SetHeight(float height) {
    RequireKind(kind_ == ShapeKind::Capsule, "capsule height");
    height_ = height;
    ShapeChanged();
}

CapsuleAxis Collider::Axis() const {
    RequireKind(kind_ == ShapeKind::Capsule, "capsule axis");
    return axis_;
}

void Collider::SetTrigger(bool trigger) {
    trigger_ = trigger;
    ShapeChanged();
}

void Collider::SetMetByQueries(bool met) {
    metByQueries_ = met;
    ShapeChanged();
}

void Collider::SetSwept(bool swept) {
    swept_ = swept;
    ShapeChanged();
}

void Collider::ShapeChanged() {
    if (live_) world_->Refresh(*this);
}

Shape Collider::WorldShape() const {
    Transform&       t     = transform();
    const Vector3    s     = t.LossyScale();
    // Mirroring scales count by their size, so that extents do not turn negative.
    const Vector3    scale = {std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)};
    const Quaternion rot   = t.Rotation();
    const Vector3    at    = t.TransformPoint(center_);
    switch (kind_) {
    case ShapeKind::Box:
        return Shape::Box(at, Scale(size_, scale) * 0.5f, rot);
    case ShapeKind::Sphere:
        // A sphere stays round by taking the largest scale: radius 0.5 under scale (1, 2, 3)
        // becomes 1.5.
        return Shape::Sphere(at, radius_ * std::max({scale.x, scale.y, scale.z}));
    case ShapeKind::Capsule: {
        Vector3 dir;
        float   along  = 0.0f;
        float   across = 0.0f;
        switch (axis_) {
        case CapsuleAxis::X:
            dir    = Vector3::Right();
            along  = scale.x;
            across = std::max(scale.y, scale.z);
            break;
        case CapsuleAxis::Y:
            dir    = Vector3::Up();
            along  = scale.y;
            across = std::max(scale.x, scale.z);
            break;
        case CapsuleAxis::Z:
            dir    = Vector3::Forward();
            along  = scale.z;
            across = std::max(scale.x, scale.y);
            break;
        }
        // `half` reaches from the middle to the centre of a cap. Radius 0.5 and height 2 along Y
        // under scale (1, 2, 1) give r = 0.5 and half = 2 - 0.5 = 1.5, so 4 from end to end. Under
        // scale (3, 1, 1) r is 1.5 and half would be -0.5; held at 0, it leaves a sphere of radius
        // 1.5.
        const float   r    = std::fabs(radius_) * across;
        const float   half = std::max(0.0f, std::fabs(height_) * along * 0.5f - r);
        const Vector3 d    = (rot * dir).Normalized() * half;
        return Shape::Capsule(at - d, at + d, r);
    }
    }
    // Reached only by a kind outside the enum's values, which becomes a sphere of no size at the
    // centre.
    return Shape::Sphere(at, 0.0f);
}

void Collider::OnEnable() {
    world_->SetLive(*this, true);
}

void Collider::OnDisable() {
    world_->SetLive(*this, false);
}

} // namespace vorrowdun::engine
