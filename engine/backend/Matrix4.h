// 4 x 4 matrices for drawing: column-major as OpenGL takes them, built from the engine's
// transforms and cameras (the left-handed y-up world, cameras looking along their +z).
#pragma once

#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"
#include "engine/render/ViewVolume.h"

#include <array>

namespace vorrowdun::engine {

struct Matrix4 {
    std::array<float, 16> m{}; // m[column * 4 + row]

    [[nodiscard]] static Matrix4 Identity();
    // Scales, then rotates, then moves: a transform's world placement.
    [[nodiscard]] static Matrix4 Placement(Vector3 position, Quaternion rotation, Vector3 scale);
    // World to clip space for a camera: depth -1 at the near plane, +1 at the far one.
    [[nodiscard]] static Matrix4 ViewProjection(const ViewVolume& view);
    // The logical screen's x 0..width, y 0..height (y up) onto clip space.
    [[nodiscard]] static Matrix4 ScreenProjection(float width, float height);

    [[nodiscard]] Matrix4 operator*(const Matrix4& o) const;
    // The point with w = 1, divided by the resulting w.
    [[nodiscard]] Vector3      TransformPoint(Vector3 p) const;
    [[nodiscard]] const float* Data() const { return m.data(); }
};

} // namespace vorrowdun::engine
