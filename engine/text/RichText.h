// Colour tags in a text, as the game's texts carry them: "<color=red>" up to "</color>" colours
// what lies between. A name is a colour name (red, green, blue, yellow, white, black, ...) or
// "#RRGGBB" / "#RRGGBBAA"; tags nest, the innermost colour winning. A tag with another name, a
// closing tag with nothing open, or anything else in angle brackets stays in the text as written;
// a tag never closed colours the rest.
#pragma once

#include "engine/math/Color.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vorrowdun::engine {

// A part of the text without its tags, in a colour of its own: bytes [begin, end).
struct ColorRun {
    std::size_t begin = 0;
    std::size_t end   = 0;
    Color       color;

    bool operator==(const ColorRun&) const = default;
};

struct RichText {
    std::string           plain; // the text without its tags
    std::vector<ColorRun> runs;  // in order, not overlapping; the rest keeps the text's own colour
};

[[nodiscard]] RichText ParseRichText(std::string_view text);
// The text as a log shows it: the tags taken out.
[[nodiscard]] std::string StripRichText(std::string_view text);
// The colour a tag names; none for a name it does not know.
[[nodiscard]] std::optional<Color> ColorNamed(std::string_view name);

} // namespace vorrowdun::engine
