/*
 * Builds triangle meshes on the CPU in two ways. BuildMesh makes the built-in shapes from quads
 * and surfaces of revolution, smooth-shaded where they are round; AddShape makes a model's
 * primitives from flat faces, each with its own vertices and one normal. BuildNamedMesh chooses by
 * name, trying the built-in shapes first and then the manifest's composed models through
 * BuildModelMesh. The helpers append to one MeshData and offset their indices by the vertices
 * already there, so shapes merge.
 */
#include "engine/render/Meshes.h"

#include "engine/math/Quaternion.h"
#include "engine/render/Manifest.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <string_view>

namespace vorrowdun::engine {

namespace {

// The table's length is kMeshShapeCount, so a new shape needs its enumerator, the count and a row
// together; a missing row would be filled with an empty name that matches "" and gives Box.
struct NamedShape {
    std::string_view name;
    MeshShape        shape;
};

// clang-format off
constexpr std::array<NamedShape, kMeshShapeCount> kShapes{{
    {"box",      MeshShape::Box},
    {"sphere",   MeshShape::Sphere},
    {"capsule",  MeshShape::Capsule},
    {"plane",    MeshShape::Plane},
    {"cylinder", MeshShape::Cylinder},
}};
// clang-format on

constexpr float kPi       = std::numbers::pi_v<float>;
constexpr int   kSegments = 24; // around the y axis
constexpr int   kRings    = 12; // pole to pole on a sphere, per cap on a capsule

// `right` and `up` are half extents, so the quad spans twice each. The winding agrees with the
// normal, which is up x right: for a box's +z face, right is -x and up is +y. Swapping the two
// turns the quad to face the other way.
void AddQuad(MeshData& mesh, Vector3 centre, Vector3 right, Vector3 up) {
    const Vector3 normal = Cross(right, up).Normalized() * -1.0f;
    const auto    base   = static_cast<std::uint32_t>(mesh.vertices.size());
    const Vector3 corner[4]{centre - right - up, centre - right + up, centre + right + up,
                            centre + right - up};
    const Vector2 uv[4]{{0.0f, 0.0f}, {0.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, 0.0f}};
    for (int i = 0; i < 4; ++i) mesh.vertices.push_back({corner[i], normal, uv[i], Color::White(), 0.0f});
    for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) mesh.indices.push_back(base + i);
}

// A surface of revolution about y: `profile(t)` for t in 0..1 gives (radius, height) and the
// profile's outward normal in the (radius, height) plane.
template <class Profile> void AddRevolved(MeshData& mesh, int rows, Profile profile) {
    const auto base = static_cast<std::uint32_t>(mesh.vertices.size());
    for (int r = 0; r <= rows; ++r) {
        const float t                  = static_cast<float>(r) / static_cast<float>(rows);
        const auto [radius, height, n] = profile(t);
        // One vertex more than there are segments: the last lies where the first does but carries
        // u = 1 instead of 0, so that a texture does not run backwards across the closing strip.
        for (int s = 0; s <= kSegments; ++s) {
            const float a = 2.0f * kPi * static_cast<float>(s) / static_cast<float>(kSegments);
            const float c = std::cos(a);
            const float d = std::sin(a);
            mesh.vertices.push_back({{radius * c, height, radius * d},
                                     Vector3{n.x * c, n.y, n.x * d}.Normalized(),
                                     {static_cast<float>(s) / static_cast<float>(kSegments), t},
                                     Color::White(),
                                     0.0f});
        }
    }
    const auto stride = static_cast<std::uint32_t>(kSegments + 1);
    for (std::uint32_t r = 0; r < static_cast<std::uint32_t>(rows); ++r)
        for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(kSegments); ++s) {
            // a and b are neighbours along the profile, a + 1 is the next one round. This winding
            // faces outward while the profile climbs from bottom to top; a side profile running
            // downward would turn its triangles inside out.
            const std::uint32_t a = base + r * stride + s;
            const std::uint32_t b = a + stride;
            for (std::uint32_t i : {a, b, a + 1, a + 1, b, b + 1}) mesh.indices.push_back(i);
        }
}

struct ProfilePoint {
    float   radius;
    float   height;
    Vector2 normal;
};

