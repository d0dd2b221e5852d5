#include "engine/backend/WorldDrawer.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

#include <algorithm>
#include <cstddef>
#include <set>
#include <string>

namespace vorrowdun::engine {

namespace {

const char* const kVertex = R"(#version 330 core
uniform mat4 uMvp;
uniform mat4 uNormal;
in vec3 aPosition;
in vec3 aNormal;
in vec2 aUv;
out vec3 vNormal;
out vec2 vUv;
void main() {
    vNormal     = (uNormal * vec4(aNormal, 0.0)).xyz;
    vUv         = aUv;
    gl_Position = uMvp * vec4(aPosition, 1.0);
}
)";

// The material's colour under one light from above, with a soft two-way gradient standing in for
// the main texture: its offset moves the gradient, so a change of it shows.
const char* const kFragment = R"(#version 330 core
uniform vec4 uColor;
uniform vec2 uOffset;
uniform vec3 uLight;
in vec3 vNormal;
in vec2 vUv;
out vec4 outColor;
void main() {
    vec2  uv      = fract(vUv + uOffset);
    float texture = 0.88 + 0.06 * uv.x + 0.06 * uv.y;
    float light   = 0.6 + 0.4 * max(dot(normalize(vNormal), uLight), 0.0);
    outColor = vec4(uColor.rgb * texture * light, uColor.a);
}
)";

// Towards the light: above, a little to the right and behind the usual camera.
constexpr Vector3 kLight{0.3f, 0.85f, -0.45f};
constexpr float   kTrailWidth = 0.2f; // world units at scale 1
constexpr Color   kNoMaterial{0.8f, 0.8f, 0.8f, 1.0f};

Color ColorOf(const Renderer& r) {
    const std::shared_ptr<Material> m = r.GetMaterial();
    return m ? m->GetColor() : kNoMaterial;
}

float MaxScale(const Transform& t) {
    const Vector3 s = t.LossyScale();
    return std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
}

} // namespace

// ---- trails

void TrailHistory::Update(const std::vector<TrailRenderer*>& trails, double now) {
    std::erase_if(entries_, [](const auto& e) { return !e.second.trail; });
    for (TrailRenderer* t : trails) {
        Entry& e = entries_[t];
        if (!e.trail || e.clears != t->Clears()) e = Entry{Ref<TrailRenderer>(t), t->Clears(), {}};
        const Vector3 p = t->transform().Position();
        if (e.points.empty() || Distance(e.points.back().position, p) > 1e-4f)
            e.points.push_back({p, now});
        else
            e.points.back().time = now;
        const double keep = static_cast<double>(std::max(t->Time(), 0.0f));
        while (e.points.size() > 1 && now - e.points.front().time > keep) e.points.pop_front();
    }
}

const std::deque<TrailHistory::Point>& TrailHistory::Points(const TrailRenderer& trail) const {
    static const std::deque<Point> none;
    const auto                     it = entries_.find(&trail);
    return it == entries_.end() ? none : it->second.points;
}

// ---- drawing

WorldDrawer::WorldDrawer() {
    const char* const attributes[] = {"aPosition", "aNormal", "aUv", nullptr};
    program_                       = gl::BuildProgram(kVertex, kFragment, attributes);
    mvpAt_                         = gl::GetUniformLocation(program_, "uMvp");
    normalAt_                      = gl::GetUniformLocation(program_, "uNormal");
    colorAt_                       = gl::GetUniformLocation(program_, "uColor");
    offsetAt_                      = gl::GetUniformLocation(program_, "uOffset");
    // The light never moves: the program keeps it from here on.
    const Vector3 light = kLight.Normalized();
    gl::UseProgram(program_);
    gl::Uniform3f(gl::GetUniformLocation(program_, "uLight"), light.x, light.y, light.z);
    gl::UseProgram(0);
    for (int i = 0; i < kMeshShapeCount; ++i) {
        const MeshData data = BuildMesh(static_cast<MeshShape>(i));
        GpuMesh&       g    = meshes_[static_cast<std::size_t>(i)];
        gl::GenVertexArrays(1, &g.vao);
        gl::GenBuffers(1, &g.vbo);
        gl::GenBuffers(1, &g.ibo);
        gl::BindVertexArray(g.vao);
        gl::BindBuffer(GL_ARRAY_BUFFER, g.vbo);
        gl::BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
                       data.vertices.data(), GL_STATIC_DRAW);
        gl::BindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
        gl::BufferData(GL_ELEMENT_ARRAY_BUFFER,
                       static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint32_t)),
                       data.indices.data(), GL_STATIC_DRAW);
        const auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
        gl::VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                                reinterpret_cast<void*>(offsetof(MeshVertex, position)));
        gl::VertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                                reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
        gl::VertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                                reinterpret_cast<void*>(offsetof(MeshVertex, uv)));
        for (GLuint a = 0; a < 3; ++a) gl::EnableVertexAttribArray(a);
        g.count = static_cast<GLsizei>(data.indices.size());
    }
    gl::BindVertexArray(0);
}

