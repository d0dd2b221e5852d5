// The part of the world a perspective camera sees: a frustum along the camera's forward (+z)
// axis between the near and far planes. Animation culling asks it whether an object is on
// screen; drawing asks whether anything of an object's bounding sphere may show.
#pragma once

#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"

namespace vorrowdun::engine {

struct ViewVolume {
    Vector3    position;
    Quaternion rotation;
    float      fieldOfView = 60.0f;             // vertical, degrees
    float      aspect      = 1920.0f / 1080.0f; // width / height
    float      nearPlane   = 0.3f;
    float      farPlane    = 1000.0f;

    // Whether the world point lies inside (the boundary counts as inside).
    [[nodiscard]] bool Contains(Vector3 point) const;
    // Whether a sphere may reach into the frustum: false only when it lies wholly outside one of
    // the six planes (a sphere near a corner may be kept although it misses).
    [[nodiscard]] bool MaySee(Vector3 center, float radius) const;
    // Half the view's height at distance 1 in front of the camera.
    [[nodiscard]] float HalfHeightAtOne() const;
};

} // namespace vorrowdun::engine
