// Text for the interface: FreeType faces in a fallback chain (the manifest's font first when its
// file can be read, then Debian's Noto faces for Latin, Cyrillic and Thai, and for Korean,
// Japanese and Chinese), HarfBuzz shaping each run of one face (Thai marks sit on their
// letters), lines wrapped to a width, and a glyph atlas of 8-bit coverage that the drawing
// uploads when it changed. Apart from them, the colour emoji the interface's symbols are drawn
// with: Debian's Noto Color Emoji, whose pictures are colour bitmaps of one fixed size, scaled
// here to the size each is drawn at.
#pragma once

#include "engine/math/Vector.h"

#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

namespace vorrowdun::engine {

// A font file and the face within it (collections hold several).
struct FontFile {
    std::string path;
    int         index = 0;
};

// One shaped glyph, in units of the text's size 1 (a size-30 text multiplies by 30): x along
// the baseline from the line's start, y up from the baseline.
struct PlacedGlyph {
    int           face  = 0; // in the chain
    std::uint32_t glyph = 0; // 0: the face has no glyph for it
    Vector2       position;
    std::size_t   source = 0; // the byte of the text where the characters it shows begin
};

struct ShapedLine {
    std::vector<PlacedGlyph> glyphs;
    float                    width = 0.0f;
    // The bytes of the text the line shows: [begin, end), without the spaces it broke at.
    std::size_t begin = 0;
    std::size_t end   = 0;
};

struct ShapedText {
    std::vector<ShapedLine> lines;             // split at '\n'
    float                   ascent     = 0.8f; // above the baseline
    float                   descent    = 0.2f; // below it
    float                   lineHeight = 1.2f; // baseline to baseline
    // Glyphs no face of the chain has.
    int missing = 0;
};

// A glyph's picture in the atlas.
struct AtlasGlyph {
    int     x = 0, y = 0, width = 0, height = 0; // atlas pixels, y down
    Vector2 bearing;                             // pixels from the pen to the top-left corner (y up)
};

// A square atlas of pictures of any size, `channels` bytes a pixel, rows top to bottom, packed
// on shelves left to right and top to bottom; `Changed` until the drawing took it.
class PictureAtlas {
public:
    PictureAtlas(int size, int channels);

    // Room for a picture `w` x `h`: where its top left corner goes; none when the atlas has no
    // room left for it (Full() then, until the next Reset).
    [[nodiscard]] std::optional<std::pair<int, int>> Place(int w, int h);
    // The pixel at (x, y): `channels` bytes, and the rest of its row after it.
    [[nodiscard]] std::uint8_t* At(int x, int y);
    // Empties it.
    void Reset();

    [[nodiscard]] bool                             Full() const { return full_; }
    [[nodiscard]] const std::vector<std::uint8_t>& Pixels() const { return pixels_; }
    [[nodiscard]] bool                             Changed() const { return changed_; }
    void                                           Taken() { changed_ = false; }

private:
    int                       size_, channels_;
    std::vector<std::uint8_t> pixels_;
    int                       x_ = 0, y_ = 0, shelf_ = 0;
    bool                      full_    = false;
    bool                      changed_ = true;
};

class Fonts {
public:
    static constexpr int kAtlasSize = 2048;

    // The faces of the Debian font packages that exist on this machine, in fallback order.
    [[nodiscard]] static std::vector<FontFile> SystemFaces();

    // `preferred` (may be empty) goes before the system faces. Faces that cannot be read are
    // logged and left out.
    explicit Fonts(std::vector<FontFile> preferred = {});
    ~Fonts();
    Fonts(const Fonts&)            = delete;
    Fonts& operator=(const Fonts&) = delete;

    [[nodiscard]] int FaceCount() const { return static_cast<int>(faces_.size()); }

    // Splits the UTF-8 text into lines and runs of one face (the first face of the chain that
    // has the character; a run keeps its face while it has the next one) and shapes each. A line
    // wider than `maxWidth` (in units of the text's size 1) is wrapped: at spaces in Latin,
    // Cyrillic, Korean and the like, and between any two clusters of Chinese, Japanese and Thai,
    // never before a closing mark (。，！」…) or after an opening one (「（…); a word wider than
    // the whole line is cut where it no longer fits.
    [[nodiscard]] ShapedText Shape(std::string_view utf8,
                                   float            maxWidth = std::numeric_limits<float>::infinity()) const;

    // The glyph drawn `pixelSize` pixels high, rendered into the atlas on first use; none when it
    // has no picture (a space) or the atlas is full until the next Reset.
    [[nodiscard]] std::optional<AtlasGlyph> Glyph(int face, std::uint32_t glyph, int pixelSize);
    // Empties the atlas (when it ran full).
    void               ResetAtlas();
    [[nodiscard]] bool AtlasFull() const { return atlas_.Full(); }

    // The atlas, kAtlasSize squared, 8-bit coverage.
    [[nodiscard]] PictureAtlas& Atlas() { return atlas_; }

private:
    struct Face;

    std::vector<std::unique_ptr<Face>> faces_;
    void*                              library_ = nullptr; // FT_Library

    PictureAtlas                                                             atlas_{kAtlasSize, 1};
    std::map<std::tuple<int, std::uint32_t, int>, std::optional<AtlasGlyph>> glyphs_;
};

// The colour emoji, each drawn as one picture (a sequence such as a flag or "❤️" shapes to one).
class EmojiFont {
public:
    static constexpr int kAtlasSize = 1024;
    // fonts-noto-color-emoji
    static constexpr const char* kDebianFace = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf";

    // A face that cannot be read is logged, and no emoji is drawn.
    explicit EmojiFont(const std::string& path = kDebianFace);
    ~EmojiFont();
    EmojiFont(const EmojiFont&)            = delete;
    EmojiFont& operator=(const EmojiFont&) = delete;

    [[nodiscard]] bool Loaded() const { return face_ != nullptr; }
    // The emoji's picture, its longer side `pixelSize` pixels, in the atlas (rendered on first
    // use); none when the face lacks it, or the atlas is full until the next Reset. Its bearing
    // is 0.
    [[nodiscard]] std::optional<AtlasGlyph> Glyph(std::string_view emoji, int pixelSize);
    void                                    ResetAtlas();
    [[nodiscard]] bool                      AtlasFull() const { return atlas_.Full(); }

    // The atlas, kAtlasSize squared, RGBA (not premultiplied).
    [[nodiscard]] PictureAtlas& Atlas() { return atlas_; }

private:
    void*                                                            library_ = nullptr; // FT_Library
    void*                                                            face_    = nullptr; // FT_Face
    void*                                                            hb_      = nullptr; // hb_font_t
    PictureAtlas                                                     atlas_{kAtlasSize, 4};
    std::map<std::pair<std::string, int>, std::optional<AtlasGlyph>> glyphs_;
};

} // namespace vorrowdun::engine
