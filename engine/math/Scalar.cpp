/*
 * Rounds, wraps and steps single floats; DeltaAngle rests on Repeat, and the two nearest-integer
 * rules part only on exact halves.
 */
#include "engine/math/Scalar.h"

#include <cmath>

namespace vorrowdun::engine {

float MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

float DeltaAngle(float a, float b) {
    float d = Repeat(b - a, 360.0f);
    // From 10 to 350 the difference 340 becomes -20; exactly 180 stays positive.
    if (d > 180.0f) d -= 360.0f;
    return d;
}

float Repeat(float t, float length) {
    if (length <= 0.0f) return 0.0f;
    // Rounding in the division can leave the result slightly outside the range, so it is clamped.
    return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}

float RoundHalfEven(float v) {
    const float f    = std::floor(v);
    const float diff = v - f;
    if (diff < 0.5f) return f;
    if (diff > 0.5f) return f + 1.0f;
    return std::fmod(f, 2.0f) == 0.0f ? f : f + 1.0f;
}

int RoundHalfEvenToInt(float v) {
    return static_cast<int>(RoundHalfEven(v));
}

int RoundHalfAwayToInt(float v) {
    return static_cast<int>(std::round(v));
}

} // namespace vorrowdun::engine
