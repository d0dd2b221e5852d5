/*
 * Checks how numbers become text: one decimal with grouped thousands, whole numbers grouped or
 * padded to two digits, and a general form of at most seven significant digits. Each test is a
 * table of values and exact texts, with the rounding edges, the signs and the extreme values among
 * the rows.
 */
#include "engine/text/Format.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <limits>

namespace vorrowdun::engine {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

TEST(Format, OneDecimalGroupsThousandsAndRoundsHalvesAwayFromZero) {
    // Rounding can carry into a new digit or group, as 999.95 becomes 1,000.0. The sign is decided
    // after rounding: -0.04 ends as 0.0 without a minus, while -0.05 ends as -0.1.
    const struct {
        float            value;
        std::string_view text;
    } cases[] = {
        {7.25f, "7.3"}, // a half
        {-7.25f, "-7.3"},
        {0.25f, "0.3"},
        {0.75f, "0.8"},
        {0.35f, "0.4"}, // a half as it reads, 0.3499999940... in binary
        {0.45f, "0.5"},
        {1234.75f, "1,234.8"},
        {7.26f, "7.3"},
        {12.34f, "12.3"},
        {37.5f, "37.5"},
        {1234.5f, "1,234.5"},
        {99.97f, "100.0"},
        {9.95f, "10.0"},
        {999.95f, "1,000.0"},
        {0.05f, "0.1"},
        {0.04f, "0.0"},
        {100.0f, "100.0"},
        {0.0f, "0.0"},
        {-0.04f, "0.0"}, // no minus sign on a zero
        {-0.0f, "0.0"},
        {-0.05f, "-0.1"},
        {1234567.5f, "1,234,567.5"},
        {-1000.0f, "-1,000.0"},
        {1e-45f, "0.0"},
        {std::numeric_limits<float>::infinity(), "Infinity"},
        {-std::numeric_limits<float>::infinity(), "-Infinity"},
        {std::numeric_limits<float>::quiet_NaN(), "NaN"},
    };
    for (const auto& c : cases) EXPECT_EQ(FormatOneDecimal(c.value), c.text) << c.value;
}

TEST(Format, WholeNumbersGroupByThousandsAndTwoDigitFieldsPad) {
    // The padding counts digits and not the sign, so -5 gives -05, and longer numbers are neither
    // cut nor grouped. The smallest 64-bit value has no positive counterpart, so it cannot be
    // formatted by negating it first.
    const struct {
        std::int64_t     value;
        std::string_view grouped, twoDigits;
    } cases[] = {
        {0, "0", "00"},
        {5, "5", "05"},
        {59, "59", "59"},
        {999, "999", "999"},
        {1000, "1,000", "1000"},
        {1235, "1,235", "1235"},
        {1000000, "1,000,000", "1000000"},
        {-5, "-5", "-05"},
        {-1234, "-1,234", "-1234"},
        {std::numeric_limits<std::int64_t>::min(), "-9,223,372,036,854,775,808", "-9223372036854775808"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FormatGrouped(c.value), c.grouped);
        EXPECT_EQ(FormatTwoDigits(c.value), c.twoDigits);
    }
}

TEST(Format, GeneralFormKeepsSevenSignificantDigits) {
    // Trailing zeros are dropped, and the seven digits hide float noise: 62.4999971 rounds to
    // 62.5. 12345678 needs eight digits and turns to an exponent, with its digits rounded to
    // 1.234568; on the small side 0.0001 is still written out and 0.00001 is not.
    const struct {
        double           value;
        std::string_view text;
    } cases[] = {
        {1.0f / (1.0f / 64.0f), "64"},
        {1.0f / 0.016f, "62.5"}, // 62.4999971... in float arithmetic
        {120.0f, "120"},
        {87.5f, "87.5"},
        {0.1f, "0.1"},
        {1.0 / 3.0, "0.3333333"},
        {1234567.0, "1234567"},
        {12345678.0, "1.234568e+07"},
        {0.0001, "0.0001"},
        {0.00001, "1e-05"},
        {-2.5, "-2.5"},
        {0.0, "0"},
        {kInf, "Infinity"},
    };
    for (const auto& c : cases) EXPECT_EQ(FormatGeneral(c.value), c.text) << c.value;
}

} // namespace
} // namespace vorrowdun::engine
