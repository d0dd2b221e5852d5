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
#include <numbers>

namespace vorrowdun::engine {

namespace {

constexpr std::size_t kShapedKept  = 4096; // shaped texts remembered across frames, per atlas
constexpr float       kLabelSize   = 16.0f;
constexpr float       kLabelMinW   = 40.0f;
constexpr float       kLabelMinH   = 24.0f;
constexpr int         kRadialSteps = 64;

FlatVertex At(const Transform& place, Vector2 local, Color color, Vector2 uv = {-1.0f, -1.0f}) {
    return {place.TransformPoint({local.x, local.y, 0.0f}), color, uv};
}

// Where the ray from the rect's centre at `angle` (radians, 0 up, clockwise) leaves it.
Vector2 EdgeAt(const Rect& r, float angle) {
    const Vector2 c    = r.Center();
    const Vector2 half = r.Size() * 0.5f;
    const Vector2 d{std::sin(angle), std::cos(angle)};
    const float   tx = std::fabs(d.x) > 1e-6f ? half.x / std::fabs(d.x) : 1e30f;
    const float   ty = std::fabs(d.y) > 1e-6f ? half.y / std::fabs(d.y) : 1e30f;
    return c + d * std::min(tx, ty);
}

} // namespace

UiDrawer::UiDrawer() = default;

UiDrawer::~UiDrawer() {
    for (auto& [file, atlas] : atlases_)
        if (atlas.texture) gl::DeleteTextures(1, &atlas.texture);
}

UiDrawer::Atlas& UiDrawer::AtlasFor(const std::string& fontName) {
    // Every text asks each frame: the manifest and the file are looked at once per name.
    if (const auto known = atlasOfFont_.find(fontName); known != atlasOfFont_.end()) return *known->second;
    std::string file;
    if (const FontInfo* info = Resources::Font(fontName); info && !info->file.empty()) {
        const std::filesystem::path path = AssetFolder::Path() / info->file;
        if (std::error_code ec; std::filesystem::is_regular_file(path, ec)) file = path.string();
    }
    Atlas& atlas = atlases_[file];
    if (!atlas.fonts) {
        std::vector<FontFile> preferred;
        if (!file.empty()) preferred.push_back({file, 0});
        atlas.fonts = std::make_unique<Fonts>(std::move(preferred));
    }
    atlasOfFont_.emplace(fontName, &atlas);
    return atlas;
}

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

    gl::UseScreenArea(box, pixelHeight);
    gl::Disable(GL_DEPTH_TEST);
    gl::Disable(GL_STENCIL_TEST);
    gl::Enable(GL_BLEND);
    gl::BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    boxScale_ = box.scale;

    const Camera* main   = Camera::Main();
    const Canvas* canvas = nullptr;
    for (const UiSystem::DrawItem& item : items) {
        if (item.canvas != canvas) {
            Flush();
            canvas = item.canvas;
            if (canvas->GetMode() == Canvas::Mode::Screen)
                transform_ = Matrix4::ScreenProjection(kScreenWidth, kScreenHeight);
            else if (main)
                transform_ = Matrix4::ViewProjection(main->View());
        }
        if (canvas->GetMode() == Canvas::Mode::World && !main) continue; // nothing to see it through
        if (item.alpha <= 0.0f) continue;
        if (auto* image = dynamic_cast<Image*>(item.graphic)) {
            AddImage(*image, item.alpha);
        } else if (auto* text = dynamic_cast<Text*>(item.graphic)) {
            const Color c = text->GetColor().WithAlpha(item.alpha);
            AddString(text->String(), text->Font(), text->Size(), c, text->Rect().LocalRect(),
                      text->transform(), true);
        }
    }
    Flush();
    gl::Disable(GL_BLEND);
    gl::Disable(GL_SCISSOR_TEST);
}

void UiDrawer::Flush() {
    if (batch_.Empty()) return;
    GLuint texture = 0;
    if (batchAtlas_) {
        Atlas& a = *batchAtlas_;
        if (!a.texture) {
            gl::GenTextures(1, &a.texture);
            gl::BindTexture(GL_TEXTURE_2D, a.texture);
            gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
            gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
            gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
            gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        }
        if (a.fonts->AtlasChanged()) {
            gl::BindTexture(GL_TEXTURE_2D, a.texture);
            gl::PixelStorei(GL_UNPACK_ALIGNMENT, 1);
            gl::TexImage2D(GL_TEXTURE_2D, 0, GL_R8, Fonts::kAtlasSize, Fonts::kAtlasSize, 0, GL_RED,
                           GL_UNSIGNED_BYTE, a.fonts->Atlas().data());
            a.fonts->AtlasTaken();
        }
        texture = a.texture;
    }
    batch_.Draw(transform_, texture);
    batchAtlas_ = nullptr;
}

