// A model as the manifest describes it: a few primitives (boxes, cylinders, cones, spheres,
// wedges) with their colours, in the model's own space (y up, the model's front towards -z,
// standing on y = 0). What never moves apart is the body, drawn as one mesh; what an animation
// moves is a part of its own, turning about its pivot, optionally hanging from another part.
#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vector.h"

#include <string>
#include <string_view>
#include <vector>

namespace vorrowdun::engine {

struct ModelShape {
    enum class Kind { Box, Cylinder, Cone, Sphere, Wedge };

    Kind        kind = Kind::Box;
    Vector3     at;                    // the centre of its bounding box
    Vector3     size = Vector3::One(); // full extents along its own axes
    Vector3     turn;                  // Euler degrees, about its centre
    Color       color;
    std::string paint;         // the palette colour it was given by name ("" for an explicit colour)
    bool        glow  = false; // shows its colour whatever the light (lava, embers, a flame)
    int         sides = 0;     // round shapes: facets around; 0 for the default

    bool operator==(const ModelShape&) const = default;
};

struct ModelPart {
    std::string             name;
    std::string             parent; // the part it hangs from; "" for the model itself
    Vector3                 pivot;  // in model space
    std::vector<ModelShape> shapes; // in model space, as the model stands at rest

    bool operator==(const ModelPart&) const = default;
};

struct ModelInfo {
    std::string name;
    // The mesh that shows the whole model at rest: the model's own name for a composed model,
    // else the built-in shape it stands in for ("box", "sphere", ...).
    std::string mesh;
    // The colour of the material that shows it: white for a composed model, whose colours are
    // in its shapes.
    Color                   color;
    std::vector<ModelShape> shapes; // the body
    std::vector<ModelPart>  parts;  // in the order listed, parents before their children
    // The family of clips that move its parts ("Player/"); "" when none does.
    std::string plays;

    [[nodiscard]] bool             Composed() const { return !shapes.empty() || !parts.empty(); }
    [[nodiscard]] const ModelPart* Part(std::string_view partName) const;

    bool operator==(const ModelInfo&) const = default;
};

// Mesh names of a composed model: the whole model at rest is the model's own name; with parts,
// its body alone is "NAME#" and each part "NAME#PART".
[[nodiscard]] std::string BodyMeshName(std::string_view model);
[[nodiscard]] std::string PartMeshName(std::string_view model, std::string_view part);

struct MeshName {
    std::string model;
    enum class Piece { Whole, Body, Part } piece = Piece::Whole;
    std::string part;
};
// How a mesh name reads: the whole model, its body or one part.
[[nodiscard]] MeshName ParseMeshName(std::string_view mesh);

} // namespace vorrowdun::engine
