// Vectors of the game's world (left-handed, y up: +x right, +y up, +z forward) and of the
// 1920 x 1080 interface. All arithmetic is float32.
#pragma once

#include <cmath>

namespace vorrowdun::engine {

// A plain pair of floats, passed by value; the member initialisers make a default one equal
// Zero().
struct Vector2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

    static constexpr Vector2 Zero() { return {0.0f, 0.0f}; }
    static constexpr Vector2 One() { return {1.0f, 1.0f}; }

    constexpr Vector2  operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2  operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2  operator-() const { return {-x, -y}; }
    constexpr Vector2  operator*(float s) const { return {x * s, y * s}; }
    // A zero divisor is not tested here; Normalized looks at the length before it divides.
    constexpr Vector2  operator/(float s) const { return {x / s, y / s}; }
    // The compound forms go through the binary operators, so each sum is defined once, and the
    // by-value operand keeps v += v correct.
    constexpr Vector2& operator+=(Vector2 o) { return *this = *this + o; }
    constexpr Vector2& operator-=(Vector2 o) { return *this = *this - o; }
    constexpr Vector2& operator*=(float s) { return *this = *this * s; }
    // Compares exactly, with no tolerance: 0 equals -0, and a vector holding NaN is unequal even
    // to itself.
    constexpr bool     operator==(const Vector2&) const = default;

    // Comparing squared lengths gives the same order as comparing lengths and spares the square
    // root: (3, 4) gives 25 here and 5 from Magnitude.
    [[nodiscard]] float   SqrMagnitude() const { return x * x + y * y; }
    [[nodiscard]] float   Magnitude() const { return std::sqrt(SqrMagnitude()); }
    // Gives (0.6, 0.8) for (3, 4), and the zero vector when the length is 1e-5 or less, so a
    // caller must be ready for a result without unit length.
    [[nodiscard]] Vector2 Normalized() const;
};

// Lets the factor stand on the left; it hands over to the member operator, so both orders give the
// same result.
constexpr Vector2 operator*(float s, Vector2 v) {
    return v * s;
}

struct Vector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}

    static constexpr Vector3 Zero() { return {0.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 One() { return {1.0f, 1.0f, 1.0f}; }
    static constexpr Vector3 Up() { return {0.0f, 1.0f, 0.0f}; }
    static constexpr Vector3 Down() { return {0.0f, -1.0f, 0.0f}; }
    static constexpr Vector3 Right() { return {1.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 Left() { return {-1.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 Forward() { return {0.0f, 0.0f, 1.0f}; }
    static constexpr Vector3 Back() { return {0.0f, 0.0f, -1.0f}; }

    constexpr Vector3  operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3  operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3  operator-() const { return {-x, -y, -z}; }
    constexpr Vector3  operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vector3  operator/(float s) const { return {x / s, y / s, z / s}; }
    constexpr Vector3& operator+=(Vector3 o) { return *this = *this + o; }
    constexpr Vector3& operator-=(Vector3 o) { return *this = *this - o; }
    constexpr Vector3& operator*=(float s) { return *this = *this * s; }
    constexpr Vector3& operator/=(float s) { return *this = *this / s; }
    // Exact as for Vector2; NavAgent::Place uses it to skip setting a position that would not
    // change.
    constexpr bool     operator==(const Vector3&) const = default;

    [[nodiscard]] float SqrMagnitude() const { return x * x + y * y + z * z; }
    [[nodiscard]] float Magnitude() const { return std::sqrt(SqrMagnitude()); }
    // The unit vector along this one; the zero vector for one too short to have a direction.
    [[nodiscard]] Vector3 Normalized() const;
};

constexpr Vector3 operator*(float s, Vector3 v) {
    return v * s;
}

// Positive when the angle between a and b is under 90 degrees, 0 when they are square to each
// other, negative beyond; for unit vectors it is the cosine of that angle.
[[nodiscard]] constexpr float Dot(Vector3 a, Vector3 b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
// Order matters, as swapping a and b flips the sign: Cross(Right(), Up()) is Forward(),
// Cross(Up(), Right()) is Back().
[[nodiscard]] constexpr Vector3 Cross(Vector3 a, Vector3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
[[nodiscard]] constexpr Vector3 Scale(Vector3 a, Vector3 b) {
    return {a.x * b.x, a.y * b.y, a.z * b.z};
}
[[nodiscard]] inline float Distance(Vector3 a, Vector3 b) {
    return (a - b).Magnitude();
}
[[nodiscard]] inline float Distance(Vector2 a, Vector2 b) {
    return (a - b).Magnitude();
}
// Linear blend with t clamped to 0..1.
[[nodiscard]] Vector3 Lerp(Vector3 a, Vector3 b, float t);
[[nodiscard]] Vector2 Lerp(Vector2 a, Vector2 b, float t);
// Moves from `current` toward `target` by at most `maxDelta`, never past it.
[[nodiscard]] Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDelta);
// The angle between two directions in degrees, 0..180; 0 when either is too short.
[[nodiscard]] float Angle(Vector3 from, Vector3 to);

} // namespace vorrowdun::engine
