/*
 * Finds a model's parts by name, and writes and reads the mesh names of its pieces, with '#'
 * between model and part.
 */
#include "engine/render/Model.h"

namespace vorrowdun::engine {

const ModelPart* ModelInfo::Part(std::string_view partName) const {
    for (const ModelPart& p : parts)
        if (p.name == partName) return &p;
    return nullptr;
}

std::string BodyMeshName(std::string_view model) {
    return std::string(model) + "#";
}

std::string PartMeshName(std::string_view model, std::string_view part) {
    return std::string(model) + "#" + std::string(part);
}

// Splits at the first '#': "Tree#" is the body of Tree, "Tree#Top" its part Top. A model's own
// name must therefore hold no '#'.
MeshName ParseMeshName(std::string_view mesh) {
    const std::size_t hash = mesh.find('#');
    if (hash == std::string_view::npos) return {std::string(mesh), MeshName::Piece::Whole, {}};
    const std::string_view part = mesh.substr(hash + 1);
    return {std::string(mesh.substr(0, hash)), part.empty() ? MeshName::Piece::Body : MeshName::Piece::Part,
            std::string(part)};
}

} // namespace vorrowdun::engine
