/*
 * Turns UTF-8 text into placed glyphs, and glyphs into atlas pixels. Shape decodes the text,
 * splits each line into runs of one face, shapes them with HarfBuzz and hands the glyphs to Wrap,
 * which breaks them into lines; its measures are fractions of the em and do not depend on a pixel
 * size. Glyph then renders one glyph at a given size with FreeType, places it in the atlas and
 * remembers it. EmojiFont does the same for colour pictures, scaled from one source size. When the
 * atlas has no room Glyph returns none, and ResetAtlas makes room but voids the positions given
 * out before.
 */
#include "engine/backend/Fonts.h"

#include "engine/core/Log.h"
#include "engine/text/Utf8.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <hb-ot.h>
#include <hb.h>
#include <string>

namespace vorrowdun::engine {

namespace {

// Debian's faces, in fallback order: Latin, Greek and Cyrillic; Thai; Hangul, kana and Han.
const FontFile kSystemFaces[] = {
    {"/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf", 0},     // fonts-noto-core
    {"/usr/share/fonts/truetype/noto/NotoSansThai-Regular.ttf", 0}, // fonts-noto-core
    {"/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc", 2},  // fonts-noto-cjk: the SC face
};

// Sizes are clamped to this range before the glyph caches are searched, so requests for 2 and 3
// pixels share the entry for 4.
constexpr int kMinPixels = 4;
constexpr int kMaxPixels = 256;

// Shape uses this to keep a combining mark in the run of its base letter even when the face lacks
// the mark, so that the two are shaped together.
bool IsMark(char32_t c) {
    const hb_unicode_general_category_t g = hb_unicode_general_category(hb_unicode_funcs_get_default(), c);
    return g == HB_UNICODE_GENERAL_CATEGORY_NON_SPACING_MARK ||
           g == HB_UNICODE_GENERAL_CATEGORY_SPACING_MARK || g == HB_UNICODE_GENERAL_CATEGORY_ENCLOSING_MARK;
}

} // namespace

// One font opened twice: ft renders glyphs and tells which characters exist, hb shapes. The
// destructor accepts a half-built Face, as when FreeType could not read the file and hb was never
// made.
struct Fonts::Face {
    FT_Face    ft         = nullptr;
    hb_font_t* hb         = nullptr;
    float      unitsPerEm = 1000.0f;

