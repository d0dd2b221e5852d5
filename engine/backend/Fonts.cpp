#include "engine/backend/Fonts.h"

#include "engine/core/Log.h"
#include "engine/text/Utf8.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <algorithm>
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

constexpr int kMinPixels = 4;
constexpr int kMaxPixels = 256;
constexpr int kPadding   = 1; // between glyphs in the atlas

bool IsMark(char32_t c) {
    const hb_unicode_general_category_t g = hb_unicode_general_category(hb_unicode_funcs_get_default(), c);
    return g == HB_UNICODE_GENERAL_CATEGORY_NON_SPACING_MARK ||
           g == HB_UNICODE_GENERAL_CATEGORY_SPACING_MARK || g == HB_UNICODE_GENERAL_CATEGORY_ENCLOSING_MARK;
}

} // namespace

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

std::vector<FontFile> Fonts::SystemFaces() {
    std::vector<FontFile> found;
    for (const FontFile& f : kSystemFaces)
        if (std::error_code ec; std::filesystem::is_regular_file(f.path, ec)) found.push_back(f);
    return found;
}

Fonts::Fonts(std::vector<FontFile> preferred) : atlas_(static_cast<std::size_t>(kAtlasSize) * kAtlasSize, 0) {
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0) {
        Log::Error("fonts: FreeType does not start; texts are not drawn");
        return;
    }
    library_ = library;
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
        hb_face_destroy(hbf);
        hb_blob_destroy(blob);
        face->unitsPerEm = static_cast<float>(face->ft->units_per_EM > 0 ? face->ft->units_per_EM : 1000);
        // Shaping in font units: positions are scaled to the text's size afterwards.
        hb_font_set_scale(face->hb, static_cast<int>(face->unitsPerEm), static_cast<int>(face->unitsPerEm));
        faces_.push_back(std::move(face));
    }
    if (faces_.empty()) Log::Error("fonts: no font found (install fonts-noto-core and fonts-noto-cjk)");
}

Fonts::~Fonts() {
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
        c.end      = std::max(c.end, glyphs[g].pen + glyphs[g].advance);
    }
    for (std::size_t k = 0; k < clusters.size(); ++k)
        clusters[k].to = k + 1 < clusters.size() ? clusters[k + 1].from : lineEnd;

    // One line of clusters [a, b), without the spaces it ends with.
    const auto emit = [&](std::size_t a, std::size_t b) {
        ShapedLine line;
        line.begin = byteOf[a < clusters.size() ? clusters[a].from : lineStart];
        line.end   = line.begin;
        while (b > a && IsSpace(text[clusters[b - 1].from])) --b;
        if (b > a) {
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
    const std::size_t before = lines.size();
    std::size_t       start = 0, lastBreak = 0;
    for (std::size_t k = 0; k < clusters.size(); ++k) {
        if (k > start && BreakBetween(text[clusters[k - 1].from], text[clusters[k].from])) lastBreak = k;
        // Spaces at the end of a line hang past its edge.
        if (k == start || IsSpace(text[clusters[k].from]) ||
            clusters[k].end - clusters[start].pen <= maxWidth)
            continue;
        const std::size_t at = lastBreak > start ? lastBreak : k;
        emit(start, at);
        start = lastBreak = at;
        while (start < clusters.size() && IsSpace(text[clusters[start].from])) ++start;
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
        byteOf[text.size()] = encoded.size();
    }

    std::vector<Shaped> glyphs;
    std::size_t         lineStart = 0;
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
            std::size_t j   = i + 1;
            while (j < lineEnd && (run.Has(text[j]) || IsMark(text[j]))) ++j;
            hb_buffer_t* buf = hb_buffer_create();
            hb_buffer_add_utf32(buf, reinterpret_cast<const std::uint32_t*>(text.data()),
                                static_cast<int>(text.size()), static_cast<unsigned>(i),
                                static_cast<int>(j - i));
            hb_buffer_guess_segment_properties(buf);
            hb_shape(run.hb, buf, nullptr, 0);
            unsigned             count = 0;
            hb_glyph_info_t*     info  = hb_buffer_get_glyph_infos(buf, &count);
            hb_glyph_position_t* pos   = hb_buffer_get_glyph_positions(buf, &count);
            for (unsigned g = 0; g < count; ++g) {
                const float ox      = static_cast<float>(pos[g].x_offset) / run.unitsPerEm;
                const float oy      = static_cast<float>(pos[g].y_offset) / run.unitsPerEm;
                const float advance = static_cast<float>(pos[g].x_advance) / run.unitsPerEm;
                if (info[g].codepoint == 0) out.missing += 1;
                glyphs.push_back({{face, info[g].codepoint, {pen + ox, oy}}, pen, advance, info[g].cluster});
                pen += advance;
            }
            hb_buffer_destroy(buf);
            i = j;
        }
        Wrap(glyphs, text, byteOf, lineStart, lineEnd, maxWidth, out.lines);
        lineStart = lineEnd + 1;
    }
    return out;
}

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
    const FT_Bitmap& bitmap = ft->glyph->bitmap;
    const int        w      = static_cast<int>(bitmap.width);
    const int        h      = static_cast<int>(bitmap.rows);
    if (w == 0 || h == 0) return glyphs_[key] = std::nullopt;
    if (shelfX_ + w + kPadding > kAtlasSize) {
        shelfX_ = 0;
        shelfY_ += shelfH_ + kPadding;
        shelfH_ = 0;
    }
    if (shelfY_ + h > kAtlasSize || w > kAtlasSize) {
        full_ = true; // not remembered: it is tried again after the reset
        return std::nullopt;
    }
    AtlasGlyph a;
    a.x       = shelfX_;
    a.y       = shelfY_;
    a.width   = w;
    a.height  = h;
    a.bearing = {static_cast<float>(ft->glyph->bitmap_left), static_cast<float>(ft->glyph->bitmap_top)};
    for (int row = 0; row < h; ++row) {
        const unsigned char* src = bitmap.buffer + static_cast<std::ptrdiff_t>(row) * bitmap.pitch;
        std::memcpy(atlas_.data() + static_cast<std::size_t>(a.y + row) * kAtlasSize +
                        static_cast<std::size_t>(a.x),
                    src, static_cast<std::size_t>(w));
    }
    shelfX_ += w + kPadding;
    shelfH_             = std::max(shelfH_, h);
    changed_            = true;
    return glyphs_[key] = a;
}

void Fonts::ResetAtlas() {
    std::fill(atlas_.begin(), atlas_.end(), std::uint8_t{0});
    glyphs_.clear();
    shelfX_ = shelfY_ = shelfH_ = 0;
    changed_                    = true;
    full_                       = false;
}

} // namespace vorrowdun::engine
