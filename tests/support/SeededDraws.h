// A small seeded source of numbers for building random test scenes and benchmark scenes: the
// same numbers on every machine, apart from the engine's own random source.
#pragma once

#include <cstdint>

namespace vorrowdun::testing {

struct SeededDraws {
    std::uint64_t state;

    std::uint64_t Bits() {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        return state;
    }
    // lo..hi.
    float Next(float lo, float hi) {
        return lo + (hi - lo) * static_cast<float>(Bits() >> 40) / static_cast<float>(1 << 24);
    }
    // 0..n-1.
    int  Int(int n) { return static_cast<int>(Bits() % static_cast<std::uint64_t>(n)); }
    bool Chance(int percent) { return Int(100) < percent; }
};

} // namespace vorrowdun::testing
