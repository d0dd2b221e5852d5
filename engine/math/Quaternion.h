// Rotations as unit quaternions, in the left-handed y-up frame: a positive turn about +y takes
// +z (forward) toward +x (right). Euler angles are degrees, applied z first, then x, then y.
#pragma once

#include "engine/math/Vector.h"

namespace vorrowdun::engine {

struct Quaternion {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    constexpr Quaternion() = default;
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    static constexpr Quaternion Identity() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
    // A turn of `degrees` about `axis` (any length but zero).
    [[nodiscard]] static Quaternion AngleAxis(float degrees, Vector3 axis);
    [[nodiscard]] static Quaternion FromEuler(float xDeg, float yDeg, float zDeg);
    [[nodiscard]] static Quaternion FromEuler(Vector3 degrees) {
        return FromEuler(degrees.x, degrees.y, degrees.z);
    }
    // The rotation that turns +z to `forward` and keeps +y as near `up` as it can; identity for a
    // zero `forward`.
    [[nodiscard]] static Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3::Up());
    // Linear blend along the shorter arc, normalised (turns faster near the middle than a
    // spherical one), t clamped to 0..1.
    [[nodiscard]] static Quaternion Lerp(Quaternion a, Quaternion b, float t);
    // Spherical blend along the shorter arc, t clamped to 0..1.
    [[nodiscard]] static Quaternion Slerp(Quaternion a, Quaternion b, float t);
    // Turns from `from` toward `to` by at most `maxDegrees`.
    [[nodiscard]] static Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegrees);

    // Euler angles in degrees, each in 0..360, such that FromEuler gives this rotation back.
    [[nodiscard]] Vector3    EulerAngles() const;
    [[nodiscard]] Quaternion Inverse() const { return {-x, -y, -z, w}; }
    [[nodiscard]] Quaternion Normalized() const;

    [[nodiscard]] Quaternion operator*(Quaternion o) const;
    // Rotates a vector.
    [[nodiscard]] Vector3 operator*(Vector3 v) const;
    constexpr bool        operator==(const Quaternion&) const = default;
};

[[nodiscard]] constexpr float Dot(Quaternion a, Quaternion b) {
    return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
}
// The angle in degrees between two rotations, 0..180.
[[nodiscard]] float Angle(Quaternion a, Quaternion b);

} // namespace vorrowdun::engine
