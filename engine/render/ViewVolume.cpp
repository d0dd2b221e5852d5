#include "engine/render/ViewVolume.h"

#include <cmath>
#include <numbers>

namespace vorrowdun::engine {

bool ViewVolume::Contains(Vector3 point) const {
    const Vector3 local = rotation.Inverse() * (point - position);
    if (local.z < nearPlane || local.z > farPlane) return false;
    const float halfHeight = local.z * HalfHeightAtOne();
    return std::fabs(local.y) <= halfHeight && std::fabs(local.x) <= halfHeight * aspect;
}

float ViewVolume::HalfHeightAtOne() const {
    return std::tan(fieldOfView * 0.5f * std::numbers::pi_v<float> / 180.0f);
}

} // namespace vorrowdun::engine
