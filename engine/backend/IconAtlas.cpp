/*
 * Draws a small picture of each icon's model into one shared texture and remembers where in it
 * each sprite's picture lies. Build lays out a grid of square cells, renders every model into its
 * own cell through a temporary framebuffer, and stores the cell's texture coordinates under the
 * sprite's name. Find hands out those coordinates for drawing, and Read copies one cell back into
 * memory as a picture. Build, Read and the release of a texture call OpenGL, so they need the
 * context current and its functions loaded.
 */
#include "engine/backend/IconAtlas.h"

#include "engine/core/Log.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Icons.h"
#include "engine/render/Manifest.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace vorrowdun::engine {

namespace {

constexpr float kFill = 0.86f; // of the cell the model's outline reaches

// The turn an icon shows its model at: a little from its right and from above; a tall thin
// thing (a sword, a torch) also leans, so that it runs across the cell's diagonal.
Quaternion IconTurn(const MeshBounds& b) {
    const Vector3    size  = b.max - b.min;
    // Thin means more than 2.2 times as high as the wider of its two horizontal sides. A model 0.2
    // x 1.0 x 0.1 counts (1.0 > 0.44); one 0.5 wide and 1.0 high does not (1.0 < 1.1).
    const bool       thin  = size.y > 2.2f * std::max(size.x, size.z);
    const Quaternion lean  = Quaternion::AngleAxis(thin ? -38.0f : 0.0f, Vector3::Forward());
    const Quaternion yaw   = Quaternion::AngleAxis(thin ? 20.0f : 32.0f, Vector3::Up());
    const Quaternion pitch = Quaternion::AngleAxis(24.0f, Vector3::Right());
    // Rotations do not commute, so changing the order of these factors changes how every icon is
    // seen.
    return pitch * yaw * lean;
}

// Model space to the cell: turned, then the turned mesh squeezed into the cell's clip space,
// the nearest point at depth -1.
Matrix4 IconView(const MeshData& mesh, Quaternion turn) {
    // The box starts inside out, so that the first vertex replaces both corners.
    Vector3 lo{1e30f, 1e30f, 1e30f}, hi{-1e30f, -1e30f, -1e30f};
    for (const MeshVertex& v : mesh.vertices) {
        const Vector3 p = turn * v.position;
        lo              = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
        hi              = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
    }
    // A mesh without vertices is treated as a single point at the origin. Build passes one when
    // the model's data cannot be had.
    if (mesh.vertices.empty()) lo = hi = {};
    const Vector3 centre = (lo + hi) * 0.5f;
    // The longer side of the outline sets one scale for both axes, which keeps the model's
    // proportions. The floor of 1e-4, here and for the depth, avoids dividing by zero for a point
    // or a flat mesh.
    const float   side   = std::max({hi.x - lo.x, hi.y - lo.y, 1e-4f});
    // Clip space is 2 wide, so the longer side comes to span 1.72 of it. An outline 4 x 1 gives s
    // = 1.72 / 4 = 0.43 and reaches 0.86 either way across and 0.215 up and down.
    const float   s      = 2.0f * kFill / side;
    const float   depth  = std::max(hi.z - lo.z, 1e-4f);
    Matrix4       fit    = Matrix4::Identity();
    fit.m[0]             = s;
    fit.m[5]             = s;
    // Depth has its own scale, since it does not show in the picture: the mesh's z range, whatever
    // its length, lands on -0.9 to 0.9, clear of the clip planes at -1 and 1. The sign is kept, so
    // smaller turned z wins the GL_LESS test in Build.
    fit.m[10]            = 1.8f / depth;
    // Elements 12 to 14 are the translation. They move the centre of the turned box to the middle
    // of the cell, and are scaled because they apply after the scale.
    fit.m[12]            = -centre.x * s;
    fit.m[13]            = -centre.y * s;
    fit.m[14]            = -centre.z * 1.8f / depth;
    // The turn comes first and the fit second, as the box was measured on turned vertices.
    return fit * Matrix4::Placement({}, turn, Vector3::One());
}

} // namespace

IconAtlas::~IconAtlas() {
    Release();
}

// Setting the handle to 0 makes a repeated call harmless, and emptying the cells makes Find answer
// null instead of pointing into a texture that is gone.
void IconAtlas::Release() {
    if (texture_) gl::DeleteTextures(1, &texture_);
    texture_ = 0;
    cells_.clear();
}

