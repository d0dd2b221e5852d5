#include "engine/render/ViewVolume.h"

#include <cmath>
#include <numbers>

namespace vorrowdun::engine {

bool ViewVolume::Contains(Vector3 point) const {
    const Vector3 local = rotation.Inverse() * (point - position);
    if (local.z < nearPlane || local.z > farPlane) return false;
    const float halfHeight = local.z * std::tan(fieldOfView * 0.5f * std::numbers::pi_v<float> / 180.0f);
    return std::fabs(local.y) <= halfHeight && std::fabs(local.x) <= halfHeight * aspect;
}

} // namespace vorrowdun::engine
