// Draws the 3D world of the current engine: every camera in depth order, each clearing to its
// background (or drawing over the cameras before it) and drawing the renderers on its layers
// with their placeholder meshes, material colours and texture offsets under one light, then
// the trails. A camera's cutout renderers are drawn first into the stencil: nothing the camera
// draws after them shows where they are (the light holes of the night overlay).
#pragma once

#include "engine/backend/FlatBatch.h"
#include "engine/backend/Gl.h"
#include "engine/backend/Meshes.h"
#include "engine/core/Ref.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Screen.h"

#include <array>
#include <deque>
#include <map>
#include <memory>

namespace vorrowdun::engine {

// Where a trail has been lately, per trail renderer: a point is added whenever the object has
// moved, and points older than the trail's time fade out and go.
class TrailHistory {
public:
    struct Point {
        Vector3 position;
        double  time = 0.0;
    };

    // Records where every drawn trail is at `now` and forgets trails that are gone or cleared.
    void Update(const std::vector<TrailRenderer*>& trails, double now);
    // Oldest first; empty for a trail never seen.
    [[nodiscard]] const std::deque<Point>& Points(const TrailRenderer& trail) const;

private:
    struct Entry {
        Ref<TrailRenderer> trail;
        std::uint64_t      clears = 0;
        std::deque<Point>  points;
    };
    std::map<const TrailRenderer*, Entry> entries_;
};

class WorldDrawer {
public:
    WorldDrawer(); // needs a current context
    ~WorldDrawer();
    WorldDrawer(const WorldDrawer&)            = delete;
    WorldDrawer& operator=(const WorldDrawer&) = delete;

    // Draws into the letterboxed screen `box` of a framebuffer `pixelHeight` pixels high.
    void Draw(const Letterbox& box, int pixelHeight);

private:
    struct GpuMesh {
        GLuint  vao = 0, vbo = 0, ibo = 0;
        GLsizei count = 0;
    };
    struct Item {
        Renderer* renderer;
        float     distance; // from the camera
    };

    void DrawCamera(const Camera& camera, const std::vector<Renderer*>& renderers);
    void DrawMesh(const Renderer& renderer, const Matrix4& viewProjection);
    void DrawTrail(const TrailRenderer& trail, Vector3 eye, const Matrix4& viewProjection);
    [[nodiscard]] const GpuMesh& MeshOf(const Renderer& renderer);

    std::array<GpuMesh, kMeshShapeCount> meshes_{};
    GLuint                               program_ = 0;
    GLint                                mvpAt_ = -1, normalAt_ = -1, colorAt_ = -1, offsetAt_ = -1;
    FlatBatch                            ribbons_;
    TrailHistory                         trails_;
};

} // namespace vorrowdun::engine
