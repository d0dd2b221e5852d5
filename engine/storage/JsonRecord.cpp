#include "engine/storage/JsonRecord.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace vorrowdun::engine {

namespace {

// What a float that is not finite is written as, since JSON has no such numbers.
float Finite(float v) {
    if (std::isnan(v)) return 0.0f;
    if (std::isinf(v))
        return v > 0 ? std::numeric_limits<float>::max() : std::numeric_limits<float>::lowest();
    return v;
}

} // namespace

double FloatForJson(float value) {
    value = Finite(value);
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

std::string DumpJson(const ParsedJson& json, int indent) {
    return json.dump(indent, ' ', false, ParsedJson::error_handler_t::replace);
}

namespace {
struct TooDeep {};
} // namespace

std::optional<ParsedJson> ParseJson(std::string_view text, std::string* why) {
    // The parser sees the depth of every value as it goes; what lies deeper than the limit is
    // never built, so no later copy or walk of it can run out of stack.
    const ParsedJson::parser_callback_t limit = [](int depth, ParsedJson::parse_event_t event, ParsedJson&) {
        const bool opens = event == ParsedJson::parse_event_t::object_start ||
                           event == ParsedJson::parse_event_t::array_start;
        if (opens && depth >= kMaxJsonDepth) throw TooDeep{};
        return true;
    };
    try {
        ParsedJson parsed = ParsedJson::parse(text.begin(), text.end(), limit, false);
        if (parsed.is_discarded()) {
            if (why) *why = "not JSON";
            return std::nullopt;
        }
        return std::optional<ParsedJson>(std::move(parsed));
    } catch (const TooDeep&) {
        if (why) *why = "nested deeper than " + std::to_string(kMaxJsonDepth) + " levels";
        return std::nullopt;
    }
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

bool ReadValue(const ParsedJson& j, bool& out, ReadError& error) {
    if (!j.is_boolean()) return Fail(error, "expected true or false");
    out = j.get<bool>();
    return true;
}

namespace {
JsonNumber NumberOf(const ParsedJson& j) {
    JsonNumber n;
    if (j.is_number_unsigned()) {
        n.kind      = JsonNumber::Kind::Unsigned;
        n.unsigned_ = j.get<std::uint64_t>();
    } else if (j.is_number_integer()) {
        n.kind    = JsonNumber::Kind::Signed;
        n.signed_ = j.get<std::int64_t>();
    } else {
        n.float_ = j.get<double>();
    }
    return n;
}
} // namespace

bool ReadNumber(const JsonNumber& n, int& out, ReadError& error) {
    constexpr auto lo = std::numeric_limits<std::int32_t>::min();
    constexpr auto hi = std::numeric_limits<std::int32_t>::max();
    switch (n.kind) {
    case JsonNumber::Kind::Unsigned:
        if (n.unsigned_ > static_cast<std::uint64_t>(hi)) break;
        out = static_cast<int>(n.unsigned_);
        return true;
    case JsonNumber::Kind::Signed:
        if (n.signed_ < lo || n.signed_ > hi) break;
        out = static_cast<int>(n.signed_);
        return true;
    case JsonNumber::Kind::Float:
        if (!(n.float_ >= lo && n.float_ <= hi) || n.float_ != std::trunc(n.float_)) break;
        out = static_cast<int>(n.float_);
        return true;
    }
    return Fail(error, "expected a whole number within 32 bits");
}

bool ReadNumber(const JsonNumber& n, float& out, ReadError& error) {
    // Halfway between the largest float and the next power of two; anything below rounds to a float.
    constexpr double kFloatLimit = 0x1.ffffffp+127;
    const double     v           = n.kind == JsonNumber::Kind::Unsigned ? static_cast<double>(n.unsigned_)
                                   : n.kind == JsonNumber::Kind::Signed ? static_cast<double>(n.signed_)
                                                                        : n.float_;
    if (!(std::fabs(v) < kFloatLimit)) return Fail(error, "expected a number within float range");
    out = static_cast<float>(v);
    return true;
}

bool ReadValue(const ParsedJson& j, int& out, ReadError& error) {
    if (!j.is_number()) return Fail(error, "expected a whole number");
    return ReadNumber(NumberOf(j), out, error);
}

bool ReadValue(const ParsedJson& j, float& out, ReadError& error) {
    if (!j.is_number()) return Fail(error, "expected a number");
    return ReadNumber(NumberOf(j), out, error);
}

bool ReadValue(const ParsedJson& j, std::string& out, ReadError& error) {
    if (!j.is_string()) return Fail(error, "expected text");
    out = j.get<std::string>();
    return true;
}

} // namespace json_detail

// ---- the text form

namespace {

// mantissa x 10^scale as the correctly rounded double, when that is quick: up to 15 digits and a
// power of ten up to 22 are both exact in a double, so one multiply or divide rounds once.
inline std::optional<double> QuickDecimal(std::uint64_t mantissa, int digits, int scale) {
    static constexpr double kPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                         1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                         1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    if (digits > 15 || scale < -22 || scale > 22) return std::nullopt;
    const double v = static_cast<double>(mantissa);
    return scale < 0 ? v / kPowers[-scale] : v * kPowers[scale];
}

// Lays out the digits d1 d2 ... dk of d1.d2...dk x 10^exponent the way the JSON library prints a
// number: plain up to 15 integer digits, "0.000ddd" down to 1e-4, else "d.ddde+XX"; always with
// a point or an exponent. Writes at `to` (at most 40 bytes) and gives the end.
char* LayOut(char* to, const char* digits, int k, int exponent) {
    constexpr int kMinExp = -4;
    constexpr int kMaxExp = 15;
    const int     n       = exponent + 1; // where the point goes, counted from the first digit
    const auto    put     = [&](const char* from, int count) {
        std::memcpy(to, from, static_cast<std::size_t>(count));
        to += count;
    };
    const auto zeros = [&](int count) {
        std::memset(to, '0', static_cast<std::size_t>(count));
        to += count;
    };
    if (k <= n && n <= kMaxExp) {
        put(digits, k), zeros(n - k), put(".0", 2);
    } else if (0 < n && n <= kMaxExp) {
        put(digits, n), put(".", 1), put(digits + n, k - n);
    } else if (kMinExp < n && n <= 0) {
        put("0.", 2), zeros(-n), put(digits, k);
    } else {
        put(digits, 1);
        if (k > 1) put(".", 1), put(digits + 1, k - 1);
        put(exponent < 0 ? "e-" : "e+", 2);
        const int a = exponent < 0 ? -exponent : exponent;
        if (a < 10) put("0", 1);
        to = std::to_chars(to, to + 4, a).ptr;
    }
    return to;
}

} // namespace

namespace json_detail {

void AppendText(std::string& out, bool v) {
    out.append(v ? "true" : "false");
}

void AppendText(std::string& out, int v) {
    char       text[16];
    const auto r = std::to_chars(text, text + sizeof text, v);
    out.append(text, r.ptr);
}

void AppendText(std::string& out, float v) {
    v = Finite(v);
    if (v == 0.0f) {
        out.append(std::signbit(v) ? "-0.0" : "0.0");
        return;
    }
    // The shortest digits of the float, "-d.ddde+XX", taken apart into digits and exponent.
    struct Decimal {
        char          digits[24];
        int           k        = 0;
        int           exponent = 0;
        std::uint64_t mantissa = 0;
    };
    const auto split = [](const char* at, const char* end, Decimal& d) {
        if (*at == '-') ++at;
        d.digits[d.k++] = *at++;
        if (*at == '.') {
            for (++at; *at != 'e'; ++at) d.digits[d.k++] = *at;
        }
        ++at; // 'e'
        const bool down = *at++ == '-';
        for (; at < end; ++at) d.exponent = d.exponent * 10 + (*at - '0');
        if (down) d.exponent = -d.exponent;
        for (int i = 0; i < d.k; ++i)
            d.mantissa = d.mantissa * 10 + static_cast<std::uint64_t>(d.digits[i] - '0');
    };
    char    sci[40];
    auto    r = std::to_chars(sci, sci + sizeof sci, v, std::chars_format::scientific);
    Decimal d;
    split(sci, r.ptr, d);
    // Should those digits read back through a double as the other neighbour (see FloatForJson),
    // the digits of the float's exact value are written instead.
    std::optional<double> back = QuickDecimal(d.mantissa, d.k, d.exponent - d.k + 1);
    if (!back) {
        back = 0.0;
        std::from_chars(sci, r.ptr, *back);
    }
    if (static_cast<float>(std::fabs(*back)) != std::fabs(v)) {
        r = std::to_chars(sci, sci + sizeof sci, static_cast<double>(v), std::chars_format::scientific);
        d = Decimal{};
        split(sci, r.ptr, d);
    }
    char  text[48];
    char* to = text;
    if (std::signbit(v)) *to++ = '-';
    to = LayOut(to, d.digits, d.k, d.exponent);
    out.append(text, static_cast<std::size_t>(to - text));
}

void AppendText(std::string& out, const std::string& v) {
    out.append(DumpJson(Json(v)));
}

bool TextReader::AtEnd() {
    SkipSpace();
    return at_ == text_.size();
}

bool TextReader::String(std::string_view& out) {
    SkipSpace();
    if (at_ >= text_.size() || text_[at_] != '"') return false;
    const std::size_t start = ++at_;
    while (at_ < text_.size()) {
        const auto c = static_cast<unsigned char>(text_[at_]);
        if (c == '"') {
            out = text_.substr(start, at_ - start);
            ++at_;
            return true;
        }
        if (c < 0x20 || c >= 0x80 || c == '\\') return false; // escapes and other bytes: the full parser
        ++at_;
    }
    return false;
}

bool TextReader::Key(std::string_view& key) {
    return String(key) && Consume(':');
}

bool TextReader::Literal(std::string_view word) {
    SkipSpace();
    if (text_.substr(at_, word.size()) != word) return false;
    at_ += word.size();
    return true;
}

bool TextReader::Bool(bool& out) {
    if (Literal("true")) return out = true, true;
    if (Literal("false")) return out = false, true;
    return false;
}

bool TextReader::Number(JsonNumber& out) {
    SkipSpace();
    const auto digit = [&] { return at_ < text_.size() && text_[at_] >= '0' && text_[at_] <= '9'; };
    const auto is    = [&](char c) { return at_ < text_.size() && text_[at_] == c; };
    // The digits are gathered for the quick conversion below as the grammar is checked.
    std::uint64_t mantissa  = 0;
    int           digits    = 0;
    int           fraction  = 0; // digits after the point
    int           exponent  = 0;
    int           expDigits = 0;
    const auto    take      = [&] {
        mantissa = mantissa * 10 + static_cast<std::uint64_t>(text_[at_] - '0');
        ++digits, ++at_;
    };
    const std::size_t start    = at_;
    const bool        negative = is('-');
    if (negative) ++at_;
    if (is('0')) {
        take();
    } else if (digit()) {
        while (digit() && digits < 19) take();
        while (digit()) ++at_, ++digits; // too long for the quick way
    } else {
        return false;
    }
    bool whole = true;
    if (is('.')) {
        ++at_;
        if (!digit()) return false;
        while (digit() && digits < 19) take(), ++fraction;
        while (digit()) ++at_, ++digits;
        whole = false;
    }
    if (is('e') || is('E')) {
        ++at_;
        const bool down = is('-');
        if (is('+') || is('-')) ++at_;
        if (!digit()) return false;
        for (; digit(); ++at_, ++expDigits) {
            if (expDigits < 6) exponent = exponent * 10 + (text_[at_] - '0');
        }
        if (down) exponent = -exponent;
        whole = false;
    }
    const char* first = text_.data() + start;
    const char* last  = text_.data() + at_;
    if (whole) {
        if (digits > 18) return false; // perhaps beyond 64 bits: the full parser decides
        if (negative) {
            out.kind    = JsonNumber::Kind::Signed;
            out.signed_ = -static_cast<std::int64_t>(mantissa);
        } else {
            out.kind      = JsonNumber::Kind::Unsigned;
            out.unsigned_ = mantissa;
        }
        return true;
    }
    out.kind = JsonNumber::Kind::Float;
    if (expDigits <= 6) {
        if (const std::optional<double> v = QuickDecimal(mantissa, digits, exponent - fraction)) {
            out.float_ = negative ? -*v : *v;
            return true;
        }
    }
    const auto r = std::from_chars(first, last, out.float_);
    return r.ec == std::errc() && r.ptr == last;
}

bool TextReader::SkipScalar() {
    SkipSpace();
    if (at_ >= text_.size()) return false;
    std::string_view text;
    bool             flag = false;
    JsonNumber       number;
    switch (text_[at_]) {
    case '"':
        return String(text);
    case 't':
    case 'f':
        return Bool(flag);
    case 'n':
        return Literal("null");
    default:
        return Number(number);
    }
}

bool TextReader::Skip() {
    std::string open; // the containers we are in, innermost last
    for (;;) {
        SkipSpace();
        if (at_ >= text_.size()) return false;
        const char c = text_[at_];
        if (c == '{' || c == '[') {
            if (depth_ + static_cast<int>(open.size()) >= kMaxJsonDepth) return false;
            ++at_;
            if (!Consume(c == '{' ? '}' : ']')) {
                open.push_back(c);
                std::string_view key;
                if (c == '{' && !Key(key)) return false;
                continue; // to the first element
            }
        } else if (!SkipScalar()) {
            return false;
        }
        // A value is complete: go on to the next element, or close containers.
        for (;;) {
            if (open.empty()) return true;
            if (Consume(',')) {
                std::string_view key;
                if (open.back() == '{' && !Key(key)) return false;
                break;
            }
            if (!Consume(open.back() == '{' ? '}' : ']')) return false;
            open.pop_back();
        }
    }
}

bool ReadText(TextReader& in, bool& out) {
    return in.Bool(out);
}

bool ReadText(TextReader& in, int& out) {
    JsonNumber n;
    ReadError  ignored;
    return in.Number(n) && ReadNumber(n, out, ignored);
}

bool ReadText(TextReader& in, float& out) {
    JsonNumber n;
    ReadError  ignored;
    return in.Number(n) && ReadNumber(n, out, ignored);
}

bool ReadText(TextReader& in, std::string& out) {
    std::string_view text;
    if (!in.String(text)) return false;
    out.assign(text);
    return true;
}

} // namespace json_detail

} // namespace vorrowdun::engine