    ~Face() {
        if (hb) hb_font_destroy(hb);
        if (ft) FT_Done_Face(ft);
    }
    [[nodiscard]] bool Has(char32_t c) const { return FT_Get_Char_Index(ft, c) != 0; }
};

// Fonts that are not installed are left out without a warning, and the error_code overload keeps
// file system errors from throwing.
std::vector<FontFile> Fonts::SystemFaces() {
    std::vector<FontFile> found;
    for (const FontFile& f : kSystemFaces)
        if (std::error_code ec; std::filesystem::is_regular_file(f.path, ec)) found.push_back(f);
    return found;
}

Fonts::Fonts(std::vector<FontFile> preferred) {
    FT_Library library = nullptr;
    // After a failure faces_ stays empty: Shape then lays out empty boxes and counts them as
    // missing, and Glyph returns none.
    if (FT_Init_FreeType(&library) != 0) {
        Log::Error("fonts: FreeType does not start; texts are not drawn");
        return;
    }
    library_ = library;
    // The system faces follow the preferred ones. Shape starts a run with the first face that has
    // the character, so this order is the order of preference.
    for (const FontFile& f : SystemFaces()) preferred.push_back(f);
    for (const FontFile& f : preferred) {
        auto face = std::make_unique<Face>();
        if (FT_New_Face(library, f.path.c_str(), f.index, &face->ft) != 0) {
            face->ft = nullptr;
            Log::Warn("fonts: cannot read '" + f.path + "'");
            continue;
        }
        hb_blob_t* blob = hb_blob_create_from_file(f.path.c_str());
        hb_face_t* hbf  = hb_face_create(blob, static_cast<unsigned>(f.index));
        face->hb        = hb_font_create(hbf);
        // The font holds its own reference to the face, and the face to the blob, so the local
        // references are released at once.
        hb_face_destroy(hbf);
        hb_blob_destroy(blob);
        // A face that is not scalable may report 0, and the measures are divided by this value
        // later.
        face->unitsPerEm = static_cast<float>(face->ft->units_per_EM > 0 ? face->ft->units_per_EM : 1000);
        // Shaping in font units: positions are scaled to the text's size afterwards.
        hb_font_set_scale(face->hb, static_cast<int>(face->unitsPerEm), static_cast<int>(face->unitsPerEm));
        faces_.push_back(std::move(face));
    }
    if (faces_.empty()) Log::Error("fonts: no font found (install fonts-noto-core and fonts-noto-cjk)");
}

Fonts::~Fonts() {
    // The faces go first: FT_Done_FreeType closes the faces still open, and ~Face would then
    // release them a second time.
    faces_.clear();
    if (library_) FT_Done_FreeType(static_cast<FT_Library>(library_));
}

namespace {

// Where a line may break, by the characters on either side.
bool IsSpace(char32_t c) {
    return c == U' ' || c == U'\t' || c == U'\u3000';
}

// Scripts written without spaces between words: a line may break between any two clusters.
bool BreaksAnywhere(char32_t c) {
    return (c >= 0x0E00 && c <= 0x0E7F) || // Thai
           (c >= 0x3000 && c <= 0x30FF) || // CJK marks, hiragana, katakana
           (c >= 0x31F0 && c <= 0x31FF) || // small katakana
           (c >= 0x3400 && c <= 0x4DBF) || // Han, extension A
           (c >= 0x4E00 && c <= 0x9FFF) || // Han
           (c >= 0xF900 && c <= 0xFAFF) || // Han compatibility forms
           (c >= 0xFF00 && c <= 0xFFEF) || // full-width and half-width forms
           (c >= 0x20000 && c <= 0x3FFFF); // Han, further extensions
}

// Marks that close, and so never begin a line; and ones that open, and never end one.
constexpr std::u32string_view kNoLineStart = U"!),.:;?]}"
                                             U"、。，．：；？！）」』】〕〉》〗〙〛｝］｠〟ー…‥・ゝゞ々ぁぃぅ"
                                             U"ぇぉっゃゅょゎゕゖァィゥェォッャュョヮヵヶ"
                                             U"ㇰㇱㇲㇳㇴㇵㇶㇷㇸㇹㇺㇻㇼㇽㇾㇿ%％";
constexpr std::u32string_view kNoLineEnd = U"([{（「『【〔〈《〖〘〚｛［｟〝";

// The bans are tested before the permissions, so a closing mark stays with the Han character
// before it although Han may otherwise break anywhere. Two Latin letters never part here.
bool BreakBetween(char32_t before, char32_t after) {
    if (IsSpace(after)) return false; // a space stays with the word before it
    if (kNoLineStart.find(after) != std::u32string_view::npos) return false;
    if (kNoLineEnd.find(before) != std::u32string_view::npos) return false;
    return IsSpace(before) || BreaksAnywhere(before) || BreaksAnywhere(after);
}

// A glyph as shaped, before its line is known: `pen` is where its advance starts.
struct Shaped {
    PlacedGlyph glyph;
    float       pen     = 0.0f;
    float       advance = 0.0f;
    std::size_t cluster = 0; // the code point it begins at
};

// Wraps greedily: clusters are added while they fit into maxWidth, and an overfull line is cut at
// its last permitted break or, without one, in front of the cluster that overflows. Each call
// appends at least one line, so an empty source line still gets its place.
void Wrap(const std::vector<Shaped>& glyphs, const std::u32string& text,
          const std::vector<std::size_t>& byteOf, std::size_t lineStart, std::size_t lineEnd, float maxWidth,
          std::vector<ShapedLine>& lines) {
    // Clusters: glyphs that show the same characters, kept together on one line.
    struct Cluster {
        std::size_t first = 0, last = 0; // glyphs [first, last)
        std::size_t from = 0, to = 0;    // code points [from, to)
        float       pen = 0.0f, end = 0.0f;
    };
    std::vector<Cluster> clusters;
    for (std::size_t g = 0; g < glyphs.size(); ++g) {
        if (clusters.empty() || glyphs[g].cluster != glyphs[clusters.back().first].cluster)
            clusters.push_back({g, g, glyphs[g].cluster, glyphs[g].cluster, glyphs[g].pen, glyphs[g].pen});
        Cluster& c = clusters.back();
        c.last     = g + 1;
        // A mark may add no advance of its own, so the end is the furthest point reached by the
        // cluster's glyphs.
        c.end      = std::max(c.end, glyphs[g].pen + glyphs[g].advance);
    }
    // A ligature over code points 3 to 5 carries only the cluster value 3; with the next cluster
    // at 6, its range becomes [3, 6).
    for (std::size_t k = 0; k < clusters.size(); ++k)
        clusters[k].to = k + 1 < clusters.size() ? clusters[k + 1].from : lineEnd;

    // One line of clusters [a, b), without the spaces it ends with.
    const auto emit = [&](std::size_t a, std::size_t b) {
        ShapedLine line;
        // Only a source line without clusters takes the fallback, its own start.
        line.begin = byteOf[a < clusters.size() ? clusters[a].from : lineStart];
        line.end   = line.begin;
        while (b > a && IsSpace(text[clusters[b - 1].from])) --b;
        if (b > a) {
            // Pens run on along the whole source line, so each wrapped line is shifted back to
            // begin at 0.
            const float left = clusters[a].pen;
            for (std::size_t g = clusters[a].first; g < clusters[b - 1].last; ++g) {
                PlacedGlyph placed = glyphs[g].glyph;
                placed.position.x -= left;
                placed.source = byteOf[glyphs[g].cluster];
                line.glyphs.push_back(placed);
            }
            line.width = clusters[b - 1].end - left;
            line.end   = byteOf[clusters[b - 1].to];
        }
        lines.push_back(std::move(line));
    };
    // The list already holds the lines of earlier calls; this count shows whether the present call
    // has added one.
    const std::size_t before = lines.size();
    std::size_t       start = 0, lastBreak = 0;
    for (std::size_t k = 0; k < clusters.size(); ++k) {
        if (k > start && BreakBetween(text[clusters[k - 1].from], text[clusters[k].from])) lastBreak = k;
        // Spaces at the end of a line hang past its edge.
        if (k == start || IsSpace(text[clusters[k].from]) ||
            clusters[k].end - clusters[start].pen <= maxWidth)
            continue;
        // Say a space is cluster 5 and cluster 8 overflows: lastBreak is 6, so the line is [0, 6),
        // less its space, and the next begins at 6. A single long word has no break and is cut at
        // 8.
        const std::size_t at = lastBreak > start ? lastBreak : k;
        emit(start, at);
        start = lastBreak = at;
        while (start < clusters.size() && IsSpace(text[clusters[start].from])) ++start;
        // Clusters after the cut are measured again for the new line. The loop's increment passes
        // over the first of them, which is accepted whatever its width, so each line holds at
        // least one cluster and the loop moves on.
        k = start;
        if (k >= clusters.size()) break;
    }
    if (start < clusters.size() || lines.size() == before) emit(start, clusters.size());
}

} // namespace

ShapedText Fonts::Shape(std::string_view utf8, float maxWidth) const {
    ShapedText out;
    if (!faces_.empty()) {
        const Face& first = *faces_.front();
        out.ascent        = static_cast<float>(first.ft->ascender) / first.unitsPerEm;
        // FreeType gives the descender as a negative number below the baseline; descent is
        // positive.
        out.descent       = -static_cast<float>(first.ft->descender) / first.unitsPerEm;
        out.lineHeight    = static_cast<float>(first.ft->height) / first.unitsPerEm;
    }
    const std::u32string text = DecodeUtf8(utf8);
    // The byte each code point begins at (the text is read as decoded, repairs included).
    std::vector<std::size_t> byteOf(text.size() + 1, 0);
    {
        std::string encoded;
        for (std::size_t k = 0; k < text.size(); ++k) {
            byteOf[k] = encoded.size();
            AppendUtf8(encoded, text[k]);
        }
        // One entry past the last code point, so that a range ending with the text has a byte
        // offset too. For "aé" the offsets are 0, 1 and 3.
        byteOf[text.size()] = encoded.size();
    }

    std::vector<Shaped> glyphs;
    std::size_t         lineStart = 0;
    // The comparison includes the text's end, so empty text gives one empty line and a text ending
    // in a newline gives an empty last line.
    while (lineStart <= text.size()) {
        std::size_t lineEnd = text.find(U'\n', lineStart);
        if (lineEnd == std::u32string::npos) lineEnd = text.size();
        glyphs.clear();
        float pen = 0.0f;
        // Runs of one face.
        std::size_t i = lineStart;
        while (i < lineEnd) {
            int face = -1;
            for (int f = 0; f < FaceCount(); ++f)
                if (faces_[static_cast<std::size_t>(f)]->Has(text[i])) {
                    face = f;
                    break;
                }
            if (face < 0) {
                // Nothing has it: the first face's empty box, one advance wide.
                out.missing += 1;
                glyphs.push_back({{0, 0, {pen, 0.0f}}, pen, 0.5f, i});
                pen += 0.5f;
                ++i;
                continue;
            }
            const Face& run = *faces_[static_cast<std::size_t>(face)];
            // The run grows by what its own face has, not by the order of preference: Latin
            // letters after a Han character stay in the Han face if it has them.
            std::size_t j   = i + 1;
            while (j < lineEnd && (run.Has(text[j]) || IsMark(text[j]))) ++j;
            hb_buffer_t* buf = hb_buffer_create();
            // The whole text is passed with the run marked inside it. The shaper can then take the
            // neighbouring characters into account, and its cluster values index the whole text,
            // as byteOf requires.
            hb_buffer_add_utf32(buf, reinterpret_cast<const std::uint32_t*>(text.data()),
                                static_cast<int>(text.size()), static_cast<unsigned>(i),
                                static_cast<int>(j - i));
            hb_buffer_guess_segment_properties(buf);
            hb_shape(run.hb, buf, nullptr, 0);
            unsigned             count = 0;
            hb_glyph_info_t*     info  = hb_buffer_get_glyph_infos(buf, &count);
            hb_glyph_position_t* pos   = hb_buffer_get_glyph_positions(buf, &count);
            for (unsigned g = 0; g < count; ++g) {
                // An advance of 600 in a face of 1000 units per em becomes 0.6. The offsets move
                // only this glyph, while the advance moves the pen.
                const float ox      = static_cast<float>(pos[g].x_offset) / run.unitsPerEm;
                const float oy      = static_cast<float>(pos[g].y_offset) / run.unitsPerEm;
                const float advance = static_cast<float>(pos[g].x_advance) / run.unitsPerEm;
                // Glyph 0 is the font's sign for a missing character, such as a mark kept in the
                // run that this face lacks.
                if (info[g].codepoint == 0) out.missing += 1;
                glyphs.push_back({{face, info[g].codepoint, {pen + ox, oy}}, pen, advance, info[g].cluster});
                pen += advance;
            }
            hb_buffer_destroy(buf);
            i = j;
        }
        Wrap(glyphs, text, byteOf, lineStart, lineEnd, maxWidth, out.lines);
        // Steps over the newline; after the last line this is one past the text's size, which ends
        // the loop.
        lineStart = lineEnd + 1;
    }
    return out;
}

PictureAtlas::PictureAtlas(int size, int channels)
    : size_(size), channels_(channels), pixels_(static_cast<std::size_t>(size) * size * channels, 0) {}

// Fills rows from left to right and opens a new row under the tallest picture of the last. In an
// atlas 64 wide, two pictures of 30 by 20 stand at x 0 and 31; a third, 10 wide, no longer fits
// and goes to (0, 21). A refusal sets full_ and leaves the pictures already placed as they are.
std::optional<std::pair<int, int>> PictureAtlas::Place(int w, int h) {
    constexpr int kPadding = 1; // between pictures
    if (x_ + w + kPadding > size_) {
        x_ = 0;
        y_ += shelf_ + kPadding;
        shelf_ = 0;
    }
    if (y_ + h > size_ || w > size_) {
        full_ = true;
        return std::nullopt;
    }
    const std::pair<int, int> at{x_, y_};
    x_ += w + kPadding;
    shelf_   = std::max(shelf_, h);
    changed_ = true;
    return at;
}

// Coordinates are not checked, so they must lie within an area that Place returned.
std::uint8_t* PictureAtlas::At(int x, int y) {
    return pixels_.data() +
           (static_cast<std::size_t>(y) * static_cast<std::size_t>(size_) + static_cast<std::size_t>(x)) *
               static_cast<std::size_t>(channels_);
}

void PictureAtlas::Reset() {
    std::fill(pixels_.begin(), pixels_.end(), std::uint8_t{0});
    x_ = y_ = shelf_ = 0;
    full_            = false;
    changed_         = true;
}

// Failures are remembered as well: a glyph that cannot be loaded, or one without pixels such as a
// space, is stored as none and not rendered again until the atlas is reset.
std::optional<AtlasGlyph> Fonts::Glyph(int face, std::uint32_t glyph, int pixelSize) {
    if (face < 0 || face >= FaceCount()) return std::nullopt;
    pixelSize      = std::clamp(pixelSize, kMinPixels, kMaxPixels);
    const auto key = std::tuple{face, glyph, pixelSize};
    if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;

    FT_Face ft = faces_[static_cast<std::size_t>(face)]->ft;
    if (FT_Set_Pixel_Sizes(ft, 0, static_cast<FT_UInt>(pixelSize)) != 0 ||
        FT_Load_Glyph(ft, glyph, FT_LOAD_RENDER) != 0) {
        return glyphs_[key] = std::nullopt;
    }
    // The bitmap belongs to the face and is overwritten by the next glyph loaded, so its pixels
    // are copied out before returning.
    const FT_Bitmap& bitmap = ft->glyph->bitmap;
    const int        w      = static_cast<int>(bitmap.width);
    const int        h      = static_cast<int>(bitmap.rows);
    if (w == 0 || h == 0) return glyphs_[key] = std::nullopt;
    const auto place = atlas_.Place(w, h);
    if (!place) return std::nullopt; // not remembered: it is tried again after the reset
    AtlasGlyph a;
    a.x       = place->first;
    a.y       = place->second;
    a.width   = w;
    a.height  = h;
    a.bearing = {static_cast<float>(ft->glyph->bitmap_left), static_cast<float>(ft->glyph->bitmap_top)};
    // Copied row by row, since the bitmap's rows lie pitch bytes apart, which may be more than
    // their width, and the atlas has its own row length.
    for (int row = 0; row < h; ++row)
        std::memcpy(atlas_.At(a.x, a.y + row),
                    bitmap.buffer + static_cast<std::ptrdiff_t>(row) * bitmap.pitch,
                    static_cast<std::size_t>(w));
    return glyphs_[key] = a;
}

void Fonts::ResetAtlas() {
    // Pixels and cache are emptied together; a remembered glyph would otherwise point at cleared
    // pixels.
    atlas_.Reset();
    glyphs_.clear();
}

// ---- colour emoji

EmojiFont::EmojiFont(const std::string& path) {
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0) return;
    library_   = library;
    FT_Face ft = nullptr;
    // Without colour glyphs or a fixed bitmap size the constructor returns before setting face_,
    // which Glyph tests first.
    if (FT_New_Face(library, path.c_str(), 0, &ft) != 0 || !FT_HAS_COLOR(ft) || ft->num_fixed_sizes < 1) {
        if (ft) FT_Done_Face(ft);
        Log::Warn("fonts: no colour emoji in '" + path +
                  "' (install fonts-noto-color-emoji); symbols go undrawn");
        return;
    }
    // Its one size of pictures; each is scaled from it.
    FT_Select_Size(ft, 0);
    face_           = ft;
    hb_blob_t* blob = hb_blob_create_from_file(path.c_str());
    hb_face_t* hbf  = hb_face_create(blob, 0);
    hb_             = hb_font_create(hbf);
    hb_face_destroy(hbf);
    hb_blob_destroy(blob);
}

