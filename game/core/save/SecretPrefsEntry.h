// One encrypted setting as it is stored: a text setting whose key is derived from the MD5 digest
// of the key name and whose value is cipher text of the settings key string.
#pragma once

#include "game/core/save/SecretCipher.h"

#include <optional>
#include <string>
#include <string_view>

namespace vorrowdun {

struct SecretPrefsEntry {
    std::string key;   // the stored key (UTF-8)
    std::string value; // cipher text

    // The entry of `plainValue` under `keyName`.
    [[nodiscard]] static SecretPrefsEntry Make(std::string_view keyName, std::string_view plainValue,
                                               const SecretCipher& cipher);

    // The stored key of `keyName`: its digest bytes decoded by DecodeDigest.
    [[nodiscard]] static std::string KeyOf(std::string_view keyName);

    // Decodes bytes as UTF-8 the way the stored keys always have been: well-formed sequences are
    // their characters and each broken one is one U+FFFD, except that a lead byte followed by a
    // continuation byte outside its allowed range (E0 80-9F, ED A0-BF, F0 80-8F, F4 90-BF) gives
    // a single U+FFFD for both bytes. So E0 80 80 gives two U+FFFD, where the usual rule gives
    // three; existing settings are found only with this rule.
    [[nodiscard]] static std::string DecodeDigest(std::string_view bytes);
};

} // namespace vorrowdun
