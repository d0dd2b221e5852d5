/*
 * Hashes a byte string with a single libcrypto call, and throws unless that call succeeds and
 * fills the digest exactly.
 */
#include "engine/crypto/Md5.h"

#include <openssl/evp.h>
#include <stdexcept>

namespace vorrowdun::engine {

Md5Digest Md5(std::string_view data) {
    Md5Digest    digest{};
    unsigned int size = 0;
    if (EVP_Digest(data.data(), data.size(), digest.data(), &size, EVP_md5(), nullptr) != 1 ||
        size != digest.size()) {
        throw std::runtime_error("MD5 is not available from libcrypto");
    }
    return digest;
}

} // namespace vorrowdun::engine
