// Scalar helpers in float32, and the rounding rules the game names. Each rounding helper says
// which rule it uses; none depends on the current floating-point rounding mode.
#pragma once

#include <algorithm>
#include <cmath>
#include <numbers>

namespace vorrowdun::engine {

inline constexpr float kPi      = std::numbers::pi_v<float>;
inline constexpr float kDeg2Rad = kPi / 180.0f;
inline constexpr float kRad2Deg = 180.0f / kPi;

[[nodiscard]] constexpr float Clamp(float v, float lo, float hi) {
    return v < lo ? lo : (v > hi ? hi : v);
}
[[nodiscard]] constexpr int Clamp(int v, int lo, int hi) {
    return v < lo ? lo : (v > hi ? hi : v);
}
[[nodiscard]] constexpr float Clamp01(float v) {
    return Clamp(v, 0.0f, 1.0f);
}
// a + (b - a) * t with t clamped to 0..1.
[[nodiscard]] constexpr float Lerp(float a, float b, float t) {
    return a + (b - a) * Clamp01(t);
}
[[nodiscard]] float MoveTowards(float current, float target, float maxDelta);
// The signed shortest difference from angle a to angle b in degrees, -180..180.
[[nodiscard]] float DeltaAngle(float a, float b);
// t wrapped into 0..length.
[[nodiscard]] float Repeat(float t, float length);

// Nearest integer, halves to the even neighbour (2.5 -> 2, 3.5 -> 4, -2.5 -> -2).
[[nodiscard]] float RoundHalfEven(float v);
[[nodiscard]] int   RoundHalfEvenToInt(float v);
// Nearest integer, halves away from zero (2.5 -> 3, -2.5 -> -3).
[[nodiscard]] int RoundHalfAwayToInt(float v);
// Toward zero, as a C++ cast does (2.9 -> 2, -2.9 -> -2).
[[nodiscard]] constexpr int TruncToInt(float v) {
    return static_cast<int>(v);
}
[[nodiscard]] inline int FloorToInt(float v) {
    return static_cast<int>(std::floor(v));
}

} // namespace vorrowdun::engine
