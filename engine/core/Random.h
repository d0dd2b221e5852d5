// The one seedable random source, with our own mapping from bits to numbers so that every build
// draws the same values. Per engine; tests can script the next results.
#pragma once

#include <cstdint>
#include <deque>
#include <initializer_list>

namespace vorrowdun::engine {

class RandomSource {
public:
    static constexpr std::uint64_t kDefaultSeed = 0x5eed'0f'70'77'd0'0bULL;

    explicit RandomSource(std::uint64_t seed = kDefaultSeed) { Seed(seed); }

    void Seed(std::uint64_t seed);
    // lo..hiExclusive-1; lo when hiExclusive <= lo.
    [[nodiscard]] int IntInRange(int lo, int hiExclusive);
    // lo..hi, both ends included (either order).
    [[nodiscard]] float FloatInRange(float lo, float hi);
    // 0..1, both ends included.
    [[nodiscard]] float Value();

    // Queues results handed out before any drawn one. A scripted result outside the range asked
    // for throws std::out_of_range.
    void ScriptInts(std::initializer_list<int> values) { scriptedInts_.insert(scriptedInts_.end(), values); }
    void ScriptFloats(std::initializer_list<float> values) {
        scriptedFloats_.insert(scriptedFloats_.end(), values);
    }

private:
    [[nodiscard]] std::uint32_t Next();

    std::uint64_t     state_ = 0;
    std::deque<int>   scriptedInts_;
    std::deque<float> scriptedFloats_;
};

// The current engine's source.
struct Random {
    static void                Seed(std::uint64_t seed);
    [[nodiscard]] static int   IntInRange(int lo, int hiExclusive);
    [[nodiscard]] static float FloatInRange(float lo, float hi);
    [[nodiscard]] static float Value();
    static void                ScriptInts(std::initializer_list<int> values);
    static void                ScriptFloats(std::initializer_list<float> values);
};

} // namespace vorrowdun::engine
