// The icons drawn from models: when the window starts, each image the manifest draws from a
// model (see Icons.h) is rendered from that model — the same mesh a player sees in the world —
// into its own cell of one texture, turned a little to show its front, side and top, and framed
// to fill the cell. The interface draws those images from their cells.
#pragma once

#include "engine/backend/Gl.h"
#include "engine/backend/MeshLibrary.h"
#include "engine/backend/ModelDrawer.h"
#include "engine/backend/Window.h"
#include "engine/math/Vector.h"

#include <map>
#include <string>
#include <string_view>

namespace vorrowdun::engine {

class Manifest;

class IconAtlas {
public:
    static constexpr int kCell = 128; // pixels a side

    struct Cell {
        Vector2 uvMin; // the cell's lower left corner in texture coordinates
        Vector2 uvMax;
    };

    IconAtlas() = default; // nothing drawn yet
    ~IconAtlas();
    IconAtlas(const IconAtlas&)            = delete;
    IconAtlas& operator=(const IconAtlas&) = delete;

    // Renders every icon of `manifest` (again, when it is another manifest than the last).
    // Leaves the window's own framebuffer bound.
    void Build(const Manifest& manifest, MeshLibrary& meshes, ModelDrawer& models);

    [[nodiscard]] const Cell* Find(std::string_view sprite) const;
    [[nodiscard]] GLuint      Texture() const { return texture_; }
    [[nodiscard]] std::size_t Count() const { return cells_.size(); }
    // The pixels of one icon, rows top to bottom; empty for a sprite that has none.
    [[nodiscard]] Picture Read(std::string_view sprite) const;

private:
    void Release();

    const Manifest*                          built_   = nullptr;
    GLuint                                   texture_ = 0;
    int                                      width_ = 0, height_ = 0;
    std::map<std::string, Cell, std::less<>> cells_;
};

} // namespace vorrowdun::engine
