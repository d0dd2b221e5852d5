// Unlit coloured triangles gathered on the CPU and drawn in one call: the interface's rects,
// glyphs and icons, and trails. A vertex either takes its colour alone or takes it from a
// texture: the glyph atlas masks it (the red channel is coverage), a picture (the icons)
// multiplies it.
#pragma once

#include "engine/backend/Gl.h"
#include "engine/backend/Matrix4.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"

#include <vector>

namespace vorrowdun::engine {

struct FlatVertex {
    Vector3 position;
    Color   color;
    Vector2 uv{-1.0f, -1.0f}; // atlas coordinates; negative: no atlas
};

class FlatBatch {
public:
    FlatBatch(); // needs a current context
    ~FlatBatch();
    FlatBatch(const FlatBatch&)            = delete;
    FlatBatch& operator=(const FlatBatch&) = delete;

    void Triangle(const FlatVertex& a, const FlatVertex& b, const FlatVertex& c);
    // Corners in order around the quad.
    void Quad(const FlatVertex& a, const FlatVertex& b, const FlatVertex& c, const FlatVertex& d);
    [[nodiscard]] bool Empty() const { return vertices_.empty(); }

    // What a bound texture holds.
    enum class Texture { Coverage = 0, Picture = 1 };
    // Draws what was gathered through `transform` (with `atlas` bound when not 0) and empties
    // the batch. Blending and depth state are the caller's.
    void Draw(const Matrix4& transform, GLuint atlas = 0, Texture kind = Texture::Coverage);

private:
    std::vector<FlatVertex> vertices_;
    GLuint                  program_     = 0;
    GLuint                  vao_         = 0;
    GLuint                  vbo_         = 0;
    GLint                   transformAt_ = -1;
    GLint                   atlasAt_     = -1;
    GLint                   pictureAt_   = -1;
};

} // namespace vorrowdun::engine