// A disc at `height` facing up (+1) or down (-1).
void AddDisc(MeshData& mesh, float height, float facing) {
    // The height is constant, so the direction of the profile decides which side the triangles
    // face: rim to centre for up, centre to rim for down. Running both the same way would leave
    // one disc's winding against its normal.
    AddRevolved(mesh, 1, [&](float t) {
        return ProfilePoint{facing > 0.0f ? 0.5f * (1.0f - t) : 0.5f * t, height, {0.0f, facing}};
    });
}

// Half a circle from the bottom pole (t 0) to the top pole (t 1), of radius 0.5, its equator
// stretched apart by `stretch` (0 for a sphere).
ProfilePoint Rounded(float t, float stretch) {
    const float a      = kPi * (t - 0.5f);
    const float radius = 0.5f * std::cos(a);
    // Each half moves by half of `stretch`: with 1 the poles go from -0.5 and 0.5 to -1 and 1. The
    // capsule's 25 rows are 12 for each cap and one between t 0.48 and 0.52, which becomes the
    // straight side.
    const float height = 0.5f * std::sin(a) + (t < 0.5f ? -stretch : t > 0.5f ? stretch : 0.0f) * 0.5f;
    return {radius, height, {std::cos(a), std::sin(a)}};
}

} // namespace

std::optional<MeshShape> BuiltInShape(std::string_view name) {
    for (const NamedShape& s : kShapes)
        if (s.name == name) return s.shape;
    return std::nullopt;
}

MeshData BuildMesh(MeshShape shape) {
    MeshData mesh;
    switch (shape) {
    case MeshShape::Box: {
        const Vector3 x{0.5f, 0.0f, 0.0f}, y{0.0f, 0.5f, 0.0f}, z{0.0f, 0.0f, 0.5f};
        AddQuad(mesh, z, x * -1.0f, y); // +z
        AddQuad(mesh, z * -1.0f, x, y); // -z
        AddQuad(mesh, x, z, y);         // +x
        AddQuad(mesh, x * -1.0f, z * -1.0f, y);
        AddQuad(mesh, y, x, z); // +y
        AddQuad(mesh, y * -1.0f, x, z * -1.0f);
        break;
    }
    case MeshShape::Sphere:
        AddRevolved(mesh, kRings, [](float t) { return Rounded(t, 0.0f); });
        break;
    case MeshShape::Capsule:
        // The caps are half spheres; the equator opens into the straight part of height 1.
        AddRevolved(mesh, kRings * 2 + 1, [](float t) { return Rounded(t, 1.0f); });
        break;
    case MeshShape::Plane:
        AddQuad(mesh, {}, {0.5f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.5f});
        break;
    case MeshShape::Cylinder:
        AddRevolved(mesh, 1, [](float t) { return ProfilePoint{0.5f, 2.0f * t - 1.0f, {1.0f, 0.0f}}; });
        // The discs have rim vertices of their own, with normals along y, so the edge to the side
        // stays sharp.
        AddDisc(mesh, 1.0f, 1.0f);
        AddDisc(mesh, -1.0f, -1.0f);
        break;
    }
    return mesh;
}

// ---------------------------------------------------------------- composed models

MeshBounds MeshData::Bounds() const {
    if (vertices.empty()) return {};
    MeshBounds b{vertices.front().position, vertices.front().position};
    for (const MeshVertex& v : vertices) {
        b.min = {std::min(b.min.x, v.position.x), std::min(b.min.y, v.position.y),
                 std::min(b.min.z, v.position.z)};
        b.max = {std::max(b.max.x, v.position.x), std::max(b.max.y, v.position.y),
                 std::max(b.max.z, v.position.z)};
    }
    return b;
}

