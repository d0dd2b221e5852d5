/*
 * Enciphers and deciphers whole strings in memory through one shared routine, Run, which drives
 * libcrypto's init, update and final calls. Failures split by direction: enciphering throws, while
 * deciphering returns none, since bad input is an expected case there.
 */
#include "engine/crypto/TripleDes.h"

#include <climits>
#include <memory>
#include <openssl/evp.h>
#include <stdexcept>

namespace vorrowdun::engine {

namespace {

constexpr std::size_t kBlock = 8;

struct CipherContextFree {
    void operator()(EVP_CIPHER_CTX* c) const { EVP_CIPHER_CTX_free(c); }
};
using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, CipherContextFree>;

// Runs the whole cipher over `in`; none when libcrypto refuses (for deciphering: bad padding).
// The two-key variant lives in the default provider of libcrypto 3, so no legacy provider is needed.
std::optional<std::string> Run(const TripleDesKey& key, std::string_view in, bool encrypt) {
    // libcrypto takes lengths as int; leaving one block spare keeps the padded length within int
    // too.
    if (in.size() > static_cast<std::size_t>(INT_MAX) - kBlock) return std::nullopt;
    CipherContext ctx(EVP_CIPHER_CTX_new());
    // The null test comes first, so init never gets a missing context. ECB takes no IV, hence the
    // last nullptr before the direction flag.
    if (!ctx ||
        EVP_CipherInit_ex(ctx.get(), EVP_des_ede_ecb(), nullptr, key.data(), nullptr, encrypt ? 1 : 0) != 1) {
        if (encrypt) throw std::runtime_error("Triple DES is not available from libcrypto");
        return std::nullopt;
    }
    // Padding adds 1 to 8 bytes, so 8 bytes of input need 16 of output. The surplus is cut off
    // below.
    std::string out(in.size() + kBlock, '\0');
    auto*       dst  = reinterpret_cast<unsigned char*>(out.data());
    int         body = 0;
    int         tail = 0;
    // Final must write right after what Update produced. When deciphering, it is also the step
    // that checks the padding.
    if (EVP_CipherUpdate(ctx.get(), dst, &body, reinterpret_cast<const unsigned char*>(in.data()),
                         static_cast<int>(in.size())) != 1 ||
        EVP_CipherFinal_ex(ctx.get(), dst + body, &tail) != 1) {
        return std::nullopt;
    }
    out.resize(static_cast<std::size_t>(body) + static_cast<std::size_t>(tail));
    return out;
}

} // namespace

std::string TripleDesEncrypt(const TripleDesKey& key, std::string_view plain) {
    std::optional<std::string> out = Run(key, plain, true);
    if (!out) throw std::runtime_error("Triple DES enciphering failed in libcrypto");
    return *std::move(out);
}

std::optional<std::string> TripleDesDecrypt(const TripleDesKey& key, std::string_view cipher) {
    if (cipher.empty() || cipher.size() % kBlock != 0) return std::nullopt;
    return Run(key, cipher, false);
}

} // namespace vorrowdun::engine
