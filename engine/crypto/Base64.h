// Base64 text in the standard alphabet with "=" padding and no line breaks.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vorrowdun::engine {

[[nodiscard]] std::string Base64Encode(std::string_view bytes);

// Strict: the text must be whole groups of four characters from the standard alphabet, with "="
// only as the padding of the last group and the unused bits of that group zero. Anything else
// (white space and line breaks included) gives none. The empty text decodes to no bytes.
[[nodiscard]] std::optional<std::string> Base64Decode(std::string_view text);

} // namespace vorrowdun::engine
