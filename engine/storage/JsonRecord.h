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
//
// The text functions (ToJsonText, OverwriteFromJsonText) work on the text directly, without
// building a Json first: save files are large and read and written often. They give the same
// results as going through a Json (a float's digits may differ, never the float they read as);
// text the direct reader is unsure of (escapes, non-ASCII texts, duplicate keys, numbers beyond
// 64 bits, deep nesting, anything malformed) is handed to the full parser, which decides.
//
// Text from outside the game (a file in the data folder) is parsed into ParsedJson, whose objects
// find a key in logarithmic time however many there are, and refused when it nests deeper than
// kMaxJsonDepth; only what the game writes keeps its keys in order (Json).
#pragma once

#include "engine/math/Vector.h"

#include <cmath>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

namespace vorrowdun::engine {

// What the game writes: objects keep their keys in the order they were set.
using Json = nlohmann::ordered_json;
// What the game reads: objects keep their keys sorted, so a file of many keys reads fast.
using ParsedJson = nlohmann::json;

// Arrays and objects inside one another deeper than this are refused by every reader.
inline constexpr int kMaxJsonDepth = 64;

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
[[nodiscard]] bool OverwriteFromJson(T& record, const ParsedJson& json, std::string* error = nullptr);

// The compact text of a record, and the overwrite from such a text.
template <JsonObject T> [[nodiscard]] std::string ToJsonText(const T& record);
template <JsonObject T>
[[nodiscard]] bool OverwriteFromJsonText(T& record, std::string_view text, std::string* error = nullptr);

// The first float of `record` that is not finite, as its path ("buildObjs[3].pos.x"); none when
// every float is finite. A writer that must not store the stand-in values above checks this first.
template <JsonObject T> [[nodiscard]] std::optional<std::string> FindNonFinite(const T& record);

// Compact text of any Json; text that is not valid UTF-8 is written with replacement characters.
[[nodiscard]] std::string DumpJson(const Json& json, int indent = -1);
[[nodiscard]] std::string DumpJson(const ParsedJson& json, int indent = -1);
// None when `text` is not one complete JSON value or nests deeper than kMaxJsonDepth; `why` then
// says which, without quoting the text (it may hold a secret).
[[nodiscard]] std::optional<ParsedJson> ParseJson(std::string_view text, std::string* why = nullptr);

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

[[nodiscard]] bool ReadValue(const ParsedJson& j, bool& out, ReadError& error);
[[nodiscard]] bool ReadValue(const ParsedJson& j, int& out, ReadError& error);
[[nodiscard]] bool ReadValue(const ParsedJson& j, float& out, ReadError& error);
[[nodiscard]] bool ReadValue(const ParsedJson& j, std::string& out, ReadError& error);

bool Fail(ReadError& error, std::string why);

// True when a float below is not finite; `path` then says where, relative to the value given.
// The path is built on the way back up, so a search that finds nothing builds none.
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
    const auto one = [&](const auto& field) {
        if (!NonFinite(record.*field.member, path)) return false;
        const char* joint = path.empty() || path.front() == '[' ? "" : ".";
        path              = std::string(field.name) + joint + path;
        return true;
    };
    return std::apply([&](const auto&... field) { return (one(field) || ...); }, JsonFieldsOf<T>::Get());
}

template <class E> bool NonFinite(const std::vector<E>& list, std::string& path) {
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (!NonFinite(list[i], path)) continue;
        const char* joint = path.empty() || path.front() == '[' ? "" : ".";
        path              = "[" + std::to_string(i) + "]" + joint + path;
        return true;
    }
    return false;
}

template <JsonObject T> Json WriteValue(const T& record);
template <class E> Json      WriteValue(const std::vector<E>& list);
template <JsonObject T> bool ReadValue(const ParsedJson& j, T& record, ReadError& error);
template <class E> bool      ReadValue(const ParsedJson& j, std::vector<E>& list, ReadError& error);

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

