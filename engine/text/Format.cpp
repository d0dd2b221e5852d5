/*
 * Turns numbers into display text by producing plain digits first and then editing them as
 * characters. FormatOneDecimal and FormatGrouped hand only the magnitude to Grouped and put the
 * minus sign back afterwards, since Grouped counts characters and would take a sign for a digit.
 * The floating-point functions answer values that are not finite first, through NonFinite.
 */
#include "engine/text/Format.h"

#include <array>
#include <charconv>
#include <cmath>
#include <string_view>

namespace vorrowdun::engine {

namespace {

std::string NonFinite(double value) {
    if (std::isnan(value)) return "NaN";
    return value < 0 ? "-Infinity" : "Infinity";
}

// Inserts "," between groups of three in the whole part of `digits` ("1234.5" -> "1,234.5").
std::string Grouped(std::string_view digits) {
    // Without a point, find gives npos and the minimum makes all of the text the whole part.
    const std::size_t point = std::min(digits.find('.'), digits.size());
    std::string       out;
    out.reserve(digits.size() + point / 3);
    for (std::size_t i = 0; i < point; ++i) {
        // A comma goes in where a multiple of three digits remains: for "1234" that is at i = 1,
        // with three left.
        if (i > 0 && (point - i) % 3 == 0) out.push_back(',');
        out.push_back(digits[i]);
    }
    out.append(digits.substr(point));
    return out;
}

bool AllZero(std::string_view digits) {
    return digits.find_first_not_of("0.,") == std::string_view::npos;
}

} // namespace

std::string FormatOneDecimal(float value) {
    if (!std::isfinite(value)) return NonFinite(value);
    std::array<char, 64> buffer{};
    // Given no precision, to_chars writes the shortest digits that read back as the same float, so
    // 0.35 arrives here as "0.35" and rounds on what is seen.
    const auto           r = std::to_chars(buffer.data(), buffer.data() + buffer.size(), std::fabs(value),
                                           std::chars_format::fixed);
    std::string          digits(buffer.data(), r.ptr);
    const std::size_t    point = digits.find('.');
    if (point == std::string::npos) {
        digits += ".0";
    } else if (digits.size() > point + 2) {
        // A second decimal of 5 or more is a half or more of the first: round the magnitude up.
        const bool up = digits[point + 2] >= '5';
        digits.resize(point + 2);
        // Carries leftwards from the last kept digit: 99.97 is cut to "99.9", the nines turn to
        // zeros, and a 1 put in front gives "100.0".
        for (std::size_t i = digits.size(); up && i-- > 0;) {
            if (digits[i] == '.') continue;
            if (digits[i] != '9') {
                ++digits[i];
                break;
            }
            digits[i] = '0';
            if (i == 0) digits.insert(0, 1, '1');
        }
    }
    // Tested after rounding, so that -0.04, now "0.0", loses its sign.
    const bool negative = std::signbit(value) && !AllZero(digits);
    return (negative ? "-" : "") + Grouped(digits);
}

std::string FormatGrouped(std::int64_t value) {
    std::string digits = std::to_string(value);
    if (value >= 0) return Grouped(digits);
    // The sign is cut from the text because negating the smallest 64-bit value would overflow.
    return "-" + Grouped(std::string_view(digits).substr(1));
}

std::string FormatTwoDigits(std::int64_t value) {
    std::string digits   = std::to_string(value);
    const bool  negative = value < 0;
    // The sign does not count as a digit, and the zero goes in behind it.
    if (digits.size() - (negative ? 1 : 0) < 2) digits.insert(negative ? 1 : 0, "0");
    return digits;
}

std::string FormatGeneral(double value) {
    if (!std::isfinite(value)) return NonFinite(value);
    std::array<char, 64> buffer{};
    const auto           r =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::general, 7);
    return std::string(buffer.data(), r.ptr);
}

} // namespace vorrowdun::engine
