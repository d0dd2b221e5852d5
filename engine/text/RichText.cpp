/*
 * Splits tagged text into plain text and colour runs in one pass. ParseRichText copies ordinary
 * bytes to the plain text, keeps a stack of the open colours and ends a run at each tag it
 * accepts; ColorNamed decides whether an opening tag is accepted. Run positions count bytes of the
 * plain text, not of the input.
 */
#include "engine/text/RichText.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace vorrowdun::engine {

namespace {

struct NamedColor {
    std::string_view name;
    Color            color;
};

// clang-format off
constexpr std::array kNamed = {
    NamedColor{"black",   {0.0f,  0.0f,  0.0f}},
    NamedColor{"white",   {1.0f,  1.0f,  1.0f}},
    NamedColor{"red",     {1.0f,  0.0f,  0.0f}},
    NamedColor{"green",   {0.0f,  0.5f,  0.0f}},
    NamedColor{"lime",    {0.0f,  1.0f,  0.0f}},
    NamedColor{"blue",    {0.0f,  0.0f,  1.0f}},
    NamedColor{"yellow",  {1.0f,  0.92f, 0.016f}},
    NamedColor{"orange",  {1.0f,  0.65f, 0.0f}},
    NamedColor{"cyan",    {0.0f,  1.0f,  1.0f}},
    NamedColor{"magenta", {1.0f,  0.0f,  1.0f}},
    NamedColor{"purple",  {0.5f,  0.0f,  0.5f}},
    NamedColor{"brown",   {0.65f, 0.16f, 0.16f}},
    NamedColor{"grey",    {0.5f,  0.5f,  0.5f}},
    NamedColor{"gray",    {0.5f,  0.5f,  0.5f}},
};
// clang-format on

constexpr std::string_view kOpen  = "<color=";
constexpr std::string_view kClose = "</color>";

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

} // namespace

std::optional<Color> ColorNamed(std::string_view name) {
    if (!name.empty() && name.front() == '#') {
        const std::string_view hex = name.substr(1);
        if (hex.size() != 6 && hex.size() != 8) return std::nullopt;
        // Starting from 1 leaves the colour opaque when only six digits are given.
        float channel[4] = {1.0f, 1.0f, 1.0f, 1.0f};
        for (std::size_t k = 0; k < hex.size(); k += 2) {
            const int hi = HexDigit(hex[k]), lo = HexDigit(hex[k + 1]);
            if (hi < 0 || lo < 0) return std::nullopt;
            // Each pair of digits makes one channel: "80" is 8 * 16 + 0 = 128, stored as about
            // 0.502.
            channel[k / 2] = static_cast<float>(hi * 16 + lo) / 255.0f;
        }
        return Color{channel[0], channel[1], channel[2], channel[3]};
    }
    for (const NamedColor& n : kNamed) {
        // This form of std::equal compares the lengths too, so "re" does not match "red". Only the
        // tag's letters are lowered, so the names in the table must stay in lower case. The cast
        // is needed because tolower is undefined for negative char values.
        const bool same =
            std::equal(name.begin(), name.end(), n.name.begin(), n.name.end(),
                       [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
        if (same) return n.color;
    }
    return std::nullopt;
}

RichText ParseRichText(std::string_view text) {
    RichText           out;
    std::vector<Color> open; // the colours of the tags still open, innermost last
    std::size_t        runStart = 0;
    // Ends the part in the current colour where the plain text stands now.
    const auto cut = [&] {
        // Text outside any tag gives no run, nor does an empty stretch such as the one between two
        // adjacent tags.
        if (!open.empty() && out.plain.size() > runStart)
            out.runs.push_back({runStart, out.plain.size(), open.back()});
        runStart = out.plain.size();
    };
    for (std::size_t i = 0; i < text.size();) {
        if (text[i] == '<') {
            const std::string_view rest = text.substr(i);
            if (rest.starts_with(kOpen)) {
                const std::size_t end = rest.find('>');
                if (end != std::string_view::npos) {
                    if (const std::optional<Color> color =
                            ColorNamed(rest.substr(kOpen.size(), end - kOpen.size()))) {
                        // The text so far belongs to the outer colour, so it is cut before the new
                        // one is pushed. In "a<color=red>b</color>" this moves the start to 1, and
                        // the closing tag then records [1, 2) in red.
                        cut();
                        open.push_back(*color);
                        i += end + 1;
                        continue;
                    }
                }
            } else if (rest.starts_with(kClose) && !open.empty()) {
                // Cut while the closing colour is still on top; popping first would give its text
                // the outer colour.
                cut();
                open.pop_back();
                i += kClose.size();
                continue;
            }
        }
        // A '<' that starts no accepted tag ends up here as well. Only that one byte is passed
        // over, so in "<<color=red>" the second '<' still opens a tag.
        out.plain += text[i++];
    }
    // Gives a colour still open its run up to the end of the text.
    cut();
    return out;
}

std::string StripRichText(std::string_view text) {
    return ParseRichText(text).plain;
}

} // namespace vorrowdun::engine
