/*
 * Turns the interface's draw list into batches of flat triangles and quads, joining neighbours
 * that can share a texture into one draw. Draw has the painter break the list into commands, sets
 * the matrix whenever the canvas changes, and hands text, emoji and icons to the Add methods,
 * which call Use before they gather textured quads. Use flushes when the texture must change, and
 * Flush uploads a changed atlas and draws. Gathered quads hold places in an atlas, so full atlases
 * are reset at the start of a frame, before anything is gathered.
 */
#include "engine/backend/UiDrawer.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"
#include "engine/render/Resources.h"
#include "engine/storage/AssetFolder.h"
#include "engine/text/RichText.h"
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <optional>

namespace vorrowdun::engine {

namespace {

// A limit on entries, not bytes: once a map holds more than this it is emptied whole, and the
// texts still in use are shaped again.
constexpr std::size_t kShapedKept = 4096; // shaped texts remembered across frames, per atlas

// Takes a point of the object's own plane (z is 0) into the canvas's space; the batch's matrix
// takes it on to clip space when it is drawn.
FlatVertex At(const Transform& place, Vector2 local, Color color, Vector2 uv = {-1.0f, -1.0f}) {
    return {place.TransformPoint({local.x, local.y, 0.0f}), color, uv};
}

// The canvas's space onto clip space; none for a world canvas with no camera to see it through.
std::optional<Matrix4> ProjectionOf(const Canvas& canvas, const Camera* main) {
    // A screen canvas needs no camera, so it is drawn even when there is no main one.
    if (canvas.GetMode() == Canvas::Mode::Screen)
        return Matrix4::ScreenProjection(kScreenWidth, kScreenHeight);
    if (main) return Matrix4::ViewProjection(main->View());
    return std::nullopt;
}

// Screen pixels between two points of a space that `projection` takes onto clip space.
float PixelsThrough(const Matrix4& projection, float boxScale, Vector3 a, Vector3 b) {
    const Vector3 pa = projection.TransformPoint(a), pb = projection.TransformPoint(b);
    // Clip space is 2 wide and 2 high, hence the half: on a 1920 wide screen a step of 0.1 in x is
    // 96 logical pixels, and 48 real ones at a box scale of 0.5.
    const float   dx = (pb.x - pa.x) * kScreenWidth * 0.5f;
    const float   dy = (pb.y - pa.y) * kScreenHeight * 0.5f;
    return std::sqrt(dx * dx + dy * dy) * boxScale;
}

// The atlas into its texture (made on first use), when it changed since the last time.
void Upload(GLuint& texture, GLint format, GLenum layout, int size, PictureAtlas& atlas) {
    // A missing texture is made and filled even if the atlas reports no change.
    if (texture && !atlas.Changed()) return;
    if (!texture) {
        gl::GenTextures(1, &texture);
        gl::BindTexture(GL_TEXTURE_2D, texture);
        gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }
    gl::BindTexture(GL_TEXTURE_2D, texture);
    // Rows follow each other without padding. The default alignment of 4 would misread one-byte
    // pixels in any row whose length is not a multiple of 4.
    gl::PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    gl::TexImage2D(GL_TEXTURE_2D, 0, format, size, size, 0, layout, GL_UNSIGNED_BYTE, atlas.Pixels().data());
    atlas.Taken();
}

} // namespace

// The icon atlas is kept by reference and must outlive the drawer.
UiDrawer::UiDrawer(const IconAtlas& icons) : icons_(icons) {}

// Needs the context the textures were made in to be current still. The icons' texture is left
// alone, as it belongs to the icon atlas.
UiDrawer::~UiDrawer() {
    for (auto& [file, atlas] : atlases_)
        if (atlas.texture) gl::DeleteTextures(1, &atlas.texture);
    if (emojiTexture_) gl::DeleteTextures(1, &emojiTexture_);
}

// Names lead to an atlas through two maps, so names that share a file share its glyphs and
// texture. A name with no manifest entry, no file or a file that is not there gets the atlas under
// the empty key. The answer is kept for the drawer's life, so a font file that appears later is
// not noticed.
UiDrawer::Atlas& UiDrawer::AtlasFor(const std::string& fontName) {
    // Every text asks each frame: the manifest and the file are looked at once per name.
    if (const auto known = atlasOfFont_.find(fontName); known != atlasOfFont_.end()) return *known->second;
    std::string file;
    if (const FontInfo* info = Resources::Font(fontName); info && !info->file.empty()) {
        const std::filesystem::path path = AssetFolder::Path() / info->file;
        // The error_code form does not throw: a path that cannot be examined counts as no file.
        if (std::error_code ec; std::filesystem::is_regular_file(path, ec)) file = path.string();
    }
    Atlas& atlas = atlases_[file];
    if (!atlas.fonts) {
        std::vector<FontFile> preferred;
        if (!file.empty()) preferred.push_back({file, 0});
        atlas.fonts = std::make_unique<Fonts>(std::move(preferred));
    }
    // The pointer stays good because a std::map does not move its nodes and nothing is erased from
    // atlases_.
    atlasOfFont_.emplace(fontName, &atlas);
    return atlas;
}

// The width is in multiples of the text size, so one entry serves every size of the same layout:
// 200 wide at size 20 and 400 wide at size 40 both ask for 10. The reference lasts until a later
// call empties the map, so use it before asking again.
const ShapedText& UiDrawer::Shaped(Atlas& atlas, const std::string& text, float maxWidth) {
    if (atlas.shaped.size() > kShapedKept) atlas.shaped.clear();
    auto key = std::pair(text, maxWidth);
    auto it  = atlas.shaped.find(key);
    if (it == atlas.shaped.end())
        it = atlas.shaped.emplace(std::move(key), atlas.fonts->Shape(text, maxWidth)).first;
    return it->second;
}

void UiDrawer::Draw(const Letterbox& box, int pixelHeight) {
    const std::vector<UiSystem::DrawItem> items = GetService<UiSystem>().DrawList();
    if (items.empty()) return;
    for (auto& [file, atlas] : atlases_)
        if (atlas.fonts->AtlasFull()) atlas.fonts->ResetAtlas();
    if (emoji_.AtlasFull()) emoji_.ResetAtlas();

    gl::UseScreenArea(box, pixelHeight);
    // Order alone decides what covers what here, so depth and stencil left by the world must not
    // reject anything.
    gl::Disable(GL_DEPTH_TEST);
    gl::Disable(GL_STENCIL_TEST);
    gl::Disable(GL_CULL_FACE);
    gl::Enable(GL_BLEND);
    gl::BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Set before painting, since the painter's callback below reads it, as do the pixel measures
    // later.
    boxScale_ = box.scale;

    const Camera*   main = Camera::Main();
    // Tells the painter how long one screen pixel is in the object's own units, measured along its
    // x axis: where a unit spans 4 pixels the answer is 0.25. An unseen canvas, or an object
    // squashed to nothing, gets 1 so that no division by zero or infinity reaches the painter.
    const UiPainter painter([&](const Canvas& canvas, const Transform& place) {
        const std::optional<Matrix4> projection = ProjectionOf(canvas, main);
        if (!projection) return 1.0f;
        const float pixels = PixelsThrough(*projection, boxScale_, place.TransformPoint({}),
                                           place.TransformPoint({1.0f, 0.0f, 0.0f}));
        return pixels > 0.0f && std::isfinite(pixels) ? 1.0f / pixels : 1.0f;
    });
    const UiPaint   paint = painter.Paint(items);

    const Canvas* canvas  = nullptr;
    bool          visible = false;
    for (const PaintCommand& c : paint.commands) {
        if (c.canvas != canvas) {
            // What was gathered belongs to the previous canvas and must be drawn before transform_
            // is replaced.
            Flush();
            canvas                                  = c.canvas;
            const std::optional<Matrix4> projection = ProjectionOf(*canvas, main);
            visible                                 = projection.has_value();
            if (visible) transform_ = *projection;
        }
        if (!visible) continue; // a world canvas with nothing to see it through
        switch (c.kind) {
        case PaintCommand::Kind::Shapes:
            // The bound drops an incomplete last triangle: 7 vertices from 0 give triangles at 0
            // and 3, and vertex 6 is left out. Use is not called, so shapes join whatever batch is
            // open.
            for (std::size_t v = c.first; v + 2 < c.first + c.count; v += 3) {
                const PaintVertex* t = &paint.vertices[v];
                batch_.Triangle({t[0].position, t[0].color}, {t[1].position, t[1].color},
                                {t[2].position, t[2].color});
            }
            break;
        case PaintCommand::Kind::Text:
            AddString(c.text, c.font, c.size, c.color, c.rect, *c.place);
            break;
        case PaintCommand::Kind::Emoji:
            AddEmoji(paint, c);
            break;
        case PaintCommand::Kind::Icon:
            AddIcon(paint, c);
            break;
        }
    }
    // The last canvas has no successor to flush it.
    Flush();
    gl::Disable(GL_BLEND);
    gl::Disable(GL_SCISSOR_TEST);
}

// Call this before adding to the batch. Plain triangles already waiting are taken into the new
// kind without a flush, so shapes, text and more text of the same font make one draw, while an
// icon after that text starts another.
void UiDrawer::Use(Batch kind, Atlas* atlas) {
    // Plain triangles draw with any texture; the others need their own.
    if (kind == Batch::Plain) return;
    // Emoji and icons pass no atlas, so for them the kind alone decides.
    if (!batch_.Empty() && batchKind_ != Batch::Plain && (kind != batchKind_ || atlas != batchAtlas_))
        Flush();
    batchKind_  = kind;
    batchAtlas_ = atlas;
}

// Draws what is waiting with the matrix of the current canvas and goes back to the plain kind.
void UiDrawer::Flush() {
    if (!batch_.Empty()) {
        switch (batchKind_) {
        case Batch::Plain:
            batch_.Draw(transform_);
            break;
        case Batch::Icons:
            batch_.Draw(transform_, icons_.Texture(), FlatBatch::Texture::Picture);
            break;
        case Batch::Glyphs: {
            Atlas& a = *batchAtlas_;
            // Glyphs may have entered the atlas while the batch was gathered, so the texture is
            // brought up to date just before the draw that samples it.
            Upload(a.texture, GL_R8, GL_RED, Fonts::kAtlasSize, a.fonts->Atlas());
            batch_.Draw(transform_, a.texture);
            break;
        }
        case Batch::Emoji:
            Upload(emojiTexture_, GL_RGBA8, GL_RGBA, EmojiFont::kAtlasSize, emoji_.Atlas());
            batch_.Draw(transform_, emojiTexture_, FlatBatch::Texture::Picture);
            break;
        }
    }
    // Done for an empty batch too: AddString may have claimed an atlas and then added no letters.
    batchKind_  = Batch::Plain;
    batchAtlas_ = nullptr;
}

// Depends on transform_, so it holds for the canvas Draw is working on.
float UiDrawer::PixelsBetween(Vector3 a, Vector3 b) const {
    return PixelsThrough(transform_, boxScale_, a, b);
}

// The picture is asked for at the size its left edge has on screen, then laid on the painter's
// four corners.
void UiDrawer::AddEmoji(const UiPaint& paint, const PaintCommand& emoji) {
    const PaintVertex* q = &paint.vertices[emoji.first]; // lower left, upper left, upper right, lower right
    const float        side = PixelsBetween(q[0].position, q[1].position);
    // Written as a negation so that NaN is refused along with sides under one pixel; lround has no
    // defined answer for either NaN or infinity.
    if (!(side >= 1.0f) || !std::isfinite(side)) return;
    const std::optional<AtlasGlyph> pic = emoji_.Glyph(emoji.text, static_cast<int>(std::lround(side)));
    if (!pic) return;
    Use(Batch::Emoji);
    // The picture fills the square along its longer side, centred along the other.
    const float w = static_cast<float>(pic->width), h = static_cast<float>(pic->height);
    // The margins are shares of the square: a picture 64 wide and 32 high gets du 0 and dv 0.25,
    // so it fills the full width and the middle half of the height.
    const float du = w >= h ? 0.0f : 0.5f * (1.0f - w / h), dv = h >= w ? 0.0f : 0.5f * (1.0f - h / w);
    // Walks from the lower left corner, u towards the lower right and v towards the upper left, so
    // a turned square keeps its picture turned with it.
    const auto  at = [&](float u, float v) {
        return q[0].position + (q[3].position - q[0].position) * u + (q[1].position - q[0].position) * v;
    };
    const float   inv = 1.0f / EmojiFont::kAtlasSize;
    const Vector2 uv0{static_cast<float>(pic->x) * inv, static_cast<float>(pic->y) * inv}; // its top left
    const Vector2 uv1{static_cast<float>(pic->x + pic->width) * inv,
                      static_cast<float>(pic->y + pic->height) * inv};
    const Color   c = emoji.color;
    // Atlas rows run from the top down, so the lower corners take the larger texture y.
    batch_.Quad({at(du, dv), c, {uv0.x, uv1.y}}, {at(du, 1.0f - dv), c, uv0},
                {at(1.0f - du, 1.0f - dv), c, {uv1.x, uv0.y}}, {at(1.0f - du, dv), c, uv1});
}

void UiDrawer::AddIcon(const UiPaint& paint, const PaintCommand& icon) {
    const PaintVertex*     q    = &paint.vertices[icon.first];
    const IconAtlas::Cell* cell = icons_.Find(icon.text);
    if (!cell) {
        // A sprite with neither a shape nor a model: a soft tile where it goes.
        const Color c{0.55f * icon.color.r, 0.55f * icon.color.g, 0.6f * icon.color.b, 0.5f * icon.color.a};
        // A white tint gives a half-transparent grey of 0.55, 0.55, 0.6. Untextured, it needs no
        // Use and leaves the open batch as it is.
        batch_.Quad({q[0].position, c}, {q[1].position, c}, {q[2].position, c}, {q[3].position, c});
        return;
    }
    // The icon's picture spans the whole quad, tinted by its colour.
    Use(Batch::Icons);
    const Color c = icon.color;
    // Here uvMin goes to the lower left corner, the other way up from glyphs and emoji.
    batch_.Quad({q[0].position, c, cell->uvMin}, {q[1].position, c, {cell->uvMin.x, cell->uvMax.y}},
                {q[2].position, c, cell->uvMax}, {q[3].position, c, {cell->uvMax.x, cell->uvMin.y}});
}

// Measures a step of one unit up from `at`. Under a perspective camera the scale varies over the
// object, so the answer is for that spot; AddString asks at the centre of its rectangle.
float UiDrawer::PixelsPerUnit(const Transform& place, Vector2 at) const {
    const Vector3 a  = transform_.TransformPoint(place.TransformPoint({at.x, at.y, 0.0f}));
    const Vector3 b  = transform_.TransformPoint(place.TransformPoint({at.x, at.y + 1.0f, 0.0f}));
    const float   dx = (b.x - a.x) * kScreenWidth * 0.5f;
    const float   dy = (b.y - a.y) * kScreenHeight * 0.5f;
    return std::sqrt(dx * dx + dy * dy) * boxScale_;
}

// Works in three scales: shaping is in multiples of the text size, glyph pictures are in screen
// pixels, and the quads are in the object's own units. Multiplying by size or by `unit` brings the
// first two into the third.
void UiDrawer::AddString(const std::string& text, const std::string& fontName, float size, Color color,
                         const Rect& rect, const Transform& place) {
    if (text.empty() || size <= 0.0f || color.a <= 0.0f) return;
    const RichText rich  = ParseRichText(text);
    Atlas&         atlas = AtlasFor(fontName);
    Fonts&         fonts = *atlas.fonts;
    // Leaves before Use, so a font with no faces does not break up the open batch.
    if (fonts.FaceCount() == 0) return;
    Use(Batch::Glyphs, &atlas);

    // Wrapped to the rectangle's width; a rectangle of no width keeps its lines whole.
    const float       width  = rect.Size().x;
    // A rectangle 300 wide at size 30 wraps at 10.
    const float       limit  = width > 0.0f ? width / size : std::numeric_limits<float>::infinity();
    const ShapedText& shaped = Shaped(atlas, rich.plain, limit);
    const float       ppu    = PixelsPerUnit(place, rect.Center());
    // An object scaled to nothing has no pixel size to make glyphs at, and would divide by zero
    // below.
    if (!(ppu > 0.0f) || !std::isfinite(ppu)) return;
    const int   pixels = std::max(1, static_cast<int>(std::lround(size * ppu)));
    const float unit   = 1.0f / ppu; // local units per pixel
    // A single line at size 20 with ascent 0.8 and descent 0.2 has its baseline 6 below the
    // centre, so its letters reach from 10 above to 10 below. Further lines raise the first
    // baseline by half a line height each.
    const float lineH  = shaped.lineHeight * size;
    // The lines' letters (ascent over descent) centred on the rect as one block.
    const float first = rect.Center().y + lineH * static_cast<float>(shaped.lines.size() - 1) * 0.5f -
                        (shaped.ascent - shaped.descent) * size * 0.5f;
    const float inv = 1.0f / Fonts::kAtlasSize;
    for (std::size_t l = 0; l < shaped.lines.size(); ++l) {
        const ShapedLine& line     = shaped.lines[l];
        const float       baseline = first - lineH * static_cast<float>(l);
        const float       left     = rect.Center().x - line.width * size * 0.5f;
        auto              run      = rich.runs.begin();
        for (const PlacedGlyph& g : line.glyphs) {
            const std::optional<AtlasGlyph> pic = fonts.Glyph(g.face, g.glyph, pixels);
            // A glyph without a picture leaves its gap, since the others' places come from
            // shaping.
            if (!pic) continue;
            // A colour tag's colour in place of the text's own, faded as the text is.
            while (run != rich.runs.end() && run->end <= g.source) ++run;
            // A run takes in its begin but not its end: with a run from 3 to 6, sources 3 to 5 get
            // the tag's colour and 6 the text's own. Alphas multiply, so a tag at 0.8 in a text at
            // 0.5 shows at 0.4.
            const Color   ink = run != rich.runs.end() && run->begin <= g.source
                                    ? run->color.WithAlpha(run->color.a * color.a)
                                    : color;
            // The bearing is in pixels and leads from the pen's place to the picture's top left
            // corner, so x1 and y0 follow from the picture's size.
            const float   x0  = left + g.position.x * size + pic->bearing.x * unit;
            const float   y1  = baseline + g.position.y * size + pic->bearing.y * unit;
            const float   x1  = x0 + static_cast<float>(pic->width) * unit;
            const float   y0  = y1 - static_cast<float>(pic->height) * unit;
            const Vector2 uv0{static_cast<float>(pic->x) * inv, static_cast<float>(pic->y) * inv};
            const Vector2 uv1{static_cast<float>(pic->x + pic->width) * inv,
                              static_cast<float>(pic->y + pic->height) * inv};
            batch_.Quad(At(place, {x0, y0}, ink, {uv0.x, uv1.y}), At(place, {x0, y1}, ink, uv0),
                        At(place, {x1, y1}, ink, {uv1.x, uv0.y}), At(place, {x1, y0}, ink, uv1));
        }
    }
}

} // namespace vorrowdun::engine
