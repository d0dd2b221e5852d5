// The meshes a mesh filter can name, built on the CPU for whoever draws them: the built-in shapes
// — "box" (a unit cube), "sphere" (diameter 1), "capsule" and "cylinder" (diameter 1, height 2
// along y) and "plane" (1 x 1 in x and z, facing up), each centred on its object — and the
// manifest's composed models, whole, body alone or one part (see Model.h), their primitives
// merged into one flat-shaded mesh with the colours in the vertices.
#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/render/Model.h"

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace vorrowdun::engine {

class Manifest;

struct MeshVertex {
    Vector3 position;
    Vector3 normal;      // unit, pointing out of the surface
    Vector2 uv;          // 0..1 over the surface
    Color   color;       // multiplied by the material's colour
    float   glow = 0.0f; // 1: lit by nothing, its colour shows as it is
};

struct MeshBounds {
    Vector3 min;
    Vector3 max;

    [[nodiscard]] Vector3 Center() const { return (min + max) * 0.5f; }
    // The radius of the sphere around Center() that holds the box.
    [[nodiscard]] float Radius() const { return (max - min).Magnitude() * 0.5f; }
};

struct MeshData {
    std::vector<MeshVertex>    vertices;
    std::vector<std::uint32_t> indices; // triangles

    [[nodiscard]] MeshBounds Bounds() const; // all zero for an empty mesh
};

enum class MeshShape : int { Box = 0, Sphere = 1, Capsule = 2, Plane = 3, Cylinder = 4 };
inline constexpr int kMeshShapeCount = 5;

// The built-in shape of a name: none for a name that is no built-in shape.
[[nodiscard]] std::optional<MeshShape> BuiltInShape(std::string_view name);
[[nodiscard]] MeshData                 BuildMesh(MeshShape shape);

// Adds one primitive of a model, moved by `offset` (a part's mesh is drawn about its pivot).
void AddShape(MeshData& mesh, const ModelShape& shape, Vector3 offset = {});

// The mesh of a composed model's piece; empty when the model has no such part.
[[nodiscard]] MeshData BuildModelMesh(const ModelInfo& model, MeshName::Piece piece,
                                      std::string_view part = {});

// The mesh a mesh filter's name shows with this manifest: a built-in shape, or a composed
// model's whole, body or part. None for a name that is neither.
[[nodiscard]] std::optional<MeshData> BuildNamedMesh(const Manifest& manifest, std::string_view name);

} // namespace vorrowdun::engine
