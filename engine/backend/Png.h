// Screenshots: a picture of the window as a PNG file (8-bit RGB), written beside the target and
// renamed over it so that a failed write leaves no half file.
#pragma once

#include "engine/backend/Window.h"

#include <filesystem>
#include <string>

namespace vorrowdun::engine {

// What went wrong, or an empty text.
[[nodiscard]] std::string WritePng(const std::filesystem::path& file, const Picture& picture);

// Reads a PNG written by WritePng (or any 8-bit RGB or RGBA one) back; throws
// std::runtime_error for anything else.
[[nodiscard]] Picture ReadPng(const std::filesystem::path& file);

} // namespace vorrowdun::engine