EmojiFont::~EmojiFont() {
    if (hb_) hb_font_destroy(static_cast<hb_font_t*>(hb_));
    if (face_) FT_Done_Face(static_cast<FT_Face>(face_));
    // The library goes last, because closing it would also close the face.
    if (library_) FT_Done_FreeType(static_cast<FT_Library>(library_));
}

namespace {

// The colour at (x, y) of a premultiplied BGRA bitmap, read between its pixels (0 outside).
std::array<float, 4> SampleBgra(const FT_Bitmap& b, float x, float y) {
    // Swaps blue and red, so the result is in RGBA order. Pixels outside count as transparent,
    // which softens the picture's edge.
    const auto at = [&](int px, int py) -> std::array<float, 4> {
        if (px < 0 || py < 0 || px >= static_cast<int>(b.width) || py >= static_cast<int>(b.rows)) return {};
        const unsigned char* p = b.buffer + static_cast<std::ptrdiff_t>(py) * b.pitch + px * 4;
        return {static_cast<float>(p[2]), static_cast<float>(p[1]), static_cast<float>(p[0]),
                static_cast<float>(p[3])};
    };
    // Pixel centres lie at half positions, hence the shift by 0.5: x = 2.75 blends pixels 2 and 3,
    // with a weight of 0.25 on pixel 3.
    const int   x0 = static_cast<int>(std::floor(x - 0.5f)), y0 = static_cast<int>(std::floor(y - 0.5f));
    const float fx = x - 0.5f - static_cast<float>(x0), fy = y - 0.5f - static_cast<float>(y0);
    const auto  a = at(x0, y0), b2 = at(x0 + 1, y0), c = at(x0, y0 + 1), d = at(x0 + 1, y0 + 1);
    std::array<float, 4> out{};
    for (int i = 0; i < 4; ++i)
        out[i] = (a[i] * (1 - fx) + b2[i] * fx) * (1 - fy) + (c[i] * (1 - fx) + d[i] * fx) * fy;
    return out;
}

} // namespace

