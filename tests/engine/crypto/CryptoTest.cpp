/*
 * Pins MD5, two-key Triple DES and Base64 to fixed vectors and checks what the two decoders
 * refuse. The parts form one chain: the 16-byte digest of a key text is used directly as the
 * cipher key, the cipher returns raw bytes, and Base64 turns those into text. On the way back both
 * decoders return an optional that is empty for malformed input, so a test checks it before using
 * the contents. The hex helpers only let binary values be written as readable text.
 */
#include "engine/crypto/Base64.h"
#include "engine/crypto/Md5.h"
#include "engine/crypto/TripleDes.h"

#include <gtest/gtest.h>
#include <string>

namespace vorrowdun::engine {
namespace {

// The loop variable is an unsigned char so that bytes from 0x80 up give an index from 0 to 15; a
// signed one would go negative. 0xAB gives 'a' from the high half and 'b' from the low.
std::string Hex(std::string_view bytes) {
    static constexpr char digits[] = "0123456789abcdef";
    std::string           out;
    for (unsigned char b : bytes) out += {digits[b >> 4], digits[b & 15]};
    return out;
}
std::string Hex(const Md5Digest& d) {
    return Hex(std::string_view(reinterpret_cast<const char*>(d.data()), d.size()));
}

std::string FromHex(std::string_view hex) {
    std::string out;
    // Takes two digits at a time, and the condition drops an odd digit at the end. std::stoi
    // throws if a pair does not begin with a hex digit.
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        out.push_back(static_cast<char>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
    return out;
}

TripleDesKey KeyFromHex(std::string_view hex) {
    TripleDesKey key{};
    const auto   bytes = FromHex(hex);
    // The copy does not look at the key's size, so the text must not decode to more bytes than the
    // key holds. A shorter text leaves the rest zero.
    std::copy(bytes.begin(), bytes.end(), key.begin());
    return key;
}

// The longer texts matter for MD5's 64-byte blocks: 62 characters leave no room for the end mark
// and length, so a second block is needed, and 80 characters cross the block limit by themselves.
TEST(Md5, MatchesTheKnownDigests) {
    const struct {
        std::string_view text, digest;
    } cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
         "d174ab98d277d9f5a5611c2c9f419d9f"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
        {"TestKey0123456789AB", "f9045da5c6bfccf653a3da62d822bdb6"},
    };
    for (const auto& c : cases) EXPECT_EQ(Hex(Md5(c.text)), c.digest) << '"' << c.text << '"';
}

TEST(TripleDes, TwoEqualHalvesActAsSingleDes) {
    // The classic single-DES example; with K1 == K2 the three passes collapse to one.
    const TripleDesKey key    = KeyFromHex("133457799BBCDFF1133457799BBCDFF1");
    const std::string  cipher = TripleDesEncrypt(key, FromHex("0123456789ABCDEF"));
    ASSERT_EQ(cipher.size(), 16u) << "a full block of padding follows a whole block";
    EXPECT_EQ(Hex(cipher.substr(0, 8)), "85e813540f0ab405");
}

TEST(TripleDes, KeyedByTheDigestOfAKeyTextItMatchesTheKnownEnvelopes) {
    const TripleDesKey key = Md5("TestKey0123456789AB");
    // The plain texts cover the padding sizes: an empty text becomes 8 bytes of padding, "35" gets
    // 6, and the 15-character JSON gets a single one to reach 16.
    const struct {
        std::string_view plain, base64;
    } cases[] = {
        {"", "jDyZmfNvQSM="},
        {"35", "386e4gIne50="},
        {R"({"saved":false})", "JtwkGkXDY5L8WWrJkm9B5g=="},
    };
    for (const auto& c : cases) {
        const std::string cipher = TripleDesEncrypt(key, c.plain);
        EXPECT_EQ(Base64Encode(cipher), c.base64) << c.plain;
        EXPECT_EQ(TripleDesDecrypt(key, cipher), std::string(c.plain));
    }
}

TEST(TripleDes, DecipheringRefusesWhatIsNotWholeBlocksWithPadding) {
    const TripleDesKey key    = Md5("TestKey0123456789AB");
    const std::string  cipher = TripleDesEncrypt(key, "ABCDEFGH"); // one data block, one padding block
    EXPECT_EQ(TripleDesDecrypt(key, ""), std::nullopt);
    EXPECT_EQ(TripleDesDecrypt(key, cipher.substr(0, 7)), std::nullopt);
    // 17 bytes: two sound blocks and one stray byte. The whole input is refused and the leading
    // blocks are not returned.
    EXPECT_EQ(TripleDesDecrypt(key, cipher + "x"), std::nullopt);
    EXPECT_EQ(TripleDesDecrypt(key, cipher.substr(0, 8)), std::nullopt) << "deciphers to ...'H', not padding";
}

TEST(TripleDes, AWrongKeyCanPassThePaddingCheckWithGarbage) {
    // Callers must check what they get: this one ends in a 01 byte.
    const auto cipher = Base64Decode("JtwkGkXDY5L8WWrJkm9B5g==");
    ASSERT_TRUE(cipher);
    const auto plain = TripleDesDecrypt(Md5("WrongKey00000000713"), *cipher);
    ASSERT_TRUE(plain);
    // One padding byte is taken off 16, which is also the length of the real text, so the size
    // cannot reveal the wrong key either.
    EXPECT_EQ(plain->size(), 15u);
    EXPECT_NE(*plain, R"({"saved":false})");
}

TEST(Base64, EncodesAndDecodesTheStandardVectors) {
    const struct {
        std::string_view bytes, text;
    } cases[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
        {"\xfb\xff", "+/8="},
    };
    // The last case reaches the end of the alphabet: FB FF splits into the 6-bit values 62, 63 and
    // 60, which are '+', '/' and '8'.
    for (const auto& c : cases) {
        EXPECT_EQ(Base64Encode(c.bytes), c.text);
        EXPECT_EQ(Base64Decode(c.text), std::string(c.bytes)) << c.text;
    }
}

TEST(Base64, EveryByteAndLongTextsRoundTrip) {
    std::string all;
    for (int i = 0; i < 256; ++i) all.push_back(static_cast<char>(i));
    std::string longer;
    for (int i = 0; i < 200; ++i) longer += all; // 51200 bytes: several internal chunks
    // Dropping the first byte shifts all later ones against the 3-byte groups, and the lengths
    // leave remainders of one and two bytes.
    for (const std::string& bytes : {all, longer, longer.substr(1)}) {
        const std::string text = Base64Encode(bytes);
        // Integer division rounds up to whole groups: 256 bytes make 86 groups, so 344 characters.
        EXPECT_EQ(text.size(), (bytes.size() + 2) / 3 * 4);
        EXPECT_EQ(text.find('\n'), std::string::npos);
        EXPECT_EQ(Base64Decode(text), bytes);
    }
}

TEST(Base64, RefusesAnythingButStrictText) {
    // In "Zh==" the 'h' stands for 33, binary 100001, but only its top two bits belong to the
    // byte; the rest must be zero. The last entry needs its explicit length, or the text would end
    // at the null character.
    const std::string_view bad[] = {
        "Zg",        // not whole groups
        "Zg=",       // short padding
        "Zg===",     // too much padding
        "====",      // padding only
        "Z===",      // three pad characters
        "Zg==Zm8=",  // padding inside the text
        "=Zg=",      // padding first
        "Zm9v\n",    // line break
        " Zm9v",     // white space
        "Zm9v YmFy", // white space inside
        "Zm-v",      // the URL-safe alphabet
        "Zm_v",      // the URL-safe alphabet
        "Zh==",      // unused bits set
        "Zm9=",      // unused bits set
        "!!!notbase64", std::string_view("Zm\0v", 4),
    };
    for (std::string_view text : bad) EXPECT_EQ(Base64Decode(text), std::nullopt) << '"' << text << '"';
}

} // namespace
} // namespace vorrowdun::engine
