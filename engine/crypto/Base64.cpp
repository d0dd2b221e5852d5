/*
 * Converts between bytes and Base64 text through libcrypto's block functions, 12288 plain bytes or
 * 16384 characters at a time, so a fixed stack buffer serves input of any length. Decoding first
 * runs the whole text through CheckStrict, because libcrypto is laxer than the rule kept here. The
 * padding count that check returns is then used to trim the decoded bytes.
 */
#include "engine/crypto/Base64.h"

#include <array>
#include <cstdint>
#include <openssl/evp.h>

namespace vorrowdun::engine {

namespace {

constexpr std::size_t kPlainChunk = 3 * 4096; // whole groups, so chunks join without padding
constexpr std::size_t kTextChunk  = 4 * 4096;
// Negative, so it can't be mistaken for the value 0, which stands for 'A'.
constexpr int         kNotBase64  = -1;

constexpr std::array<int, 256> MakeDecodeTable() {
    std::array<int, 256> t{};
    for (int& v : t) v = kNotBase64;
    constexpr std::string_view alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    for (std::size_t i = 0; i < alphabet.size(); ++i)
        t[static_cast<unsigned char>(alphabet[i])] = static_cast<int>(i);
    return t;
}
constexpr std::array<int, 256> kDecode = MakeDecodeTable();

// The cast keeps bytes above 127 from becoming negative indexes where char is signed.
int ValueOf(char c) {
    return kDecode[static_cast<unsigned char>(c)];
}

// How many "=" end `text`, or -1 when `text` is not strict Base64.
int CheckStrict(std::string_view text) {
    if (text.size() % 4 != 0) return -1;
    if (text.empty()) return 0;
    int padding = 0;
    // The text has at least four characters here, so size() - 2 is in range. A third "=" falls in
    // the data part and fails the loop below.
    if (text.back() == '=') padding = text[text.size() - 2] == '=' ? 2 : 1;
    const std::size_t data = text.size() - static_cast<std::size_t>(padding);
    for (std::size_t i = 0; i < data; ++i) {
        if (ValueOf(text[i]) == kNotBase64) return -1;
    }
    // The last data character carries bits beyond the final byte: 4 of them with "==", 2 with "=".
    const int last = ValueOf(text[data - 1]);
    // "TQ==" passes, since Q is 16 and its low four bits are zero; "TR==" fails, since R is 17.
    if (padding == 2 && (last & 0x0F) != 0) return -1;
    if (padding == 1 && (last & 0x03) != 0) return -1;
    return padding;
}

} // namespace

std::string Base64Encode(std::string_view bytes) {
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    // One byte more than the text, for the NUL that EVP_EncodeBlock writes after it.
    std::array<unsigned char, kTextChunk + 1> buffer{};
    for (std::size_t at = 0; at < bytes.size(); at += kPlainChunk) {
        const std::string_view chunk = bytes.substr(at, kPlainChunk);
        const int n = EVP_EncodeBlock(buffer.data(), reinterpret_cast<const unsigned char*>(chunk.data()),
                                      static_cast<int>(chunk.size()));
        out.append(reinterpret_cast<const char*>(buffer.data()), static_cast<std::size_t>(n));
    }
    return out;
}

std::optional<std::string> Base64Decode(std::string_view text) {
    const int padding = CheckStrict(text);
    if (padding < 0) return std::nullopt;
    std::string out;
    out.reserve(text.size() / 4 * 3);
    std::array<unsigned char, kPlainChunk> buffer{};
    for (std::size_t at = 0; at < text.size(); at += kTextChunk) {
        const std::string_view chunk = text.substr(at, kTextChunk);
        const int n = EVP_DecodeBlock(buffer.data(), reinterpret_cast<const unsigned char*>(chunk.data()),
                                      static_cast<int>(chunk.size()));
        if (n < 0) return std::nullopt;
        out.append(reinterpret_cast<const char*>(buffer.data()), static_cast<std::size_t>(n));
    }
    // libcrypto decodes the padding characters as zero bytes; drop them.
    out.resize(out.size() - static_cast<std::size_t>(padding));
    return out;
}

} // namespace vorrowdun::engine