template <JsonObject T> bool ReadValue(const ParsedJson& j, T& record, ReadError& error) {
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

template <class E> bool ReadValue(const ParsedJson& j, std::vector<E>& list, ReadError& error) {
    if (!j.is_array()) return Fail(error, "expected a list");
    const std::size_t depth = error.path.size();
    std::vector<E>    fresh;
    fresh.reserve(j.size());
    for (const ParsedJson& item : j) {
        error.path.append("[").append(std::to_string(fresh.size())).append("]");
        E element{};
        if (!ReadValue(item, element, error)) return false;
        fresh.push_back(std::move(element));
        error.path.resize(depth);
    }
    list = std::move(fresh);
    return true;
}

// ---- the text form, written and read without a Json in between

void                         AppendText(std::string& out, bool v);
void                         AppendText(std::string& out, int v);
void                         AppendText(std::string& out, float v);
void                         AppendText(std::string& out, const std::string& v);
template <JsonObject T> void AppendText(std::string& out, const T& record);
template <class E> void      AppendText(std::string& out, const std::vector<E>& list);

// Field names are written as they stand, so they must need no escaping.
template <JsonObject T> consteval bool PlainFieldNames() {
    return std::apply(
        [](const auto&... field) {
            const auto plain = [](std::string_view name) {
                if (name.empty()) return false;
                for (const char c : name) {
                    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                                    (c >= '0' && c <= '9') || c == '_';
                    if (!ok) return false;
                }
                return true;
            };
            return (plain(field.name) && ...);
        },
        JsonFieldsOf<T>::Get());
}

template <JsonObject T> void AppendText(std::string& out, const T& record) {
    static_assert(PlainFieldNames<T>(), "a field name that needs escaping");
    static constexpr auto fields = JsonFieldsOf<T>::Get();
    // "name": for each field, made once
    static const auto keys = std::apply(
        [](const auto&... field) {
            return std::array<std::string, sizeof...(field)>{("\"" + std::string(field.name) + "\":")...};
        },
        fields);
    out.push_back('{');
    [&]<std::size_t... I>(std::index_sequence<I...>) {
        ((I == 0 ? void() : out.push_back(','), out.append(keys[I]),
          AppendText(out, record.*std::get<I>(fields).member)),
         ...);
    }
    (std::make_index_sequence<keys.size()>{});
    out.push_back('}');
}

template <class E> void AppendText(std::string& out, const std::vector<E>& list) {
    out.push_back('[');
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (i > 0) out.push_back(',');
        AppendText(out, list[i]);
    }
    out.push_back(']');
}

// A JSON number as the full parser classifies it: a whole number without a minus sign is
// unsigned, one with it signed, anything with a point or an exponent a double.
struct JsonNumber {
    enum class Kind : std::uint8_t { Unsigned, Signed, Float };
    Kind          kind      = Kind::Float;
    std::uint64_t unsigned_ = 0;
    std::int64_t  signed_   = 0;
    double        float_    = 0.0;
};
// The checks of ReadValue for numbers, shared by both readers.
[[nodiscard]] bool ReadNumber(const JsonNumber& n, int& out, ReadError& error);
[[nodiscard]] bool ReadNumber(const JsonNumber& n, float& out, ReadError& error);

// Reads JSON text in the common case only: keys and texts of printable ASCII without escapes,
// numbers that fit 64 bits. It says no to anything else, so that it never accepts what the full
// parser would refuse or read differently; the caller then asks the full parser.
class TextReader {
public:
    explicit TextReader(std::string_view text) : text_(text) {}

