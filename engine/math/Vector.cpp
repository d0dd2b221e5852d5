/*
 * Normalises, blends and moves vectors and measures the angle between them, testing for zero or
 * tiny lengths before dividing by them.
 */
#include "engine/math/Vector.h"

#include "engine/math/Scalar.h"

namespace vorrowdun::engine {

namespace {
constexpr float kMinLength = 1e-5f;
}

Vector2 Vector2::Normalized() const {
    const float m = Magnitude();
    return m > kMinLength ? *this / m : Vector2::Zero();
}

Vector3 Vector3::Normalized() const {
    const float m = Magnitude();
    return m > kMinLength ? *this / m : Vector3::Zero();
}

Vector3 Lerp(Vector3 a, Vector3 b, float t) {
    t = Clamp01(t);
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
}

Vector2 Lerp(Vector2 a, Vector2 b, float t) {
    t = Clamp01(t);
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}

Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDelta) {
    const Vector3 d   = target - current;
    const float   len = d.Magnitude();
    // The zero test matters when maxDelta is negative: at the target, d / len would be 0 / 0.
    if (len <= maxDelta || len == 0.0f) return target;
    return current + d / len * maxDelta;
}

float Angle(Vector3 from, Vector3 to) {
    const float denom = std::sqrt(from.SqrMagnitude() * to.SqrMagnitude());
    if (denom < 1e-15f) return 0.0f;
    // Rounding can carry the cosine of parallel vectors just past 1, where acos gives NaN, hence
    // the clamp.
    return std::acos(Clamp(Dot(from, to) / denom, -1.0f, 1.0f)) * kRad2Deg;
}

} // namespace vorrowdun::engine
