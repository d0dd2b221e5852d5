/*
 * Draws the world once for every camera and keeps the recent path of each trail. Draw prepares the
 * meshes and updates the trails once, then DrawCamera sorts the visible renderers into cutouts,
 * opaque and blended items and draws them in that order, with trails at the end. Cutouts mark the
 * stencil, and everything drawn after them for that camera is kept out of the marked pixels.
 * Neighbouring items with the same mesh go to the model drawer as one run of copies.
 */
#include "engine/backend/WorldDrawer.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/Resources.h"

#include <algorithm>
#include <cstddef>
#include <set>
#include <string>

namespace vorrowdun::engine {

namespace {

constexpr float kTrailWidth = 0.2f; // world units at scale 1
constexpr Color kNoMaterial{0.8f, 0.8f, 0.8f, 1.0f};

// A renderer without a material is an opaque light grey, so it still shows.
Color ColorOf(const Renderer& r) {
    const std::shared_ptr<Material> m = r.GetMaterial();
    return m ? m->GetColor() : kNoMaterial;
}

// The largest stretch along any axis, whatever its sign: a scale of (1, -3, 2) gives 3. A bounding
// sphere grown by this still encloses an unevenly scaled mesh.
float MaxScale(const Transform& t) {
    const Vector3 s = t.LossyScale();
    return std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
}

} // namespace

// ---- trails

void TrailHistory::Update(const std::vector<TrailRenderer*>& trails, double now) {
    // Entries are keyed by address, so those whose trail is gone leave first; a new trail at the
    // same address then starts with no old points.
    std::erase_if(entries_, [](const auto& e) { return !e.second.trail; });
    for (TrailRenderer* t : trails) {
        Entry& e = entries_[t];
        // A changed clear count means the trail was cleared since the last update, so its path
        // begins again from here.
        if (!e.trail || e.clears != t->Clears()) e = Entry{Ref<TrailRenderer>(t), t->Clears(), {}};
        const Vector3 p = t->transform().Position();
        // A trail at rest adds no points; its last one is kept fresh while the older ones age away
        // behind it.
        if (e.points.empty() || Distance(e.points.back().position, p) > 1e-4f)
            e.points.push_back({p, now});
        else
            e.points.back().time = now;
        // With a time of 0.5 at now 10, points from before 9.5 go. The newest point always stays,
        // and a negative time counts as 0.
        const double keep = static_cast<double>(std::max(t->Time(), 0.0f));
        while (e.points.size() > 1 && now - e.points.front().time > keep) e.points.pop_front();
    }
}

const std::deque<TrailHistory::Point>& TrailHistory::Points(const TrailRenderer& trail) const {
    // Shared by all trails without an entry, so that a reference can be returned for them too.
    static const std::deque<Point> none;
    const auto                     it = entries_.find(&trail);
    return it == entries_.end() ? none : it->second.points;
}

// ---- drawing

WorldDrawer::WorldDrawer(MeshLibrary& meshes, ModelDrawer& models) : meshes_(meshes), models_(models) {}

void WorldDrawer::Draw(const Letterbox& box, int pixelHeight) {
    meshes_.Prepare(GetService<Resources>().Current());
    const std::vector<Renderer*> renderers = GetService<RenderList>().Enabled();
    std::vector<TrailRenderer*>  trails;
    for (Renderer* r : renderers)
        if (auto* t = dynamic_cast<TrailRenderer*>(r); t && t->ActiveAndEnabled()) trails.push_back(t);
    // Once per frame, before any camera, so that all cameras draw the same path.
    trails_.Update(trails, Engine::Current().Now());

    stats_ = {};
    models_.ResetCounts();
    gl::UseScreenArea(box, pixelHeight);
    for (const Camera* camera : Camera::InDrawOrder()) DrawCamera(*camera, renderers);
    stats_.calls  = models_.Calls();
    stats_.copies = models_.Copies();
    gl::Disable(GL_SCISSOR_TEST);
    gl::Disable(GL_STENCIL_TEST);
    gl::Disable(GL_DEPTH_TEST);
    gl::DepthMask(GL_TRUE);
}

void WorldDrawer::DrawCamera(const Camera& camera, const std::vector<Renderer*>& renderers) {
    const ViewVolume view           = camera.View();
    const Matrix4    viewProjection = Matrix4::ViewProjection(view);

    // Clearing obeys the write masks, and the camera before this one ended with depth writing off.
    gl::DepthMask(GL_TRUE);
    gl::StencilMask(0xFF);
    gl::ClearDepth(1.0);
    gl::ClearStencil(0);
    if (camera.Clear() == Camera::ClearMode::Background) {
        const Color c = camera.Background();
        gl::ClearColor(c.r, c.g, c.b, 1.0f);
        gl::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    } else {
        // The colours stay, so this camera draws over what earlier ones left, with fresh depth and
        // stencil.
        gl::Clear(GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    }

    cutouts_.clear();
    opaque_.clear();
    blended_.clear();
    std::vector<const TrailRenderer*> trails;
    for (Renderer* r : renderers) {
        if (!camera.Draws(*r)) continue;
        if (const auto* t = dynamic_cast<const TrailRenderer*>(r)) {
            if (!r->Cutout()) trails.push_back(t);
            continue;
        }
        ++stats_.considered;
        const Color color = ColorOf(*r);
        // A cutout marks the stencil by its shape alone, so a fully transparent colour does not
        // rule it out.
        if (color.a <= 0.0f && !r->Cutout()) continue;
        const auto*      filter = r->gameObject().GetComponent<MeshFilter>();
        const GpuMesh&   mesh   = meshes_.Get(filter ? std::string_view(filter->Mesh()) : "box");
        const Transform& t      = r->transform();
        // The mesh's centre, not the object's origin, since a mesh may lie off to one side of it.
        // Culling and sorting both use it.
        const Vector3    centre = t.TransformPoint(mesh.bounds.Center());
        if (!view.MaySee(centre, mesh.bounds.Radius() * MaxScale(t))) {
            ++stats_.culled;
            continue;
        }
        const Item item{&mesh,
                        {Matrix4::Placement(t.Position(), t.Rotation(), t.LossyScale()), color},
                        Distance(view.position, centre)};
        if (r->Cutout())
            cutouts_.push_back(item);
        else if (color.a < 1.0f)
            blended_.push_back(item);
        else
            opaque_.push_back(item);
    }

    models_.Begin(viewProjection);
    gl::Enable(GL_STENCIL_TEST);
    gl::Disable(GL_BLEND);
    // Meshes are closed and wound clockwise as the camera sees their outside (the world is
    // left-handed): their far sides are never shaded.
    gl::Enable(GL_CULL_FACE);
    gl::FrontFace(GL_CW);
    gl::CullFace(GL_BACK);

    // The holes: stencil only, whatever lies in front of them.
    gl::Disable(GL_DEPTH_TEST);
    // With colour and depth writing off, the one trace a cutout leaves is a 1 in the stencil
    // wherever it covers a pixel.
    gl::ColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    gl::DepthMask(GL_FALSE);
    gl::StencilFunc(GL_ALWAYS, 1, 0xFF);
    gl::StencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
    DrawRuns(cutouts_);
    gl::ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    // From here on a pixel is drawn where the stencil does not hold 1, and the marks themselves
    // are left unchanged.
    gl::StencilFunc(GL_NOTEQUAL, 1, 0xFF);
    gl::StencilOp(GL_KEEP, GL_KEEP, GL_KEEP);

    // Opaque meshes by mesh, each batch nearest first and the batches nearest first (by their
    // copies' mean distance: the ground's blocks, spread wide, come last), so that what they
    // hide is not shaded.
    gl::Enable(GL_DEPTH_TEST);
    gl::DepthFunc(GL_LESS);
    gl::DepthMask(GL_TRUE);
    // Comparing mesh addresses serves only to bring equal meshes together; the order of the groups
    // is settled by the second sort.
    std::sort(opaque_.begin(), opaque_.end(), [](const Item& a, const Item& b) {
        return a.mesh != b.mesh ? a.mesh < b.mesh : a.distance < b.distance;
    });
    runs_.clear();
    for (std::size_t i = 0; i < opaque_.size();) {
        Run run{i, i, 0.0f};
        // Item i matches itself, so a run has at least one item and the division below is never by
        // zero. Distances 2 and 6 give a mean of 4.
        for (; run.end < opaque_.size() && opaque_[run.end].mesh == opaque_[i].mesh; ++run.end)
            run.distance += opaque_[run.end].distance;
        run.distance /= static_cast<float>(run.end - run.begin);
        runs_.push_back(run);
        i = run.end;
    }
    std::sort(runs_.begin(), runs_.end(), [](const Run& a, const Run& b) { return a.distance < b.distance; });
    for (const Run& run : runs_) {
        run_.clear();
        for (std::size_t i = run.begin; i < run.end; ++i) run_.push_back(opaque_[i].copy);
        models_.Draw(*opaque_[run.begin].mesh, run_.data(), run_.size());
    }

    // See-through things last, the farthest first, without hiding what lies behind them.
    std::stable_sort(blended_.begin(), blended_.end(),
                     [](const Item& a, const Item& b) { return a.distance > b.distance; });
    gl::Enable(GL_BLEND);
    gl::BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Depth is still tested, so opaque meshes hide what is behind them, but a blended item no
    // longer blocks another.
    gl::DepthMask(GL_FALSE);
    DrawRuns(blended_);
    gl::Disable(GL_CULL_FACE); // a trail is seen from both sides
    // Trails come after all blended meshes and are not sorted among them by distance.
    for (const TrailRenderer* t : trails) DrawTrail(*t, view.position, viewProjection);
    gl::Disable(GL_BLEND);
}

// Joins only neighbours with the same mesh, so the given order holds: meshes A, A, B, A make three
// draws. Blended items rely on this to stay farthest first.
void WorldDrawer::DrawRuns(const std::vector<Item>& items) {
    for (std::size_t i = 0; i < items.size();) {
        const GpuMesh* mesh = items[i].mesh;
        run_.clear();
        for (; i < items.size() && items[i].mesh == mesh; ++i) run_.push_back(items[i].copy);
        models_.Draw(*mesh, run_.data(), run_.size());
    }
}

// Builds a ribbon of quads along the trail's points, turned to face the eye and fading towards its
// old end. A single point has no direction, so nothing is drawn for it.
void WorldDrawer::DrawTrail(const TrailRenderer& trail, Vector3 eye, const Matrix4& viewProjection) {
    const auto& points = trails_.Points(trail);
    if (points.size() < 2) return;
    const Color  color = ColorOf(trail);
    const float  half  = kTrailWidth * 0.5f * MaxScale(trail.transform());
    // Ages are counted from the newest point, so the trail's head has its full colour.
    const double now   = points.back().time;
    // The floor keeps a trail with no time from dividing by zero.
    const double span  = std::max(static_cast<double>(trail.Time()), 1e-6);
    // The direction at a point runs from the point before it to the one after; the two ends use
    // the single neighbour they have.
    const auto   edge  = [&](std::size_t i) {
        // Across the trail, facing the camera.
        const Vector3 along =
            points[std::min(i + 1, points.size() - 1)].position - points[i == 0 ? 0 : i - 1].position;
        const Vector3 across = Cross(along, eye - points[i].position).Normalized() * half;
        // With a span of 2, a point 0.5 older than the newest keeps 0.75 of the alpha.
        const float   fade = 1.0f - static_cast<float>(std::clamp((now - points[i].time) / span, 0.0, 1.0));
        const Color   c    = color.WithAlpha(color.a * fade);
        return std::pair{FlatVertex{points[i].position - across, c},
                         FlatVertex{points[i].position + across, c}};
    };
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        const auto [a, b] = edge(i);
        const auto [c, d] = edge(i + 1);
        // Adjoining quads get the same edge at their common point, so the ribbon has no gaps. The
        // order d, c walks round the outline; c, d would cross it.
        ribbons_.Quad(a, b, d, c);
    }
    ribbons_.Draw(viewProjection);
}

} // namespace vorrowdun::engine
