#include "engine/storage/JsonRecord.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace vorrowdun::engine {

double FloatForJson(float value) {
    if (std::isnan(value)) return 0.0;
    if (std::isinf(value))
        return value > 0 ? std::numeric_limits<float>::max() : std::numeric_limits<float>::lowest();
    // The shortest decimal text of the float, read as a double, prints as that same short text.
    // Two roundings (text to double, double to float) could in principle land on the other
    // neighbour; then the float's exact value is written instead, which always reads back.
    char       text[32];
    const auto r          = std::to_chars(text, text + sizeof text - 1, value);
    *r.ptr                = '\0';
    const double shortest = std::strtod(text, nullptr);
    return static_cast<float>(shortest) == value ? shortest : static_cast<double>(value);
}

std::string DumpJson(const Json& json, int indent) {
    return json.dump(indent, ' ', false, Json::error_handler_t::replace);
}

std::optional<Json> ParseJson(std::string_view text) {
    Json parsed = Json::parse(text.begin(), text.end(), nullptr, false);
    if (parsed.is_discarded()) return std::nullopt;
    return parsed;
}

namespace json_detail {

bool Fail(ReadError& error, std::string why) {
    error.why = std::move(why);
    return false;
}

Json WriteValue(bool v) {
    return v;
}
Json WriteValue(int v) {
    return v;
}
Json WriteValue(float v) {
    return FloatForJson(v);
}
Json WriteValue(const std::string& v) {
    return v;
}

bool ReadValue(const Json& j, bool& out, ReadError& error) {
    if (!j.is_boolean()) return Fail(error, "expected true or false");
    out = j.get<bool>();
    return true;
}

bool ReadValue(const Json& j, int& out, ReadError& error) {
    constexpr auto lo = std::numeric_limits<std::int32_t>::min();
    constexpr auto hi = std::numeric_limits<std::int32_t>::max();
    if (j.is_number_unsigned()) {
        const auto v = j.get<std::uint64_t>();
        if (v > static_cast<std::uint64_t>(hi)) return Fail(error, "expected a whole number within 32 bits");
        out = static_cast<int>(v);
        return true;
    }
    if (j.is_number_integer()) {
        const auto v = j.get<std::int64_t>();
        if (v < lo || v > hi) return Fail(error, "expected a whole number within 32 bits");
        out = static_cast<int>(v);
        return true;
    }
    if (j.is_number_float()) {
        const double v = j.get<double>();
        if (!(v >= lo && v <= hi) || v != std::trunc(v))
            return Fail(error, "expected a whole number within 32 bits");
        out = static_cast<int>(v);
        return true;
    }
    return Fail(error, "expected a whole number");
}

bool ReadValue(const Json& j, float& out, ReadError& error) {
    if (!j.is_number()) return Fail(error, "expected a number");
    // Halfway between the largest float and the next power of two; anything below rounds to a float.
    constexpr double kFloatLimit = 0x1.ffffffp+127;
    const double     v           = j.get<double>();
    if (!(std::fabs(v) < kFloatLimit)) return Fail(error, "expected a number within float range");
    out = static_cast<float>(v);
    return true;
}

bool ReadValue(const Json& j, std::string& out, ReadError& error) {
    if (!j.is_string()) return Fail(error, "expected text");
    out = j.get<std::string>();
    return true;
}

} // namespace json_detail

} // namespace vorrowdun::engine