namespace {

constexpr int kRoundSides = 8; // a low-poly look: round shapes show their facets

// One flat face of a primitive in its unit space (within -0.5..0.5 on each axis).
using Face = std::vector<Vector3>;

// A ring of `sides` points at height y, turned half a facet so that a flat side faces front,
// its flat sides (rather than its corners) at `radius`.
std::vector<Vector3> Ring(int sides, float flats, float y) {
    std::vector<Vector3> ring;
    // The corners lie further out than the flats: with 8 sides and flats at 0.5 they are at 0.5 /
    // cos(22.5 degrees) = 0.541; with 4 sides they are at 0.707, which makes exactly the unit
    // square.
    const float          radius = flats / std::cos(kPi / static_cast<float>(sides));
    for (int i = 0; i < sides; ++i) {
        const float a = 2.0f * kPi * (static_cast<float>(i) + 0.5f) / static_cast<float>(sides);
        ring.push_back({radius * std::sin(a), y, radius * std::cos(a)});
    }
    return ring;
}

// The corners of a face must go round its edge in order, lie in one plane and form a convex
// outline, because AddShape fans triangles from the first. Which way round does not matter here:
// AddShape turns each face outward.
std::vector<Face> UnitFaces(ModelShape::Kind kind, int sides) {
    using K = ModelShape::Kind;
    std::vector<Face> faces;
    switch (kind) {
    case K::Box: {
        const float h = 0.5f;
        faces         = {
                    {{-h, -h, -h}, {h, -h, -h}, {h, h, -h}, {-h, h, -h}},
                    {{-h, -h, h}, {-h, h, h}, {h, h, h}, {h, -h, h}},
                    {{-h, -h, -h}, {-h, h, -h}, {-h, h, h}, {-h, -h, h}},
                    {{h, -h, -h}, {h, -h, h}, {h, h, h}, {h, h, -h}},
                    {{-h, -h, -h}, {-h, -h, h}, {h, -h, h}, {h, -h, -h}},
                    {{-h, h, -h}, {h, h, -h}, {h, h, h}, {-h, h, h}},
        };
        break;
    }
    case K::Wedge: {
        // Full bottom and back (-z); the slope falls from the back's top edge to the front's foot.
        const float h = 0.5f;
        faces         = {
                    {{-h, -h, -h}, {h, -h, -h}, {h, -h, h}, {-h, -h, h}},
                    {{-h, -h, -h}, {-h, h, -h}, {h, h, -h}, {h, -h, -h}},
                    {{-h, -h, h}, {h, -h, h}, {h, h, -h}, {-h, h, -h}},
                    {{-h, -h, -h}, {-h, -h, h}, {-h, h, -h}},
                    {{h, -h, -h}, {h, h, -h}, {h, -h, h}},
        };
        break;
    }
    case K::Cylinder: {
        const std::vector<Vector3> top = Ring(sides, 0.5f, 0.5f), bottom = Ring(sides, 0.5f, -0.5f);
        for (int i = 0; i < sides; ++i) {
            const int j = (i + 1) % sides;
            faces.push_back({bottom[i], bottom[j], top[j], top[i]});
        }
        faces.push_back(top);
        faces.push_back(bottom);
        break;
    }
    case K::Cone: {
        const std::vector<Vector3> bottom = Ring(sides, 0.5f, -0.5f);
        for (int i = 0; i < sides; ++i)
            faces.push_back({bottom[i], bottom[(i + 1) % sides], {0.0f, 0.5f, 0.0f}});
        faces.push_back(bottom);
        break;
    }
    case K::Sphere: {
        // Rings of latitude; the bands at the poles close into triangles.
        const int                         bands = std::max(2, sides / 2);
        std::vector<std::vector<Vector3>> rings;
        for (int b = 0; b <= bands; ++b) {
            const float lat = kPi * (static_cast<float>(b) / static_cast<float>(bands) - 0.5f);
            rings.push_back(Ring(sides, 0.5f * std::cos(lat), 0.5f * std::sin(lat)));
        }
        // With 8 sides there are 4 bands: triangles at each pole and two rings of quads between.
        // The minimum of 2 bands keeps the bottom and top band apart, since each closes on a
        // different pole.
        for (int b = 0; b < bands; ++b)
            for (int i = 0; i < sides; ++i) {
                const int j = (i + 1) % sides;
                if (b == 0)
                    faces.push_back({rings[1][i], rings[1][j], {0.0f, -0.5f, 0.0f}});
                else if (b == bands - 1)
                    faces.push_back({rings[b][i], rings[b][j], {0.0f, 0.5f, 0.0f}});
                else
                    faces.push_back({rings[b][i], rings[b][j], rings[b + 1][j], rings[b + 1][i]});
            }
        break;
    }
    }
    return faces;
}

} // namespace

