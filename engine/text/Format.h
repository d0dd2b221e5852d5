// The number texts the game shows. All of them use "." as the decimal point and "," between
// groups of thousands, whatever the machine's locale says, and spell out "Infinity",
// "-Infinity" and "NaN" for values that are not finite.
#pragma once

#include <cstdint>
#include <string>

namespace vorrowdun::engine {

// One decimal place, grouped by thousands: 1234.5 -> "1,234.5", 12.34 -> "12.3", 99.97 -> "100.0".
// The float is rounded as it reads in its shortest form, halves away from zero: 7.25 -> "7.3",
// 0.35 -> "0.4" (though its binary value lies just below 0.35), -0.75 -> "-0.8". A result that
// rounds to zero shows no minus sign ("0.0").
[[nodiscard]] std::string FormatOneDecimal(float value);

// A whole number grouped by thousands: 1234 -> "1,234", 0 -> "0", -1234567 -> "-1,234,567".
[[nodiscard]] std::string FormatGrouped(std::int64_t value);

// At least two digits: 5 -> "05", 0 -> "00", 123 -> "123", -5 -> "-05".
[[nodiscard]] std::string FormatTwoDigits(std::int64_t value);

// General form with at most seven significant digits and no trailing zeros: 64 -> "64",
// 62.5 -> "62.5", 1/3 -> "0.3333333", 120 -> "120"; exponent form from 1e+07 up and below 1e-04.
[[nodiscard]] std::string FormatGeneral(double value);
// The same for a float (a game value), without a silent widening at the call.
[[nodiscard]] inline std::string FormatGeneral(float value) {
    return FormatGeneral(static_cast<double>(value));
}

} // namespace vorrowdun::engine
