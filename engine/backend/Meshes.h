// The placeholder meshes drawn for a mesh filter's mesh name until models exist: "box" (a unit
// cube), "sphere" (diameter 1), "capsule" and "cylinder" (diameter 1, height 2 along y) and
// "plane" (1 x 1 in x and z, facing up), each centred on its object. Any other name draws as
// a box.
#pragma once

#include "engine/math/Vector.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace vorrowdun::engine {

struct MeshVertex {
    Vector3 position;
    Vector3 normal; // unit, pointing out of the surface
    Vector2 uv;     // 0..1 over the surface
};

struct MeshData {
    std::vector<MeshVertex>    vertices;
    std::vector<std::uint32_t> indices; // triangles
};

enum class MeshShape : int { Box = 0, Sphere = 1, Capsule = 2, Plane = 3, Cylinder = 4 };
inline constexpr int kMeshShapeCount = 5;

// The shape a mesh name draws as: none for a name the backend does not know.
[[nodiscard]] bool      KnowsMesh(std::string_view name);
[[nodiscard]] MeshShape ShapeOfMesh(std::string_view name);

[[nodiscard]] MeshData BuildMesh(MeshShape shape);

} // namespace vorrowdun::engine
