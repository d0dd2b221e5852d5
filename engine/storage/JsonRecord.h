// JSON records. A record type lists its fields once, in declaration order:
//
//     struct WaterData {
//         float amount = 0.0f;
//         bool  freeze = false;
//         static constexpr auto JsonFields() {
//             return std::tuple{engine::Field("amount", &WaterData::amount),
//                               engine::Field("freeze", &WaterData::freeze)};
//         }
//     };
//
// and that list drives both directions. Writing gives one object with the keys in that order.
// Reading overwrites a record: a key present replaces its field, a missing key keeps the field's
// value, unknown keys are ignored, and a list is replaced whole by elements that start from their
// type's defaults and are then overwritten from their own keys. A read that fails anywhere leaves
// the record untouched.
//
// Fields may be bool, int (32 bits), float, std::string, Vector3 ({"x","y","z"}), another record,
// or a std::vector of any of these. Floats are written in the shortest form that reads back as the
// same float; a float that is not finite is written as 0 (NaN) or the largest float of its sign,
// since JSON has no such numbers. Reading accepts any JSON number for a float and an integral one
// for an int; a value of the wrong type or out of range fails the read.
#pragma once

#include "engine/math/Vector.h"

#include <cmath>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

namespace vorrowdun::engine {

using Json = nlohmann::ordered_json;

template <class Record, class Member> struct JsonField {
    std::string_view name;
    Member Record::*member;
};

template <class Record, class Member>
[[nodiscard]] constexpr JsonField<Record, Member> Field(std::string_view name, Member Record::*member) {
    return {name, member};
}

// The field list of T: T::JsonFields() by default; types that cannot carry one (Vector3)
// specialise this.
template <class T> struct JsonFieldsOf {
    static constexpr auto Get() requires requires { T::JsonFields(); }
    { return T::JsonFields(); }
};

template <> struct JsonFieldsOf<Vector3> {
    static constexpr auto Get() {
        return std::tuple{Field("x", &Vector3::x), Field("y", &Vector3::y), Field("z", &Vector3::z)};
    }
};

template <class T>
concept JsonObject = requires {
    JsonFieldsOf<T>::Get();
};

// The double to put in a Json for `value`, chosen so that it prints short and reads back equal.
[[nodiscard]] double FloatForJson(float value);

template <JsonObject T> [[nodiscard]] Json ToJson(const T& record);
// Overwrites `record` from `json` as described above; false (with the reason in `error`, which
// names the field but never a value) when `json` is not an object of this record.
template <JsonObject T>
[[nodiscard]] bool OverwriteFromJson(T& record, const Json& json, std::string* error = nullptr);

// The compact text of a record, and the overwrite from such a text.
template <JsonObject T> [[nodiscard]] std::string ToJsonText(const T& record);
template <JsonObject T>
[[nodiscard]] bool OverwriteFromJsonText(T& record, std::string_view text, std::string* error = nullptr);

// The first float of `record` that is not finite, as its path ("buildObjs[3].pos.x"); none when
// every float is finite. A writer that must not store the stand-in values above checks this first.
template <JsonObject T> [[nodiscard]] std::optional<std::string> FindNonFinite(const T& record);

// Compact text of any Json; text that is not valid UTF-8 is written with replacement characters.
[[nodiscard]] std::string DumpJson(const Json& json, int indent = -1);
// None when `text` is not one complete JSON value.
[[nodiscard]] std::optional<Json> ParseJson(std::string_view text);

// ---- the implementation of the templates -------------------------------------------------------

namespace json_detail {

// Where a read failed, and why; the path grows as the read descends ("invenItems[2].itemID").
struct ReadError {
    std::string path;
    std::string why;
};

[[nodiscard]] Json WriteValue(bool v);
[[nodiscard]] Json WriteValue(int v);
[[nodiscard]] Json WriteValue(float v);
[[nodiscard]] Json WriteValue(const std::string& v);

[[nodiscard]] bool ReadValue(const Json& j, bool& out, ReadError& error);
[[nodiscard]] bool ReadValue(const Json& j, int& out, ReadError& error);
[[nodiscard]] bool ReadValue(const Json& j, float& out, ReadError& error);
[[nodiscard]] bool ReadValue(const Json& j, std::string& out, ReadError& error);

bool Fail(ReadError& error, std::string why);

// Appends to `path` where the first non-finite float below lies; false when there is none.
[[nodiscard]] inline bool NonFinite(bool, std::string&) {
    return false;
}
[[nodiscard]] inline bool NonFinite(int, std::string&) {
    return false;
}
[[nodiscard]] inline bool NonFinite(const std::string&, std::string&) {
    return false;
}
[[nodiscard]] inline bool NonFinite(float v, std::string&) {
    return !std::isfinite(v);
}
template <JsonObject T> bool NonFinite(const T& record, std::string& path);
template <class E> bool      NonFinite(const std::vector<E>& list, std::string& path);

template <JsonObject T> bool NonFinite(const T& record, std::string& path) {
    const std::size_t depth = path.size();
    const auto        one   = [&](const auto& field) {
        path.append(depth == 0 ? "" : ".").append(field.name);
        if (NonFinite(record.*field.member, path)) return true;
        path.resize(depth);
        return false;
    };
    return std::apply([&](const auto&... field) { return (one(field) || ...); }, JsonFieldsOf<T>::Get());
}

template <class E> bool NonFinite(const std::vector<E>& list, std::string& path) {
    const std::size_t depth = path.size();
    for (std::size_t i = 0; i < list.size(); ++i) {
        path.append("[").append(std::to_string(i)).append("]");
        if (NonFinite(list[i], path)) return true;
        path.resize(depth);
    }
    return false;
}

template <JsonObject T> Json WriteValue(const T& record);
template <class E> Json      WriteValue(const std::vector<E>& list);
template <JsonObject T> bool ReadValue(const Json& j, T& record, ReadError& error);
template <class E> bool      ReadValue(const Json& j, std::vector<E>& list, ReadError& error);

template <JsonObject T> Json WriteValue(const T& record) {
    Json out = Json::object();
    std::apply(
        [&](const auto&... field) {
            ((out[std::string(field.name)] = WriteValue(record.*field.member)), ...);
        },
        JsonFieldsOf<T>::Get());
    return out;
}

template <class E> Json WriteValue(const std::vector<E>& list) {
    Json out = Json::array();
    for (const E& element : list) out.push_back(WriteValue(element));
    return out;
}

template <JsonObject T> bool ReadValue(const Json& j, T& record, ReadError& error) {
    if (!j.is_object()) return Fail(error, "expected an object");
    const std::size_t depth = error.path.size();
    const auto        one   = [&](const auto& field) {
        const auto found = j.find(field.name);
        if (found == j.end()) return true;
        error.path.append(depth == 0 ? "" : ".").append(field.name);
        if (!ReadValue(*found, record.*field.member, error)) return false;
        error.path.resize(depth);
        return true;
    };
    return std::apply([&](const auto&... field) { return (one(field) && ...); }, JsonFieldsOf<T>::Get());
}

template <class E> bool ReadValue(const Json& j, std::vector<E>& list, ReadError& error) {
    if (!j.is_array()) return Fail(error, "expected a list");
    const std::size_t depth = error.path.size();
    std::vector<E>    fresh;
    fresh.reserve(j.size());
    for (const Json& item : j) {
        error.path.append("[").append(std::to_string(fresh.size())).append("]");
        E element{};
        if (!ReadValue(item, element, error)) return false;
        fresh.push_back(std::move(element));
        error.path.resize(depth);
    }
    list = std::move(fresh);
    return true;
}

} // namespace json_detail

template <JsonObject T> Json ToJson(const T& record) {
    return json_detail::WriteValue(record);
}

template <JsonObject T> bool OverwriteFromJson(T& record, const Json& json, std::string* error) {
    json_detail::ReadError failure;
    T                      copy = record;
    if (!json_detail::ReadValue(json, copy, failure)) {
        if (error) *error = (failure.path.empty() ? "" : failure.path + ": ") + failure.why;
        return false;
    }
    record = std::move(copy);
    return true;
}

template <JsonObject T> std::optional<std::string> FindNonFinite(const T& record) {
    std::string path;
    if (!json_detail::NonFinite(record, path)) return std::nullopt;
    return path;
}

template <JsonObject T> std::string ToJsonText(const T& record) {
    return DumpJson(ToJson(record));
}

template <JsonObject T> bool OverwriteFromJsonText(T& record, std::string_view text, std::string* error) {
    const std::optional<Json> json = ParseJson(text);
    if (!json) {
        if (error) *error = "not JSON";
        return false;
    }
    return OverwriteFromJson(record, *json, error);
}

} // namespace vorrowdun::engine
