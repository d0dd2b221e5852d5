// MD5 digests: the save files' and encrypted settings' cipher keys are the digest of a key text.
// MD5 is no protection on its own; here it only turns a text into 16 key bytes.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace vorrowdun::engine {

using Md5Digest = std::array<std::uint8_t, 16>;

// The digest of the bytes of `data` (pass UTF-8 text as it is).
[[nodiscard]] Md5Digest Md5(std::string_view data);

} // namespace vorrowdun::engine
