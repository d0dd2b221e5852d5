/*
 * Encrypts and then encodes on the way out, decodes and then decrypts on the way back, with one
 * stored digest as the key for both.
 */
#include "game/core/save/SecretCipher.h"

#include "engine/crypto/Base64.h"
#include "engine/crypto/Md5.h"
#include "engine/text/Utf8.h"

namespace vorrowdun {

SecretCipher::SecretCipher(std::string_view keyString) : key_(engine::Md5(keyString)) {}

std::string SecretCipher::Encipher(std::string_view text) const {
    return engine::Base64Encode(engine::TripleDesEncrypt(key_, text));
}

std::optional<std::string> SecretCipher::Decipher(std::string_view cipherText) const {
    const std::optional<std::string> bytes = engine::Base64Decode(cipherText);
    if (!bytes) return std::nullopt;
    std::optional<std::string> plain = engine::TripleDesDecrypt(key_, *bytes);
    if (!plain) return std::nullopt;
    // Text that is already valid is returned unchanged; only broken bytes lead to a repaired copy.
    if (engine::IsValidUtf8(*plain)) return plain;
    return engine::ToValidUtf8(*plain);
}

} // namespace vorrowdun