void AddShape(MeshData& mesh, const ModelShape& shape, Vector3 offset) {
    const int        sides  = shape.sides >= 3 ? std::min(shape.sides, 64) : kRoundSides;
    const Quaternion turn   = Quaternion::FromEuler(shape.turn);
    const Vector3    centre = shape.at - offset;
    // Size first, then turn, then move: scaling after the turn would shear a turned box.
    const auto       place  = [&](Vector3 p) {
        return centre + turn * Vector3{p.x * shape.size.x, p.y * shape.size.y, p.z * shape.size.z};
    };
    const float             glow  = shape.glow ? 1.0f : 0.0f;
    const std::vector<Face> faces = UnitFaces(shape.kind, sides);
    // A point inside: the corners' mean (a wedge's slope passes through its box's centre).
    Vector3     inside;
    // The mean is taken over placed corners, so it shares the space of the facing test below. For
    // an unturned unit wedge at the origin it comes to (0, -1/6, -1/6), clearly under the slope.
    std::size_t count = 0;
    for (const Face& face : faces)
        for (const Vector3& p : face) {
            inside += place(p);
            ++count;
        }
    inside /= static_cast<float>(count);
    for (const Face& face : faces) {
        std::vector<Vector3> corners;
        Vector3              middle;
        for (const Vector3& p : face) {
            corners.push_back(place(p));
            middle += corners.back();
        }
        middle /= static_cast<float>(corners.size());
        // Every primitive is convex: out of a face is away from the primitive's centre.
        Vector3 normal = Cross(corners[1] - corners[0], corners[2] - corners[0]);
        // Neighbouring corners of a small, many-sided cap can span too little area to give a
        // direction, so corners further round are tried. A box of height 0 loses its four sides
        // here and keeps top and bottom.
        for (std::size_t i = 3; normal.SqrMagnitude() < 1e-12f && i < corners.size(); ++i)
            normal = Cross(corners[1] - corners[0], corners[i] - corners[0]);
        if (normal.SqrMagnitude() < 1e-12f) continue; // flattened to nothing
        normal = normal.Normalized();
        // Normal and corner order are turned together, so that winding and lighting keep agreeing.
        // This also covers a shape mirrored by a negative size.
        if (Dot(normal, middle - inside) < 0.0f) {
            normal = -normal;
            std::reverse(corners.begin(), corners.end());
        }
        const auto base = static_cast<std::uint32_t>(mesh.vertices.size());
        for (const Vector3& c : corners) {
            const Vector3 local = turn.Inverse() * (c - centre);
            mesh.vertices.push_back({c, normal, {local.x + 0.5f, local.y + 0.5f}, shape.color, glow});
        }
        for (std::uint32_t i = 1; i + 1 < corners.size(); ++i)
            for (std::uint32_t k : {0u, i, i + 1}) mesh.indices.push_back(base + k);
    }
}

MeshData BuildModelMesh(const ModelInfo& model, MeshName::Piece piece, std::string_view part) {
    MeshData mesh;
    if (piece == MeshName::Piece::Part) {
        // The pivot is taken off because ShowModel places the child object there: a shape at y 1.2
        // with its pivot at 1.5 is built round -0.3 and shows at 1.2 again.
        if (const ModelPart* p = model.Part(part))
            for (const ModelShape& s : p->shapes) AddShape(mesh, s, p->pivot);
        return mesh;
    }
    for (const ModelShape& s : model.shapes) AddShape(mesh, s);
    if (piece == MeshName::Piece::Whole)
        for (const ModelPart& p : model.parts)
            for (const ModelShape& s : p.shapes) AddShape(mesh, s);
    return mesh;
}

// A built-in name hides a model of the same name. A model that is not composed gives none, since
// its `mesh` names the shape to ask for instead; so does a part the model lacks, where
// BuildModelMesh would return an empty mesh.
std::optional<MeshData> BuildNamedMesh(const Manifest& manifest, std::string_view name) {
    if (const std::optional<MeshShape> shape = BuiltInShape(name)) return BuildMesh(*shape);
    const MeshName   mesh  = ParseMeshName(name);
    const ModelInfo* model = manifest.Model(mesh.model);
    if (!model || !model->Composed()) return std::nullopt;
    if (mesh.piece == MeshName::Piece::Part && !model->Part(mesh.part)) return std::nullopt;
    return BuildModelMesh(*model, mesh.piece, mesh.part);
}

} // namespace vorrowdun::engine
