// The meshes on the graphics card, by the names mesh filters give: the built-in shapes and
// every composed model of the manifest (whole, body and parts), made when the window starts,
// and any other name the first time it is drawn. A name that is no mesh draws as the box, said
// once in the log.
#pragma once

#include "engine/backend/Gl.h"
#include "engine/render/Meshes.h"

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

namespace vorrowdun::engine {

class Manifest;

struct GpuMesh {
    GLuint     vao = 0, vbo = 0, ibo = 0;
    GLsizei    count = 0; // indices
    MeshBounds bounds;    // in the mesh's own space
};

class MeshLibrary {
public:
    MeshLibrary(); // needs a current context
    ~MeshLibrary();
    MeshLibrary(const MeshLibrary&)            = delete;
    MeshLibrary& operator=(const MeshLibrary&) = delete;

    // Makes every mesh of `manifest` that is not made yet, and uses it from now on (the meshes
    // of another manifest are let go).
    void Prepare(const Manifest& manifest);
    // The mesh of that name for the manifest prepared last.
    [[nodiscard]] const GpuMesh& Get(std::string_view name);
    [[nodiscard]] std::size_t    Count() const { return meshes_.size(); }

    // Where the vertex buffer's attributes are, for programs that draw these meshes.
    static constexpr GLuint kPosition = 0, kNormal = 1, kUv = 2, kColor = 3, kGlow = 4;

private:
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    const GpuMesh& Upload(std::string name, const MeshData& data);
    void           Clear();

    const Manifest*                                                 manifest_ = nullptr;
    std::unordered_map<std::string, GpuMesh, Hash, std::equal_to<>> meshes_;
};

} // namespace vorrowdun::engine
