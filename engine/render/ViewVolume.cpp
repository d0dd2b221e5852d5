/*
 * Tests a point or sphere against the frustum by turning it into the camera's own axes, where z is
 * the distance ahead.
 */
#include "engine/render/ViewVolume.h"

#include <cmath>
#include <numbers>

namespace vorrowdun::engine {

bool ViewVolume::Contains(Vector3 point) const {
    const Vector3 local = rotation.Inverse() * (point - position);
    if (local.z < nearPlane || local.z > farPlane) return false;
    // At 60 degrees and z = 10 the half height is 10 * 0.577 = 5.77.
    const float halfHeight = local.z * HalfHeightAtOne();
    return std::fabs(local.y) <= halfHeight && std::fabs(local.x) <= halfHeight * aspect;
}

bool ViewVolume::MaySee(Vector3 center, float radius) const {
    const Vector3 local = rotation.Inverse() * (center - position);
    if (local.z < nearPlane - radius || local.z > farPlane + radius) return false;
    // Each side plane passes through the eye; its outward normal leans back against the view.
    const float tanV = HalfHeightAtOne();
    const float tanH = tanV * aspect;
    const float cosV = 1.0f / std::sqrt(1.0f + tanV * tanV), sinV = tanV * cosV;
    const float cosH = 1.0f / std::sqrt(1.0f + tanH * tanH), sinH = tanH * cosH;
    const float z = local.z * -1.0f;
    // Each left side is the signed distance outside a side plane, fabs covering the opposite one.
    // At 60 degrees a centre at y = 7, z = 10 is 7 * 0.866 - 10 * 0.5 = 1.06 outside: radius 1
    // fails, radius 2 passes.
    return std::fabs(local.y) * cosV + z * sinV <= radius && std::fabs(local.x) * cosH + z * sinH <= radius;
}

float ViewVolume::HalfHeightAtOne() const {
    return std::tan(fieldOfView * 0.5f * std::numbers::pi_v<float> / 180.0f);
}

} // namespace vorrowdun::engine
