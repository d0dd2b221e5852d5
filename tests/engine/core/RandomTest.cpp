// The random source: fixed draws for a seed, the range rules and scripted draws.
#include "engine/core/Core.h"

#include <array>
#include <gtest/gtest.h>
#include <stdexcept>
#include <vector>

namespace vorrowdun::engine {
namespace {

// The draws run on from one seed with no reseeding between the groups, so each expected value
// holds only in this order. The floats are compared exactly; their nine significant digits are
// enough to name one float.
TEST(Random, GoldenDrawsForASeed) {
    Engine engine;
    Random::Seed(12345);
    const int kInts[] = {13, 20, 11, 17, 50, 33, 12, 43};
    for (int expected : kInts) EXPECT_EQ(Random::IntInRange(0, 100), expected);
    const float kFloats[] = {-0.040428102f, 0.735043883f, -0.630747676f, -0.239529192f};
    for (float expected : kFloats) EXPECT_EQ(Random::FloatInRange(-1.0f, 1.0f), expected);
    const float kValues[] = {0.765141189f, 0.877730548f, 0.970486343f, 0.391621917f};
    for (float expected : kValues) EXPECT_EQ(Random::Value(), expected);
}

// The inner scope ends the first engine before the second is made. Neither calls Seed, so equal
// sequences can only come from the seed an engine starts with.
TEST(Random, EachEngineStartsFromTheDefaultSeed) {
    std::vector<int> first, second;
    {
        Engine engine;
        for (int i = 0; i < 6; ++i) first.push_back(Random::IntInRange(0, 1000));
    }
    Engine engine;
    for (int i = 0; i < 6; ++i) second.push_back(Random::IntInRange(0, 1000));
    EXPECT_EQ(first, (std::vector<int>{670, 593, 878, 97, 885, 96}));
    EXPECT_EQ(second, first);
}

TEST(Random, RangesKeepTheirEnds) {
    RandomSource r(7);
    EXPECT_EQ(r.IntInRange(4, 4), 4);
    EXPECT_EQ(r.IntInRange(5, 2), 5);
    // Seven slots for six legal values. The two assertions below leave the test before a bad draw
    // could be used as an index.
    std::array<int, 7> seen{};
    for (int i = 0; i < 7000; ++i) {
        const int v = r.IntInRange(0, 6); // upper end excluded
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 6);
        ++seen[static_cast<std::size_t>(v)];
    }
    // An even spread gives about 7000 / 6 = 1166 hits each, so 1000 leaves room for chance, and
    // the fixed seed makes the counts repeat.
    for (int v = 0; v < 6; ++v) EXPECT_GT(seen[static_cast<std::size_t>(v)], 1000) << v;
    // This span is 2^32 - 1 wide, which no int can hold, so a width computed as upper minus lower
    // in int would overflow.
    const int wide = r.IntInRange(-2147483647 - 1, 2147483647);
    EXPECT_LT(wide, 2147483647);
    for (int i = 0; i < 1000; ++i) {
        const float f = r.FloatInRange(0.5f, 0.25f); // either order, both ends included
        ASSERT_GE(f, 0.25f);
        ASSERT_LE(f, 0.5f);
        const float v = r.Value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
    }
    EXPECT_EQ(r.FloatInRange(3.0f, 3.0f), 3.0f);
}

TEST(Random, ScriptedDrawsComeFirstAndMustFitTheirRange) {
    Engine engine;
    // The empty range between the two draws must leave the script alone: the 3 goes to the first
    // call and the 0 is still there for the third.
    Random::ScriptInts({3, 0});
    Random::ScriptFloats({0.25f, 1.0f});
    EXPECT_EQ(Random::IntInRange(0, 4), 3);
    EXPECT_EQ(Random::IntInRange(2, 2), 2) << "an empty range uses no scripted draw";
    EXPECT_EQ(Random::IntInRange(0, 4), 0);
    EXPECT_EQ(Random::FloatInRange(0.0f, 0.5f), 0.25f);
    EXPECT_EQ(Random::Value(), 1.0f);
    // 4 is the excluded upper end of (0, 4), so the scripted value is refused with an exception
    // and not clamped to 3.
    Random::ScriptInts({4});
    EXPECT_THROW((void)Random::IntInRange(0, 4), std::out_of_range);
    Random::ScriptFloats({2.0f});
    EXPECT_THROW((void)Random::FloatInRange(0.0f, 1.0f), std::out_of_range);
}

} // namespace
} // namespace vorrowdun::engine
