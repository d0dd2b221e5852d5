#include "game/core/save/SecretPrefsEntry.h"

#include "engine/crypto/Md5.h"
#include "engine/text/Utf8.h"

#include <cstdint>

namespace vorrowdun {

namespace {

struct Lead {
    std::size_t  continuations; // bytes after the lead
    std::uint8_t lo, hi;        // the range of the first of them
};

// Lead bytes of well-formed sequences; none for a byte that cannot start one.
std::optional<Lead> LeadOf(std::uint8_t b) {
    if (b >= 0xC2 && b <= 0xDF) return Lead{1, 0x80, 0xBF};
    if (b == 0xE0) return Lead{2, 0xA0, 0xBF};
    if ((b >= 0xE1 && b <= 0xEC) || b == 0xEE || b == 0xEF) return Lead{2, 0x80, 0xBF};
    if (b == 0xED) return Lead{2, 0x80, 0x9F};
    if (b == 0xF0) return Lead{3, 0x90, 0xBF};
    if (b >= 0xF1 && b <= 0xF3) return Lead{3, 0x80, 0xBF};
    if (b == 0xF4) return Lead{3, 0x80, 0x8F};
    return std::nullopt;
}

bool IsContinuation(std::uint8_t b) {
    return b >= 0x80 && b <= 0xBF;
}

} // namespace

std::string SecretPrefsEntry::DecodeDigest(std::string_view bytes) {
    const auto  at  = [&](std::size_t i) { return static_cast<std::uint8_t>(bytes[i]); };
    const auto  bad = [](std::string& out) { engine::AppendUtf8(out, engine::kReplacementCharacter); };
    std::string out;
    std::size_t i = 0;
    while (i < bytes.size()) {
        const std::uint8_t b = at(i);
        if (b < 0x80) {
            out.push_back(static_cast<char>(b));
            ++i;
            continue;
        }
        const std::optional<Lead> lead = LeadOf(b);
        if (!lead) {
            bad(out);
            ++i;
            continue;
        }
        // A continuation byte outside the lead's range: the pair is one replacement.
        if (i + 1 < bytes.size() && IsContinuation(at(i + 1)) &&
            (at(i + 1) < lead->lo || at(i + 1) > lead->hi)) {
            bad(out);
            i += 2;
            continue;
        }
        std::size_t next = i + 1;
        while (next < bytes.size() && next - i <= lead->continuations && IsContinuation(at(next))) ++next;
        if (next - i <= lead->continuations) {
            bad(out); // broken by a byte that does not continue it, or by the end
        } else {
            out.append(bytes.substr(i, next - i));
        }
        i = next;
    }
    return out;
}

std::string SecretPrefsEntry::KeyOf(std::string_view keyName) {
    const engine::Md5Digest digest = engine::Md5(keyName);
    return DecodeDigest(std::string_view(reinterpret_cast<const char*>(digest.data()), digest.size()));
}

SecretPrefsEntry SecretPrefsEntry::Make(std::string_view keyName, std::string_view plainValue,
                                        const SecretCipher& cipher) {
    return {KeyOf(keyName), cipher.Encipher(plainValue)};
}

} // namespace vorrowdun
