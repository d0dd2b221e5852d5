// UTF-8 text: decoding to code points, encoding, and repair of ill-formed bytes. Decoding follows
// the usual replacement practice: each maximal ill-formed subpart becomes one U+FFFD, so
// E0 80 80 gives three of them and E2 82 41 gives U+FFFD then 'A'.
#pragma once

#include <string>
#include <string_view>

namespace vorrowdun::engine {

inline constexpr char32_t kReplacementCharacter = U'\uFFFD';

[[nodiscard]] std::u32string DecodeUtf8(std::string_view bytes);

// Appends one code point; a surrogate or a value above U+10FFFF is written as U+FFFD.
void                      AppendUtf8(std::string& out, char32_t codePoint);
[[nodiscard]] std::string EncodeUtf8(std::u32string_view codePoints);

[[nodiscard]] bool IsValidUtf8(std::string_view bytes);
// `bytes` with every ill-formed subpart replaced by U+FFFD; valid text comes back unchanged.
[[nodiscard]] std::string ToValidUtf8(std::string_view bytes);

} // namespace vorrowdun::engine