namespace {

// Until sprites exist, a white image that names a sprite gets a soft colour of its own, taken
// from the name, so that bars, frames and buttons on the screen are told apart. An image given
// a colour of its own keeps it.
Color PlaceholderTint(const Image& image) {
    const Color c = image.GetColor();
    if (image.Sprite().empty() || c.r < 1.0f || c.g < 1.0f || c.b < 1.0f) return c;
    std::uint32_t h = 2166136261u; // FNV-1a
    for (unsigned char ch : image.Sprite()) h = (h ^ ch) * 16777619u;
    const auto channel = [&](int shift) {
        return 0.55f + 0.4f * static_cast<float>((h >> shift) & 0xFFu) / 255.0f;
    };
    return {channel(0), channel(8), channel(16), c.a};
}

} // namespace

void UiDrawer::AddImage(Image& image, float alpha) {
    const Transform& place = image.transform();
    const Rect       r     = image.Rect().LocalRect();
    const Color      c     = PlaceholderTint(image).WithAlpha(alpha);
    const float      fill  = image.Fill() == Image::FillMethod::None ? 1.0f : image.FillAmount();
    if (fill <= 0.0f) return;
    switch (image.Fill()) {
    case Image::FillMethod::None:
    case Image::FillMethod::Horizontal:
    case Image::FillMethod::Vertical: {
        Vector2 hi = r.max;
        if (image.Fill() == Image::FillMethod::Horizontal) hi.x = r.min.x + r.Size().x * fill;
        if (image.Fill() == Image::FillMethod::Vertical) hi.y = r.min.y + r.Size().y * fill;
        batch_.Quad(At(place, r.min, c), At(place, {r.min.x, hi.y}, c), At(place, hi, c),
                    At(place, {hi.x, r.min.y}, c));
        break;
    }
    case Image::FillMethod::Radial: {
        // Clockwise from the top, through the corners so that the edges stay straight.
        const float        end = 2.0f * std::numbers::pi_v<float> * fill;
        std::vector<float> angles;
        for (int i = 0; i <= kRadialSteps; ++i) angles.push_back(end * static_cast<float>(i) / kRadialSteps);
        const Vector2 half = r.Size() * 0.5f;
        const float   a    = std::atan2(half.x, half.y);
        for (float corner : {a, std::numbers::pi_v<float> - a, std::numbers::pi_v<float> + a,
                             2.0f * std::numbers::pi_v<float> - a})
            if (corner < end) angles.push_back(corner);
        std::sort(angles.begin(), angles.end());
        const FlatVertex centre = At(place, r.Center(), c);
        for (std::size_t i = 0; i + 1 < angles.size(); ++i)
            batch_.Triangle(centre, At(place, EdgeAt(r, angles[i]), c),
                            At(place, EdgeAt(r, angles[i + 1]), c));
        break;
    }
    }
    // Until sprites exist, the sprite's name on it says what it would show.
    const Vector2 size = r.Size();
    if (!image.Sprite().empty() && size.x >= kLabelMinW && size.y >= kLabelMinH) {
        const float luminance = 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
        const Color ink =
            luminance > 0.5f ? Color{0.0f, 0.0f, 0.0f, 0.6f * alpha} : Color{1.0f, 1.0f, 1.0f, 0.6f * alpha};
        const Rect band{r.min, {r.max.x, r.min.y + std::min(size.y, kLabelSize * 1.5f)}};
        AddString(image.Sprite(), "Default", kLabelSize, ink, band, place, false);
    }
}

float UiDrawer::PixelsPerUnit(const Transform& place, Vector2 at) const {
    const Vector3 a  = transform_.TransformPoint(place.TransformPoint({at.x, at.y, 0.0f}));
    const Vector3 b  = transform_.TransformPoint(place.TransformPoint({at.x, at.y + 1.0f, 0.0f}));
    const float   dx = (b.x - a.x) * kScreenWidth * 0.5f;
    const float   dy = (b.y - a.y) * kScreenHeight * 0.5f;
    return std::sqrt(dx * dx + dy * dy) * boxScale_;
}

void UiDrawer::AddString(const std::string& text, const std::string& fontName, float size, Color color,
                         const Rect& rect, const Transform& place, bool wrap) {
    if (text.empty() || size <= 0.0f || color.a <= 0.0f) return;
    const RichText rich  = ParseRichText(text);
    Atlas&         atlas = AtlasFor(fontName);
    Fonts&         fonts = *atlas.fonts;
    if (fonts.FaceCount() == 0) return;
    if (batchAtlas_ && batchAtlas_ != &atlas) Flush();
    batchAtlas_ = &atlas;

    // Wrapped to the rectangle's width; a rectangle of no width keeps its lines whole.
    const float       width  = rect.Size().x;
    const float       limit  = wrap && width > 0.0f ? width / size : std::numeric_limits<float>::infinity();
    const ShapedText& shaped = Shaped(atlas, rich.plain, limit);
    const float       ppu    = PixelsPerUnit(place, rect.Center());
    if (!(ppu > 0.0f) || !std::isfinite(ppu)) return;
    const int   pixels = std::max(1, static_cast<int>(std::lround(size * ppu)));
    const float unit   = 1.0f / ppu; // local units per pixel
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
            if (!pic) continue;
            // A colour tag's colour in place of the text's own, faded as the text is.
            while (run != rich.runs.end() && run->end <= g.source) ++run;
            const Color   ink = run != rich.runs.end() && run->begin <= g.source
                                    ? run->color.WithAlpha(run->color.a * color.a)
                                    : color;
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
