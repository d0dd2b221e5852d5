// The text cipher of the slot files and the encrypted settings: two-key Triple DES keyed by the
// MD5 digest of a key string, ECB mode with PKCS7 padding, over UTF-8 text, written as standard
// Base64. It keeps files and settings from being read or edited by hand; the key ships with the
// game, so it is no protection against a determined reader.
#pragma once

#include "engine/crypto/TripleDes.h"

#include <optional>
#include <string>
#include <string_view>

namespace vorrowdun {

class SecretCipher {
public:
    // The key string is digested at once and not kept.
    explicit SecretCipher(std::string_view keyString);

    [[nodiscard]] std::string Encipher(std::string_view text) const;
    // None when `cipherText` is not strict Base64 or does not decipher to valid padding. A wrong
    // key still passes the padding check now and then: callers check what they get. Bytes that
    // are not UTF-8 come back as U+FFFD.
    [[nodiscard]] std::optional<std::string> Decipher(std::string_view cipherText) const;

private:
    engine::TripleDesKey key_;
};

} // namespace vorrowdun
