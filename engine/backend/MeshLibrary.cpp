/*
 * Turns mesh data into vertex arrays and buffers on the graphics card and keeps them by name. The
 * built-in shapes are uploaded on construction, a manifest's composed models in Prepare, and other
 * names when Get first meets them. Each path ends in Upload, which stores the handles in the one
 * map that Clear empties. A GL context must be current for uploads and for destruction.
 */
#include "engine/backend/MeshLibrary.h"

#include "engine/core/Log.h"
#include "engine/render/Manifest.h"

#include <cstddef>
#include <set>

namespace vorrowdun::engine {

namespace {

// Each name must be one BuiltInShape knows, since its result is dereferenced unchecked. "box" must
// stay, as Get falls back on it.
constexpr std::string_view kBuiltIns[] = {"box", "sphere", "capsule", "plane", "cylinder"};

} // namespace

MeshLibrary::MeshLibrary() {
    for (std::string_view name : kBuiltIns) Upload(std::string(name), BuildMesh(*BuiltInShape(name)));
}

MeshLibrary::~MeshLibrary() {
    Clear();
}

// References handed out by Get end here.
void MeshLibrary::Clear() {
    for (auto& [name, mesh] : meshes_) {
        gl::DeleteBuffers(1, &mesh.vbo);
        gl::DeleteBuffers(1, &mesh.ibo);
        gl::DeleteVertexArrays(1, &mesh.vao);
    }
    meshes_.clear();
}

void MeshLibrary::Prepare(const Manifest& manifest) {
    // Manifests are told apart by address, so a change made inside the same object does not
    // rebuild its meshes.
    if (manifest_ == &manifest) return;
    if (manifest_) {
        // Clear also drops the built-in shapes, so they are uploaded again. On the first call the
        // constructor's copies are still there and are kept.
        Clear();
        for (std::string_view name : kBuiltIns) Upload(std::string(name), BuildMesh(*BuiltInShape(name)));
    }
    manifest_ = &manifest;
    for (const auto& [name, model] : manifest.Models()) {
        if (!model.Composed()) continue;
        Upload(name, BuildModelMesh(model, MeshName::Piece::Whole));
        if (model.parts.empty()) continue;
        Upload(BodyMeshName(name), BuildModelMesh(model, MeshName::Piece::Body));
        for (const ModelPart& part : model.parts)
            Upload(PartMeshName(name, part.name), BuildModelMesh(model, MeshName::Piece::Part, part.name));
    }
}

const GpuMesh& MeshLibrary::Get(std::string_view name) {
    if (const auto it = meshes_.find(name); it != meshes_.end()) return it->second;
    if (manifest_)
        if (std::optional<MeshData> data = BuildNamedMesh(*manifest_, name))
            return Upload(std::string(name), *data);
    // The set is static, so a name is warned about once per run, even after another manifest is
    // prepared. The box is not stored under the missing name, so each later call tries to build it
    // again.
    static std::set<std::string, std::less<>> told;
    if (told.insert(std::string(name)).second)
        Log::Warn("no mesh named '" + std::string(name) + "'; drawn as a box");
    return meshes_.at("box");
}

const GpuMesh& MeshLibrary::Upload(std::string name, const MeshData& data) {
    GpuMesh g;
    g.bounds = data.Bounds();
    g.count  = static_cast<GLsizei>(data.indices.size());
    gl::GenVertexArrays(1, &g.vao);
    gl::GenBuffers(1, &g.vbo);
    gl::GenBuffers(1, &g.ibo);
    gl::BindVertexArray(g.vao);
    // VertexAttribPointer records the buffer bound at that moment, so this binding must come
    // before the attribute calls.
    gl::BindBuffer(GL_ARRAY_BUFFER, g.vbo);
    gl::BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
                   data.vertices.data(), GL_STATIC_DRAW);
    // The vertex array remembers its index buffer, so it must be bound while this is set. It is
    // unbound at the end so that later index buffer bindings cannot change it.
    gl::BindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
    gl::BufferData(GL_ELEMENT_ARRAY_BUFFER,
                   static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint32_t)), data.indices.data(),
                   GL_STATIC_DRAW);
    const auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
    const auto at     = [](std::size_t offset) { return reinterpret_cast<void*>(offset); };
    gl::VertexAttribPointer(kPosition, 3, GL_FLOAT, GL_FALSE, stride, at(offsetof(MeshVertex, position)));
    gl::VertexAttribPointer(kNormal, 3, GL_FLOAT, GL_FALSE, stride, at(offsetof(MeshVertex, normal)));
    gl::VertexAttribPointer(kUv, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(MeshVertex, uv)));
    gl::VertexAttribPointer(kColor, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(MeshVertex, color)));
    gl::VertexAttribPointer(kGlow, 1, GL_FLOAT, GL_FALSE, stride, at(offsetof(MeshVertex, glow)));
    for (GLuint a : {kPosition, kNormal, kUv, kColor, kGlow}) gl::EnableVertexAttribArray(a);
    gl::BindVertexArray(0);
    auto [it, added] = meshes_.insert_or_assign(std::move(name), g);
    return it->second;
}

} // namespace vorrowdun::engine
