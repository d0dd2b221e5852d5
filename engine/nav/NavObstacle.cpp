/*
 * Turns a box on an object into a ground footprint and tells the navigation world when it comes,
 * changes or goes; world_ is set only while switched on, so it doubles as that flag.
 */
#include "engine/nav/NavObstacle.h"

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavWorld.h"

#include <cmath>

namespace vorrowdun::engine {

NavObstacle::NavObstacle(Vector3 size, Vector3 center) : size_(size), center_(center) {}

// Still switched on here only when its scene went down or the engine closes: no hooks run then.
NavObstacle::~NavObstacle() {
    if (world_) world_->Remove(*this, false);
}

void NavObstacle::SetSize(Vector3 size) {
    size_ = size;
    if (world_) world_->Moved(*this);
}

void NavObstacle::SetCenter(Vector3 center) {
    center_ = center;
    if (world_) world_->Moved(*this);
}

NavFootprint NavObstacle::Footprint() const {
    const Transform& t      = transform();
    const Vector3    c      = t.TransformPoint(center_);
    const Vector3    right  = t.Rotation() * Vector3::Right();
    const Vector3    scale  = t.LossyScale();
    GroundPoint      axis   = Flat(right);
    const float      length = axis.Magnitude();
    // A right axis pointing almost straight up or down leaves no usable ground direction to
    // normalise, so the world's x axis stands in.
    axis                    = length > 1.0e-4f ? axis / length : GroundPoint{1.0f, 0.0f};
    // A mirroring scale is negative but a half size must not be: size 3 at scale -2 gives 3.
    return {Flat(c), {std::fabs(size_.x * scale.x) * 0.5f, std::fabs(size_.z * scale.z) * 0.5f}, axis};
}

void NavObstacle::OnEnable() {
    world_ = &GetService<NavWorld>();
    world_->Add(*this);
}

void NavObstacle::OnDisable() {
    if (world_) world_->Remove(*this, true);
    // With this null, later size changes and the destructor skip the world.
    world_ = nullptr;
}

} // namespace vorrowdun::engine
