// Draws meshes lit by the world's one light, many copies of a mesh in one call: each copy has
// its placement and the colour it is tinted with (its material's). Vertex colours carry a
// model's own colours; a glowing vertex shows its colour whatever the light.
#pragma once

#include "engine/backend/Gl.h"
#include "engine/backend/Matrix4.h"
#include "engine/backend/MeshLibrary.h"
#include "engine/math/Color.h"

#include <vector>

namespace vorrowdun::engine {

struct MeshInstance {
    Matrix4 placement;
    Color   tint;
};

class ModelDrawer {
public:
    ModelDrawer(); // needs a current context
    ~ModelDrawer();
    ModelDrawer(const ModelDrawer&)            = delete;
    ModelDrawer& operator=(const ModelDrawer&) = delete;

    // Uses the program with the camera's matrix; the blending, depth and stencil state are the
    // caller's.
    void Begin(const Matrix4& viewProjection);
    // Draws `count` copies of `mesh` from `instances` (after Begin).
    void Draw(const GpuMesh& mesh, const MeshInstance* instances, std::size_t count);
    // Draw calls and copies drawn since the last reset.
    [[nodiscard]] std::size_t Calls() const { return calls_; }
    [[nodiscard]] std::size_t Copies() const { return copies_; }
    void                      ResetCounts() { calls_ = copies_ = 0; }

private:
    static constexpr GLuint kPlacement = 5, kTint = 9; // the placement takes four attributes

    GLuint      program_          = 0;
    GLuint      instanceBuffer_   = 0;
    GLint       viewProjectionAt_ = -1;
    std::size_t calls_ = 0, copies_ = 0;
};

} // namespace vorrowdun::engine
