/*
 * Checks the conversions between UTF-8 bytes and code points, and what happens to input that is
 * not well formed. Decoding never fails: it puts U+FFFD where bytes make no character, and
 * IsValidUtf8() tells whether that was needed. Encoding and repair follow the same replacement
 * rule.
 */
#include "engine/text/Utf8.h"

#include <gtest/gtest.h>

namespace vorrowdun::engine {
namespace {

constexpr char32_t R = kReplacementCharacter;

TEST(Utf8, DecodingReplacesEachMaximalIllFormedSubpart) {
    // A run of bytes that could still have begun a character gives one replacement, a byte that
    // cannot continue gives its own. In the last row F1 80 80, E1 80 and C2 give one each, and the
    // stray 80 and BF bytes one each.
    const struct {
        std::string_view bytes;
        std::u32string   expected;
    } cases[] = {
        {"A", U"A"},
        {std::string_view("\0", 1), std::u32string(1, U'\0')},
        {"\xEF\xBF\xBD", {R}}, // a real U+FFFD
        {"\xF0\x9F\x98\x80", U"\U0001F600"},
        {"\xF4\x8F\xBF\xBF", U"\U0010FFFF"},
        {"\xE0\x80\x80", {R, R, R}},        // overlong: E0 needs A0..BF next
        {"\xC0\xAF", {R, R}},               // C0 never starts anything
        {"\xED\xA0\x80", {R, R, R}},        // a surrogate
        {"\xF4\x90\x80\x80", {R, R, R, R}}, // above U+10FFFF
        {"\xE2\x82\x41", {R, U'A'}},        // one replacement for the cut-off E2 82
        {"\xF0\x9F\x98\x41", {R, U'A'}},
        {"\xE2\x82", {R}}, // cut off by the end
        {"\xF1\x80\x80", {R}},
        {"\x80", {R}},
        {"\xF5\x80", {R, R}},
        {"\xFF", {R}},
        // The worked example of the replacement practice.
        {"\x61\xF1\x80\x80\xE1\x80\xC2\x62\x80\x63\x80\xBF\x64", {U'a', R, R, R, U'b', R, U'c', R, R, U'd'}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DecodeUtf8(c.bytes), c.expected) << testing::PrintToString(std::string(c.bytes));
        // A replacement in the expected text marks broken input, except in the one row whose bytes
        // spell U+FFFD itself.
        const bool wellFormed = c.expected.find(R) == std::u32string::npos || c.bytes == "\xEF\xBF\xBD";
        EXPECT_EQ(IsValidUtf8(c.bytes), wellFormed) << testing::PrintToString(std::string(c.bytes));
    }
}

TEST(Utf8, EncodingRoundTripsEveryBoundaryAndReplacesNonCharacters) {
    // Both sides of each change in encoded length (7F/80, 7FF/800, FFFF/10000), the neighbours of
    // the surrogate range and the last code point.
    const std::u32string points = {0x0,    0x7F,   0x80,   0x7FF,   0x800,   0xD7FF,
                                   0xE000, 0xFFFD, 0xFFFF, 0x10000, 0x10FFFF};
    const std::string    bytes  = EncodeUtf8(points);
    EXPECT_TRUE(IsValidUtf8(bytes));
    EXPECT_EQ(DecodeUtf8(bytes), points);
    EXPECT_EQ(EncodeUtf8(U"\U0001F600"), "\xF0\x9F\x98\x80");
    // Two surrogates and a value past 10FFFF: each is replaced on its own, by three bytes.
    EXPECT_EQ(EncodeUtf8(std::u32string{0xD800, 0xDFFF, 0x110000}), "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD");
}

TEST(Utf8, RepairKeepsValidTextAndReplacesTheRest) {
    EXPECT_EQ(ToValidUtf8("caf\xC3\xA9"), "caf\xC3\xA9");
    // The literal is split because b is a hex digit and would be read as part of the escape before
    // it.
    EXPECT_EQ(ToValidUtf8("a\xE2\x82"
                          "b"),
              "a\xEF\xBF\xBD"
              "b");
}

} // namespace
} // namespace vorrowdun::engine