void IconAtlas::Build(const Manifest& manifest, MeshLibrary& meshes, ModelDrawer& models) {
    // Manifests are compared by address, not content, so one edited in place is not drawn again.
    // The address is stored before any work, so an empty or failed build is not repeated on each
    // call either.
    if (built_ == &manifest) return;
    built_ = &manifest;
    Release();
    const std::vector<IconSource> sources = IconSources(manifest);
    // Leaves the texture at 0 and no cells. It also keeps columns from being 0 in the division
    // below.
    if (sources.empty()) return;
    meshes.Prepare(manifest);

    // The grid is as near square as the count allows, with the rows rounded up: 10 icons give 4
    // columns and 3 rows, the last two cells staying blank.
    const auto columns = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(sources.size()))));
    const auto rows    = (static_cast<int>(sources.size()) + columns - 1) / columns;
    width_             = columns * kCell;
    height_            = rows * kCell;

    gl::GenTextures(1, &texture_);
    gl::BindTexture(GL_TEXTURE_2D, texture_);
    gl::TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width_, height_, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // The default minifying filter expects mipmaps. This texture has only level 0, so without this
    // line it would be incomplete and could not be sampled.
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Both objects serve only this build and are deleted at its end; the texture is what remains.
    GLuint frame = 0, depth = 0;
    gl::GenFramebuffers(1, &frame);
    gl::BindFramebuffer(GL_FRAMEBUFFER, frame);
    gl::FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture_, 0);
    gl::GenRenderbuffers(1, &depth);
    gl::BindRenderbuffer(GL_RENDERBUFFER, depth);
    gl::RenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width_, height_);
    gl::FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);

    if (gl::CheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE) {
        // State left by earlier drawing would spoil the icons: a scissor rectangle, such as the
        // one UseScreenArea sets, would cut off both the clear and the cells outside it.
        gl::Disable(GL_SCISSOR_TEST);
        gl::Disable(GL_STENCIL_TEST);
        gl::Disable(GL_BLEND);
        gl::Viewport(0, 0, width_, height_);
        // Alpha 0 keeps the part of a cell that its model does not cover transparent.
        gl::ClearColor(0.0f, 0.0f, 0.0f, 0.0f);
        gl::ClearDepth(1.0);
        // Clear respects the depth mask, so with writes off the depth buffer would keep undefined
        // contents.
        gl::DepthMask(GL_TRUE);
        // One clear does for the whole atlas, because the cells do not overlap and no model is
        // tested against another's depth.
        gl::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        gl::Enable(GL_DEPTH_TEST);
        gl::DepthFunc(GL_LESS);
        for (std::size_t i = 0; i < sources.size(); ++i) {
            // Cells fill row by row: with 4 columns, icon 5 goes to column 1, row 1. Row 0 is the
            // bottom one, as OpenGL counts.
            const int      col  = static_cast<int>(i) % columns;
            const int      row  = static_cast<int>(i) / columns;
            const GpuMesh& mesh = meshes.Get(sources[i].model);
            // The viewport maps the whole of clip space onto this one cell, which is why IconView
            // need not know where the cell lies.
            gl::Viewport(col * kCell, row * kCell, kCell, kCell);
            // Framed on the model's own vertices: its box turned would leave a margin.
            const std::optional<MeshData> data = BuildNamedMesh(manifest, sources[i].model);
            // The vertex data is built again only to measure the frame; what gets drawn is the
            // library's mesh, whose bounds choose the turn.
            models.Begin(IconView(data ? *data : MeshData{}, IconTurn(mesh.bounds)));
            const MeshInstance copy{Matrix4::Identity(), Color::White()};
            models.Draw(mesh, &copy, 1);
            // lo is the cell's bottom left corner and hi its top right, as fractions of the
            // texture. In a grid of 4 columns, column 1 runs from u = 0.25 to 0.5.
            const Vector2 lo{static_cast<float>(col * kCell) / static_cast<float>(width_),
                             static_cast<float>(row * kCell) / static_cast<float>(height_)};
            const Vector2 hi{static_cast<float>((col + 1) * kCell) / static_cast<float>(width_),
                             static_cast<float>((row + 1) * kCell) / static_cast<float>(height_)};
            cells_.emplace(sources[i].sprite, Cell{lo, hi});
        }
        // Of the state changed above, only the depth test is switched back off. Scissor, stencil
        // and blending stay disabled and the viewport stays on the last cell, so whatever draws
        // next has to set its own.
        gl::Disable(GL_DEPTH_TEST);
    } else {
        Log::Warn("icons: the atlas cannot be drawn into; images show their colour alone");
        // With the texture at 0 and no cells stored, Find returns null for every sprite and Read
        // an empty picture.
        gl::DeleteTextures(1, &texture_);
        texture_ = 0;
    }
    // Binds the default framebuffer, not the one bound before the call, so a caller drawing into
    // its own target must bind it again.
    gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
    gl::DeleteRenderbuffers(1, &depth);
    gl::DeleteFramebuffers(1, &frame);
}

// The pointer refers to an entry of cells_, so it must not be kept across a Build for another
// manifest or a Release, which empty the map.
const IconAtlas::Cell* IconAtlas::Find(std::string_view sprite) const {
    const auto it = cells_.find(sprite);
    return it == cells_.end() ? nullptr : &it->second;
}

// Gives an empty picture for an unknown sprite or when there is no texture. GetTexImage can only
// fetch a whole level, so the full atlas is copied back for one cell; this is too costly to do
// every frame.
Picture IconAtlas::Read(std::string_view sprite) const {
    const Cell* cell = Find(sprite);
    if (!cell || !texture_) return {};
    std::vector<std::uint8_t> all(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4);
    gl::BindTexture(GL_TEXTURE_2D, texture_);
    // Rows arrive without padding, which the offset computed below relies on.
    gl::PixelStorei(GL_PACK_ALIGNMENT, 1);
    gl::GetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, all.data());
    // Undoes the division by the atlas size. Rounding matters because a start at pixel 128 may
    // come back as 127.99999, which a plain cast would turn into 127.
    const int x0 = static_cast<int>(std::lround(cell->uvMin.x * static_cast<float>(width_)));
    const int y0 = static_cast<int>(std::lround(cell->uvMin.y * static_cast<float>(height_)));
    Picture   p;
    p.width  = kCell;
    p.height = kCell;
    p.rgba.resize(static_cast<std::size_t>(kCell) * kCell * 4);
    // Flips the cell so that the picture's first row is its top. With cells 4 high and y0 = 4,
    // rows y = 0 to 3 are taken from texture rows 7, 6, 5 and 4.
    for (int y = 0; y < kCell; ++y) {
        // Texture rows count from the bottom.
        const std::size_t from =
            (static_cast<std::size_t>(y0 + kCell - 1 - y) * static_cast<std::size_t>(width_) +
             static_cast<std::size_t>(x0)) *
            4;
        std::memcpy(p.rgba.data() + static_cast<std::size_t>(y) * kCell * 4, all.data() + from, kCell * 4);
    }
    return p;
}

} // namespace vorrowdun::engine
