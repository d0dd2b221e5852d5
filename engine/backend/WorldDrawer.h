// Draws the 3D world of the current engine: every camera in depth order, each clearing to its
// background (or drawing over the cameras before it) and drawing the renderers on its layers
// that its view may see — the opaque ones batched, every copy of one mesh in one call, then
// the see-through ones from the farthest, then the trails — with their meshes, vertex colours
// and material colours under one light. A camera's cutout renderers are drawn first into the
// stencil: nothing the camera draws after them shows where they are (the light holes of the
// night overlay).
#pragma once

#include "engine/backend/FlatBatch.h"
#include "engine/backend/Gl.h"
#include "engine/backend/MeshLibrary.h"
#include "engine/backend/ModelDrawer.h"
#include "engine/core/Ref.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Screen.h"

#include <deque>
#include <map>
#include <unordered_map>
#include <vector>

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

// What the last frame drew, over all cameras.
struct WorldDrawStats {
    std::size_t considered = 0; // renderers on the cameras' layers
    std::size_t culled     = 0; // of those, outside the camera's view
    std::size_t calls      = 0; // mesh draw calls
    std::size_t copies     = 0; // meshes drawn
};

class WorldDrawer {
public:
    // Needs a current context; draws with the meshes of `meshes` through `models`.
    WorldDrawer(MeshLibrary& meshes, ModelDrawer& models);
    WorldDrawer(const WorldDrawer&)            = delete;
    WorldDrawer& operator=(const WorldDrawer&) = delete;

    // Draws into the letterboxed screen `box` of a framebuffer `pixelHeight` pixels high.
    void                                Draw(const Letterbox& box, int pixelHeight);
    [[nodiscard]] const WorldDrawStats& Stats() const { return stats_; }

private:
    struct Item {
        const GpuMesh* mesh;
        MeshInstance   copy;
        float          distance; // from the camera
    };

    void DrawCamera(const Camera& camera, const std::vector<Renderer*>& renderers);
    // Draws the items, each run of one mesh in one call.
    void DrawRuns(const std::vector<Item>& items);
    void DrawTrail(const TrailRenderer& trail, Vector3 eye, const Matrix4& viewProjection);

    MeshLibrary&   meshes_;
    ModelDrawer&   models_;
    FlatBatch      ribbons_;
    TrailHistory   trails_;
    WorldDrawStats stats_;
    struct Run {
        std::size_t begin, end; // in opaque_
        float       distance;   // its copies' mean
    };
    std::vector<Item>         cutouts_, opaque_, blended_;
    std::vector<Run>          runs_;
    std::vector<MeshInstance> run_;
};

} // namespace vorrowdun::engine