    // Each skips white space first.
    [[nodiscard]] bool Consume(char c) {
        SkipSpace();
        if (at_ >= text_.size() || text_[at_] != c) return false;
        ++at_;
        return true;
    }
    // An object's or a list's bracket: Open says no beyond kMaxJsonDepth, where the full parser
    // must decide (it refuses).
    [[nodiscard]] bool Open(char c) {
        if (depth_ >= kMaxJsonDepth || !Consume(c)) return false;
        ++depth_;
        return true;
    }
    [[nodiscard]] bool Close(char c) {
        if (!Consume(c)) return false;
        --depth_;
        return true;
    }
    [[nodiscard]] bool Key(std::string_view& key); // a key and its ':'
    [[nodiscard]] bool Bool(bool& out);
    [[nodiscard]] bool Number(JsonNumber& out);
    [[nodiscard]] bool String(std::string_view& out);
    [[nodiscard]] bool Skip();  // any one value
    [[nodiscard]] bool AtEnd(); // nothing but white space left

private:
    void SkipSpace() {
        while (at_ < text_.size()) {
            const char c = text_[at_];
            if (c != ' ' && c != '\n' && c != '\r' && c != '\t') return;
            ++at_;
        }
    }
    [[nodiscard]] bool SkipScalar();
    [[nodiscard]] bool Literal(std::string_view word);

    std::string_view text_;
    std::size_t      at_    = 0;
    int              depth_ = 0; // brackets open
};

[[nodiscard]] bool                         ReadText(TextReader& in, bool& out);
[[nodiscard]] bool                         ReadText(TextReader& in, int& out);
[[nodiscard]] bool                         ReadText(TextReader& in, float& out);
[[nodiscard]] bool                         ReadText(TextReader& in, std::string& out);
template <JsonObject T> [[nodiscard]] bool ReadText(TextReader& in, T& record);
template <class E> [[nodiscard]] bool      ReadText(TextReader& in, std::vector<E>& list);

template <JsonObject T> bool ReadText(TextReader& in, T& record) {
    static constexpr auto       fields = JsonFieldsOf<T>::Get();
    constexpr std::size_t       count  = std::tuple_size_v<std::remove_const_t<decltype(fields)>>;
    static constexpr std::array names  = std::apply(
        [](const auto&... field) { return std::array<std::string_view, count>{field.name...}; }, fields);
    if (!in.Open('{')) return false;
    if (in.Close('}')) return true;
    std::array<bool, count> seen{};
    std::size_t             next = 0; // keys usually come in field order
    do {
        std::string_view key;
        if (!in.Key(key)) return false;
        std::size_t index = next < count && names[next] == key ? next : count;
        for (std::size_t i = 0; index == count && i < count; ++i) {
            if (names[i] == key) index = i;
        }
        if (index == count) {
            if (!in.Skip()) return false;
            continue;
        }
        if (seen[index]) return false; // the full parser keeps the last one
        seen[index] = true;
        next        = index + 1;
        bool ok     = false;
        [&]<std::size_t... I>(std::index_sequence<I...>) {
            (void)((index == I && (ok = ReadText(in, record.*std::get<I>(fields).member), true)) || ...);
        }
        (std::make_index_sequence<count>{});
        if (!ok) return false;
    } while (in.Consume(','));
    return in.Close('}');
}

template <class E> bool ReadText(TextReader& in, std::vector<E>& list) {
    if (!in.Open('[')) return false;
    std::vector<E> fresh;
    if (!in.Close(']')) {
        do {
            E element{};
            if (!ReadText(in, element)) return false;
            fresh.push_back(std::move(element));
        } while (in.Consume(','));
        if (!in.Close(']')) return false;
    }
    list = std::move(fresh);
    return true;
}

} // namespace json_detail

template <JsonObject T> Json ToJson(const T& record) {
    return json_detail::WriteValue(record);
}

template <JsonObject T> bool OverwriteFromJson(T& record, const ParsedJson& json, std::string* error) {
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
    std::string out;
    json_detail::AppendText(out, record);
    return out;
}

template <JsonObject T> bool OverwriteFromJsonText(T& record, std::string_view text, std::string* error) {
    {
        T                       copy = record;
        json_detail::TextReader in(text);
        if (json_detail::ReadText(in, copy) && in.AtEnd()) {
            record = std::move(copy);
            return true;
        }
    }
    std::string                     why;
    const std::optional<ParsedJson> json = ParseJson(text, &why);
    if (!json) {
        if (error) *error = why;
        return false;
    }
    return OverwriteFromJson(record, *json, error);
}

} // namespace vorrowdun::engine
