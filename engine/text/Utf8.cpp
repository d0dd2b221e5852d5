/*
 * Converts between UTF-8 bytes and code points, and checks or repairs byte strings. DecodeOne
 * reads for both DecodeUtf8 and IsValidUtf8 and takes at least one byte each time, so their loops
 * end. Ill-formed input turns into U+FFFD instead of failing, and ToValidUtf8 decodes and
 * re-encodes only when the check finds something wrong.
 */
#include "engine/text/Utf8.h"

#include <cstdint>

namespace vorrowdun::engine {

namespace {

struct Decoded {
    char32_t    codePoint; // U+FFFD for an ill-formed subpart
    std::size_t length;    // bytes taken, at least 1
    // Tells an error from a correctly encoded U+FFFD in the input, which gives the same code
    // point.
    bool        wellFormed = true;
};

// The second byte's range depends on the lead byte; that excludes overlong forms, surrogates and
// values above U+10FFFF. The bytes after it are plain continuation bytes.
Decoded DecodeOne(std::string_view s, std::size_t at) {
    // Plain char may be signed, so bytes are made unsigned before the range comparisons.
    const auto         byte = [&](std::size_t i) { return static_cast<std::uint8_t>(s[i]); };
    const std::uint8_t lead = byte(at);
    if (lead < 0x80) return {lead, 1};

    std::size_t  count = 0;
    char32_t     value = 0;
    std::uint8_t lo    = 0x80;
    std::uint8_t hi    = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        count = 1, value = lead & 0x1Fu;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        count = 2, value = lead & 0x0Fu;
        if (lead == 0xE0) lo = 0xA0;
        if (lead == 0xED) hi = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        count = 3, value = lead & 0x07u;
        if (lead == 0xF0) lo = 0x90;
        if (lead == 0xF4) hi = 0x8F;
    } else {
        // A stray continuation byte, C0, C1 and F5 to FF can start no sequence, so one byte is
        // taken.
        return {kReplacementCharacter, 1, false};
    }
    for (std::size_t i = 1; i <= count; ++i) {
        if (at + i >= s.size()) return {kReplacementCharacter, i, false};
        const std::uint8_t b = byte(at + i);
        // Length i covers the lead and the bytes accepted so far but not the offending one, which
        // is then decoded afresh. For E2 82 41 the loop stops at i = 2, and 41 is read next as
        // 'A'.
        if (b < lo || b > hi) return {kReplacementCharacter, i, false};
        // Each continuation byte adds six bits: C3 A9 starts with 3 and becomes 0xC0 | 0x29 =
        // U+00E9.
        value = (value << 6) | (b & 0x3Fu);
        // Only the second byte can have a narrowed range.
        lo = 0x80, hi = 0xBF;
    }
    return {value, count + 1};
}

} // namespace

std::u32string DecodeUtf8(std::string_view bytes) {
    std::u32string out;
    // Each code point uses up at least one byte, so this is always room enough.
    out.reserve(bytes.size());
    for (std::size_t at = 0; at < bytes.size();) {
        const Decoded d = DecodeOne(bytes, at);
        out.push_back(d.codePoint);
        at += d.length;
    }
    return out;
}

void AppendUtf8(std::string& out, char32_t cp) {
    if ((cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) cp = kReplacementCharacter;
    const auto put = [&](char32_t v) { out.push_back(static_cast<char>(v)); };
    if (cp < 0x80) {
        put(cp);
    } else if (cp < 0x800) {
        put(0xC0 | (cp >> 6)), put(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        // The top bits go into the lead byte and six into each byte after it: U+20AC gives E2 82
        // AC.
        put(0xE0 | (cp >> 12)), put(0x80 | ((cp >> 6) & 0x3F)), put(0x80 | (cp & 0x3F));
    } else {
        put(0xF0 | (cp >> 18)), put(0x80 | ((cp >> 12) & 0x3F)), put(0x80 | ((cp >> 6) & 0x3F)),
            put(0x80 | (cp & 0x3F));
    }
}

std::string EncodeUtf8(std::u32string_view codePoints) {
    std::string out;
    out.reserve(codePoints.size());
    for (char32_t cp : codePoints) AppendUtf8(out, cp);
    return out;
}

bool IsValidUtf8(std::string_view bytes) {
    for (std::size_t at = 0; at < bytes.size();) {
        if (static_cast<std::uint8_t>(bytes[at]) < 0x80) { // the common case, without the decoder
            ++at;
            continue;
        }
        const Decoded d = DecodeOne(bytes, at);
        if (!d.wellFormed) return false;
        at += d.length;
    }
    return true;
}

std::string ToValidUtf8(std::string_view bytes) {
    if (IsValidUtf8(bytes)) return std::string(bytes);
    return EncodeUtf8(DecodeUtf8(bytes));
}

} // namespace vorrowdun::engine
