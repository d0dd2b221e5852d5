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

// Plain digits of a non-negative double, to `precision` places in fixed form.
std::string FixedDigits(double value, int precision) {
    std::array<char, 400> buffer{};
    const auto            r = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                            std::chars_format::fixed, precision);
    return std::string(buffer.data(), r.ptr);
}

// Inserts "," between groups of three in the whole part of `digits` ("1234.5" -> "1,234.5").
std::string Grouped(std::string_view digits) {
    const std::size_t point = std::min(digits.find('.'), digits.size());
    std::string       out;
    out.reserve(digits.size() + point / 3);
    for (std::size_t i = 0; i < point; ++i) {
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

std::string FormatOneDecimal(double value) {
    if (!std::isfinite(value)) return NonFinite(value);
    const double magnitude = std::fabs(value);
    std::string  digits;
    // At one decimal place the only exact halves are odd multiples of 0.25; every other value
    // lies strictly nearer one neighbour, and the library's correct rounding finds it.
    if (std::fmod(magnitude, 0.5) == 0.25) {
        digits = FixedDigits(std::ceil(magnitude * 10.0), 0); // tenths, rounded away from zero
        if (digits.size() < 2) digits.insert(0, 2 - digits.size(), '0');
        digits.insert(digits.size() - 1, 1, '.');
    } else {
        digits = FixedDigits(magnitude, 1);
    }
    const bool negative = std::signbit(value) && !AllZero(digits);
    return (negative ? "-" : "") + Grouped(digits);
}

std::string FormatGrouped(std::int64_t value) {
    std::string digits = std::to_string(value);
    if (value >= 0) return Grouped(digits);
    return "-" + Grouped(std::string_view(digits).substr(1));
}

std::string FormatTwoDigits(std::int64_t value) {
    std::string digits   = std::to_string(value);
    const bool  negative = value < 0;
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