std::optional<AtlasGlyph> EmojiFont::Glyph(std::string_view emoji, int pixelSize) {
    if (!face_ || emoji.empty()) return std::nullopt;
    pixelSize      = std::clamp(pixelSize, kMinPixels, kMaxPixels);
    const auto key = std::pair{std::string(emoji), pixelSize};
    if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;

    // The emoji's one glyph, as shaping makes it of the characters (joiners and selectors too).
    hb_buffer_t* buf = hb_buffer_create();
    hb_buffer_add_utf8(buf, emoji.data(), static_cast<int>(emoji.size()), 0, static_cast<int>(emoji.size()));
    hb_buffer_guess_segment_properties(buf);
    hb_shape(static_cast<hb_font_t*>(hb_), buf, nullptr, 0);
    unsigned         count = 0;
    hb_glyph_info_t* info  = hb_buffer_get_glyph_infos(buf, &count);
    const unsigned   gid   = count >= 1 ? info[0].codepoint : 0;
    hb_buffer_destroy(buf);
    auto* ft = static_cast<FT_Face>(face_);
    // A text that shapes to several glyphs, such as a joined sequence the font does not have, is
    // refused rather than drawn in part. The refusal is remembered, so the warning is not repeated
    // for that text and size before a reset.
    if (count != 1 || gid == 0 || FT_Load_Glyph(ft, gid, FT_LOAD_COLOR) != 0 ||
        ft->glyph->bitmap.pixel_mode != FT_PIXEL_MODE_BGRA || ft->glyph->bitmap.width == 0) {
        Log::Warn("fonts: the emoji font has no single picture for '" + std::string(emoji) + "'");
        return glyphs_[key] = std::nullopt;
    }
    const FT_Bitmap& src = ft->glyph->bitmap;
    // The longer side becomes pixelSize and the other keeps the proportion: 136 by 128 at size 34
    // gives a scale of 0.25 and 34 by 32. The lower limit of 1 keeps a very thin picture from
    // vanishing.
    const float scale    = static_cast<float>(pixelSize) / static_cast<float>(std::max(src.width, src.rows));
    const int   w        = std::max(1, static_cast<int>(std::lround(static_cast<float>(src.width) * scale)));
    const int   h        = std::max(1, static_cast<int>(std::lround(static_cast<float>(src.rows) * scale)));
    const auto  place    = atlas_.Place(w, h);
    // Not remembered, so the same emoji can be tried again after a reset.
    if (!place) return std::nullopt;

    // Each pixel the mean of a few samples over the source pixels it covers: smooth both when
    // the picture shrinks and when it grows.
    const int n = std::clamp(static_cast<int>(std::ceil(1.0f / scale)), 1, 8);
    // At a scale of 0.25, n is 4 and each pixel averages 16 samples. When the picture grows n is
    // 1, and the smoothing comes from SampleBgra alone.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            std::array<float, 4> sum{};
            for (int sy = 0; sy < n; ++sy)
                for (int sx = 0; sx < n; ++sx) {
                    // Maps the sample back to the source: at a scale of 0.25 with n = 4, the first
                    // sample of pixel 2 lies at (2 + 0.125) / 0.25 = 8.5, the centre of source
                    // pixel 8.
                    const auto c = SampleBgra(
                        src,
                        (static_cast<float>(x) + (static_cast<float>(sx) + 0.5f) / static_cast<float>(n)) /
                            scale,
                        (static_cast<float>(y) + (static_cast<float>(sy) + 0.5f) / static_cast<float>(n)) /
                            scale);
                    for (int i = 0; i < 4; ++i) sum[i] += c[i];
                }
            const float   k     = 1.0f / static_cast<float>(n * n);
            const float   alpha = sum[3] * k;
            std::uint8_t* dst   = atlas_.At(place->first + x, place->second + y);
            // A mean red of 64 under an alpha of 128 becomes 127. Where alpha is 0 the colour is
            // set to 0, which avoids dividing by zero.
            for (int i = 0; i < 3; ++i) // back from premultiplied
                dst[i] = static_cast<std::uint8_t>(
                    alpha > 0.0f ? std::clamp(sum[i] * k * 255.0f / alpha, 0.0f, 255.0f) : 0.0f);
            dst[3] = static_cast<std::uint8_t>(std::clamp(alpha, 0.0f, 255.0f));
        }
    AtlasGlyph a;
    a.x                 = place->first;
    a.y                 = place->second;
    a.width             = w;
    a.height            = h;
    return glyphs_[key] = a;
}

void EmojiFont::ResetAtlas() {
    atlas_.Reset();
    glyphs_.clear();
}

} // namespace vorrowdun::engine
