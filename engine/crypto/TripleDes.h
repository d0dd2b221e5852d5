// Two-key Triple DES (encrypt with K1, decrypt with K2, encrypt with K1) in ECB mode with PKCS7
// padding to 8-byte blocks: the envelope of the save files and the encrypted settings.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vorrowdun::engine {

// K1 followed by K2; an MD5 digest is used as it is.
using TripleDesKey = std::array<std::uint8_t, 16>;

// Enciphers any bytes; the result is a whole number of blocks (an empty input gives one block of
// padding). Throws std::runtime_error only when libcrypto cannot provide the cipher at all.
[[nodiscard]] std::string TripleDesEncrypt(const TripleDesKey& key, std::string_view plain);

// Deciphers `cipher`; none when it is not a whole, non-zero number of blocks or its last block
// does not end in valid padding. A wrong key still passes the padding check now and then and
// gives garbage, so callers check what they get.
[[nodiscard]] std::optional<std::string> TripleDesDecrypt(const TripleDesKey& key, std::string_view cipher);

} // namespace vorrowdun::engine
