/*
 * Turns a 64-bit counter state into ints and floats in a requested range, taking scripted results
 * first. The int and float queues are separate, while drawn ints and floats advance the same
 * state, so the order of calls decides every later value. The static Random functions pass each
 * call on to the current engine's source.
 */
#include "engine/core/Random.h"

#include "engine/core/Engine.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace vorrowdun::engine {

void RandomSource::Seed(std::uint64_t seed) {
    // Only the state is reset; scripted results still queued remain and come out first.
    state_ = seed;
}

// SplitMix64, keeping the high 32 bits of each output.
std::uint32_t RandomSource::Next() {
    state_ += 0x9e3779b97f4a7c15ULL;
    std::uint64_t z = state_;
    z               = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z               = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    z ^= z >> 31;
    return static_cast<std::uint32_t>(z >> 32);
}

int RandomSource::IntInRange(int lo, int hiExclusive) {
    // The scripted queue is left untouched too.
    if (hiExclusive <= lo) return lo; // an empty range draws nothing
    if (!scriptedInts_.empty()) {
        const int v = scriptedInts_.front();
        // Removed before the check, so a rejected value is gone and the next call sees the one
        // after it.
        scriptedInts_.pop_front();
        if (v < lo || v >= hiExclusive) {
            throw std::out_of_range("scripted draw " + std::to_string(v) + " is outside " +
                                    std::to_string(lo) + ".." + std::to_string(hiExclusive - 1));
        }
        return v;
    }
    // The high bits of draw x span: uniform to within 2^-32, and the same on every platform.
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(hiExclusive) - lo);
    // For 1..7 exclusive the span is 6: a draw of 2^31 gives 2^31 * 6 >> 32 = 3, so the result is
    // 4.
    return static_cast<int>(lo +
                            static_cast<std::int64_t>((static_cast<std::uint64_t>(Next()) * span) >> 32));
}

float RandomSource::Value() {
    return FloatInRange(0.0f, 1.0f);
}

float RandomSource::FloatInRange(float lo, float hi) {
    const float low = std::min(lo, hi), high = std::max(lo, hi);
    if (!scriptedFloats_.empty()) {
        const float v = scriptedFloats_.front();
        scriptedFloats_.pop_front();
        // Written as a negated test so that NaN is refused as well.
        if (!(v >= low && v <= high)) {
            throw std::out_of_range("scripted draw " + std::to_string(v) + " is outside " +
                                    std::to_string(low) + ".." + std::to_string(high));
        }
        return v;
    }
    // 24 bits fit a float exactly; the largest, 16777215, gives exactly 1.
    const float t = static_cast<float>(Next() >> 8) / 16777215.0f; // 24 bits onto 0..1, both ends reachable
    // Rounding in the sum could step just past an end, so the result is clamped.
    return std::clamp(lo + (hi - lo) * t, low, high);
}

void Random::Seed(std::uint64_t seed) {
    Engine::Current().Random().Seed(seed);
}
int Random::IntInRange(int lo, int hiExclusive) {
    return Engine::Current().Random().IntInRange(lo, hiExclusive);
}
float Random::FloatInRange(float lo, float hi) {
    return Engine::Current().Random().FloatInRange(lo, hi);
}
float Random::Value() {
    return Engine::Current().Random().Value();
}
void Random::ScriptInts(std::initializer_list<int> values) {
    Engine::Current().Random().ScriptInts(values);
}
void Random::ScriptFloats(std::initializer_list<float> values) {
    Engine::Current().Random().ScriptFloats(values);
}

} // namespace vorrowdun::engine