WorldDrawer::~WorldDrawer() {
    for (GpuMesh& g : meshes_) {
        gl::DeleteBuffers(1, &g.vbo);
        gl::DeleteBuffers(1, &g.ibo);
        gl::DeleteVertexArrays(1, &g.vao);
    }
    gl::DeleteProgram(program_);
}

void WorldDrawer::Draw(const Letterbox& box, int pixelHeight) {
    const std::vector<Renderer*> renderers = FindComponents<Renderer>();
    std::vector<TrailRenderer*>  trails;
    for (Renderer* r : renderers)
        if (auto* t = dynamic_cast<TrailRenderer*>(r); t && t->ActiveAndEnabled()) trails.push_back(t);
    trails_.Update(trails, Engine::Current().Now());

    gl::UseScreenArea(box, pixelHeight);
    for (const Camera* camera : Camera::InDrawOrder()) DrawCamera(*camera, renderers);
    gl::Disable(GL_SCISSOR_TEST);
    gl::Disable(GL_STENCIL_TEST);
    gl::Disable(GL_DEPTH_TEST);
    gl::DepthMask(GL_TRUE);
}

void WorldDrawer::DrawCamera(const Camera& camera, const std::vector<Renderer*>& renderers) {
    const ViewVolume view           = camera.View();
    const Matrix4    viewProjection = Matrix4::ViewProjection(view);

    gl::DepthMask(GL_TRUE);
    gl::StencilMask(0xFF);
    gl::ClearDepth(1.0);
    gl::ClearStencil(0);
    if (camera.Clear() == Camera::ClearMode::Background) {
        const Color c = camera.Background();
        gl::ClearColor(c.r, c.g, c.b, 1.0f);
        gl::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    } else {
        gl::Clear(GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    }

    std::vector<Item> cutouts, opaque, blended;
    for (Renderer* r : renderers) {
        if (!camera.Draws(*r)) continue;
        const Item item{r, Distance(view.position, r->transform().Position())};
        const bool trail = dynamic_cast<TrailRenderer*>(r) != nullptr;
        if (r->Cutout()) {
            if (!trail) cutouts.push_back(item);
        } else if (trail || ColorOf(*r).a < 1.0f) {
            blended.push_back(item);
        } else {
            opaque.push_back(item);
        }
    }

    gl::UseProgram(program_);
    gl::Enable(GL_STENCIL_TEST);
    gl::Disable(GL_BLEND);

    // The holes: stencil only, whatever lies in front of them.
    gl::Disable(GL_DEPTH_TEST);
    gl::ColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    gl::DepthMask(GL_FALSE);
    gl::StencilFunc(GL_ALWAYS, 1, 0xFF);
    gl::StencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
    for (const Item& i : cutouts) DrawMesh(*i.renderer, viewProjection);
    gl::ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    gl::StencilFunc(GL_NOTEQUAL, 1, 0xFF);
    gl::StencilOp(GL_KEEP, GL_KEEP, GL_KEEP);

    gl::Enable(GL_DEPTH_TEST);
    gl::DepthFunc(GL_LESS);
    gl::DepthMask(GL_TRUE);
    for (const Item& i : opaque) DrawMesh(*i.renderer, viewProjection);

    // See-through things last, the farthest first, without hiding what lies behind them.
    std::stable_sort(blended.begin(), blended.end(),
                     [](const Item& a, const Item& b) { return a.distance > b.distance; });
    gl::Enable(GL_BLEND);
    gl::BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    gl::DepthMask(GL_FALSE);
    for (const Item& i : blended) {
        if (const auto* t = dynamic_cast<const TrailRenderer*>(i.renderer)) {
            DrawTrail(*t, view.position, viewProjection);
        } else {
            gl::UseProgram(program_);
            DrawMesh(*i.renderer, viewProjection);
        }
    }
    gl::Disable(GL_BLEND);
}

const WorldDrawer::GpuMesh& WorldDrawer::MeshOf(const Renderer& renderer) {
    const auto* filter = renderer.gameObject().GetComponent<MeshFilter>();
    if (filter && !KnowsMesh(filter->Mesh())) {
        static std::set<std::string> told;
        if (told.insert(filter->Mesh()).second)
            Log::Warn("no mesh named '" + filter->Mesh() + "' (on '" + renderer.gameObject().Name() +
                      "'); drawn as a box");
    }
    return meshes_[static_cast<std::size_t>(filter ? ShapeOfMesh(filter->Mesh()) : MeshShape::Box)];
}

void WorldDrawer::DrawMesh(const Renderer& renderer, const Matrix4& viewProjection) {
    const Color color = ColorOf(renderer);
    if (color.a <= 0.0f && !renderer.Cutout()) return;
    const Transform& t     = renderer.transform();
    const Vector3    scale = t.LossyScale();
    const Matrix4    model = Matrix4::Placement(t.Position(), t.Rotation(), scale);
    // Normals turn with the object and shrink against its scale.
    const auto    inverse = [](float s) { return s == 0.0f ? 0.0f : 1.0f / s; };
    const Matrix4 normal =
        Matrix4::Placement({}, t.Rotation(), {inverse(scale.x), inverse(scale.y), inverse(scale.z)});
    const Matrix4 mvp = viewProjection * model;
    gl::UniformMatrix4fv(mvpAt_, 1, GL_FALSE, mvp.Data());
    gl::UniformMatrix4fv(normalAt_, 1, GL_FALSE, normal.Data());
    gl::Uniform4f(colorAt_, color.r, color.g, color.b, color.a);
    const std::shared_ptr<Material> m      = renderer.GetMaterial();
    const Vector2                   offset = m ? m->MainTextureOffset() : Vector2{};
    gl::Uniform2f(offsetAt_, offset.x, offset.y);
    const GpuMesh& mesh = MeshOf(renderer);
    gl::BindVertexArray(mesh.vao);
    gl::DrawElements(GL_TRIANGLES, mesh.count, GL_UNSIGNED_INT, nullptr);
    gl::BindVertexArray(0);
}

void WorldDrawer::DrawTrail(const TrailRenderer& trail, Vector3 eye, const Matrix4& viewProjection) {
    const auto& points = trails_.Points(trail);
    if (points.size() < 2) return;
    const Color  color = ColorOf(trail);
    const float  half  = kTrailWidth * 0.5f * MaxScale(trail.transform());
    const double now   = points.back().time;
    const double span  = std::max(static_cast<double>(trail.Time()), 1e-6);
    const auto   edge  = [&](std::size_t i) {
        // Across the trail, facing the camera.
        const Vector3 along =
            points[std::min(i + 1, points.size() - 1)].position - points[i == 0 ? 0 : i - 1].position;
        const Vector3 across = Cross(along, eye - points[i].position).Normalized() * half;
        const float   fade = 1.0f - static_cast<float>(std::clamp((now - points[i].time) / span, 0.0, 1.0));
        const Color   c    = color.WithAlpha(color.a * fade);
        return std::pair{FlatVertex{points[i].position - across, c},
                         FlatVertex{points[i].position + across, c}};
    };
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        const auto [a, b] = edge(i);
        const auto [c, d] = edge(i + 1);
        ribbons_.Quad(a, b, d, c);
    }
    ribbons_.Draw(viewProjection);
}

} // namespace vorrowdun::engine
