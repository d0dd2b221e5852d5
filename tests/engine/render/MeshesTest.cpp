// The meshes a mesh filter can name: the built-in shapes fill the size their names promise (the
// colliders' default shapes), and a composed model's primitives land where the manifest puts
// them, facing out, in their colours, as the whole model, its body alone or one part about its
// pivot.
#include "engine/render/Meshes.h"

#include "engine/render/Manifest.h"

#include <gtest/gtest.h>

namespace vorrowdun::engine {
namespace {

// Compares by component within 1e-4, because turned and round shapes go through sines and cosines
// and do not land on exact values.
void ExpectNear(Vector3 a, Vector3 b, const std::string& what) {
    EXPECT_NEAR(a.x, b.x, 1e-4f) << what;
    EXPECT_NEAR(a.y, b.y, 1e-4f) << what;
    EXPECT_NEAR(a.z, b.z, 1e-4f) << what;
}

TEST(Meshes, EachShapeFillsItsBoundsWithNormalsPointingOut) {
    struct Row {
        const char* name;
        Vector3     half; // half extents of its bounds
    };
    // clang-format off
    const Row rows[] = {
        {"box",      {0.5f, 0.5f, 0.5f}},
        {"sphere",   {0.5f, 0.5f, 0.5f}},
        {"capsule",  {0.5f, 1.0f, 0.5f}},
        {"plane",    {0.5f, 0.0f, 0.5f}},
        {"cylinder", {0.5f, 1.0f, 0.5f}},
    };
    // clang-format on
    for (const Row& r : rows) {
        // Stops the test before the optional is dereferenced on the next line.
        ASSERT_TRUE(BuiltInShape(r.name)) << r.name;
        const MeshData mesh = BuildMesh(*BuiltInShape(r.name));
        ASSERT_FALSE(mesh.indices.empty()) << r.name;
        // The indices are a list of triangles, three to each.
        EXPECT_EQ(mesh.indices.size() % 3, 0u) << r.name;
        // Asserted because an index past the end would make whoever draws the mesh read outside
        // its vertices.
        for (std::uint32_t i : mesh.indices) ASSERT_LT(i, mesh.vertices.size()) << r.name;
        // Starts with the bounds inside out, so the first vertex replaces both ends.
        Vector3 lo{1e9f, 1e9f, 1e9f}, hi{-1e9f, -1e9f, -1e9f};
        for (const MeshVertex& v : mesh.vertices) {
            lo = {std::min(lo.x, v.position.x), std::min(lo.y, v.position.y), std::min(lo.z, v.position.z)};
            hi = {std::max(hi.x, v.position.x), std::max(hi.y, v.position.y), std::max(hi.z, v.position.z)};
            EXPECT_NEAR(v.normal.Magnitude(), 1.0f, 1e-4f) << r.name;
            // Every shape is centred and convex: out of it is away from the centre.
            const float out = r.half.y == 0.0f ? v.normal.y : Dot(v.normal, v.position);
            // The plane lies at height 0 with its normals upright, so the product of normal and
            // position would be 0 there. For it the normal must simply point up.
            EXPECT_GT(out, 0.0f) << r.name << " at " << v.position.x << "," << v.position.y << ","
                                 << v.position.z;
        }
        // One tuple per axis: the lowest and highest coordinate found, and the half extent wanted
        // on both sides of the centre.
        for (auto [l, h, want] :
             {std::tuple{lo.x, hi.x, r.half.x}, {lo.y, hi.y, r.half.y}, {lo.z, hi.z, r.half.z}}) {
            EXPECT_NEAR(l, -want, 1e-3f) << r.name;
            EXPECT_NEAR(h, want, 1e-3f) << r.name;
        }
    }
    // An unknown name gives an empty optional, not a shape to fall back on.
    EXPECT_FALSE(BuiltInShape("teapot"));
}

TEST(Meshes, EachPrimitiveFillsItsBoxFacingOutInItsColour) {
    using K = ModelShape::Kind;
    struct Row {
        K           kind;
        const char* name;
        Vector3     turn;
        // Worked out from the size 1, 2, 3: a quarter turn about y swaps x and z to give 3, 2, 1,
        // and one about z swaps x and y to give 2, 1, 3.
        Vector3     extent; // the bounds' size it should have
    };
    // clang-format off
    const Row rows[] = {
        {K::Box,      "box",            {},                  {1.0f, 2.0f, 3.0f}},
        {K::Box,      "box turned",     {0.0f, 90.0f, 0.0f}, {3.0f, 2.0f, 1.0f}},
        {K::Cylinder, "cylinder",       {},                  {1.0f, 2.0f, 3.0f}},
        {K::Cylinder, "cylinder lying", {0.0f, 0.0f, 90.0f}, {2.0f, 1.0f, 3.0f}},
        {K::Cone,     "cone",           {},                  {1.0f, 2.0f, 3.0f}},
        {K::Sphere,   "sphere",         {},                  {1.0f, 2.0f, 3.0f}},
        {K::Wedge,    "wedge",          {},                  {1.0f, 2.0f, 3.0f}},
    };
    // clang-format on
    for (const Row& r : rows) {
        ModelShape shape;
        shape.kind  = r.kind;
        shape.at    = {1.0f, 2.0f, -1.0f};
        // Three different lengths, so that a mix-up of axes changes the bounds.
        shape.size  = {1.0f, 2.0f, 3.0f};
        shape.turn  = r.turn;
        shape.color = {0.2f, 0.4f, 0.6f};
        // Only the cone glows, so the loop below sees both values of the vertex's glow.
        shape.glow  = r.kind == K::Cone;
        MeshData mesh;
        AddShape(mesh, shape, {0.0f, 1.0f, 0.0f});
        ASSERT_FALSE(mesh.indices.empty()) << r.name;
        const MeshBounds b = mesh.Bounds();
        ExpectNear(b.max - b.min, r.extent, r.name);
        // The offset is taken away from the shape's place: height 2 less 1 leaves the centre at 1.
        // Part meshes use this to put their pivot at the origin.
        ExpectNear(b.Center(), {1.0f, 1.0f, -1.0f}, std::string(r.name) + " moved by the offset");
        for (const MeshVertex& v : mesh.vertices) {
            EXPECT_NEAR(v.normal.Magnitude(), 1.0f, 1e-4f) << r.name;
            EXPECT_EQ(v.color, shape.color) << r.name;
            EXPECT_EQ(v.glow, shape.glow ? 1.0f : 0.0f) << r.name;
        }
        // Each triangle faces away from the inside, its corners in one turning order.
        Vector3 inside;
        // The mean of the vertices lies inside, since these solids are convex, and serves as the
        // point to face away from.
        for (const MeshVertex& v : mesh.vertices)
            inside += v.position / static_cast<float>(mesh.vertices.size());
        for (std::size_t i = 0; i < mesh.indices.size(); i += 3) {
            const MeshVertex& a      = mesh.vertices[mesh.indices[i]];
            const MeshVertex& c      = mesh.vertices[mesh.indices[i + 1]];
            const MeshVertex& d      = mesh.vertices[mesh.indices[i + 2]];
            const Vector3     middle = (a.position + c.position + d.position) / 3.0f;
            // The stored normal must point from the inside towards the triangle's middle.
            EXPECT_GT(Dot(a.normal, middle - inside), 0.0f) << r.name << " triangle " << i / 3;
            // The cross product of two edges gives the side from which the corners turn the right
            // way. It has to agree with the stored normal, or culling and lighting would disagree
            // about which side is the front.
            EXPECT_GT(Dot(Cross(c.position - a.position, d.position - a.position), a.normal), 0.0f)
                << r.name << " triangle " << i / 3;
        }
    }
    // Round shapes show as many facets as they are given.
    ModelShape round;
    round.kind  = K::Cylinder;
    round.sides = 5;
    MeshData five;
    AddShape(five, round);
    // That is 20 + 10 = 30. Sides do not share corners with their neighbours or with the ends.
    EXPECT_EQ(five.vertices.size(), 5u * 4u + 2u * 5u) << "five sides and two pentagons";
}

// Arm is listed before Body, the part it hangs from. OldBox only borrows the built-in box, so it
// has no mesh under its own name.
const char* const kRobot = R"({
  "colors": { "steel": [0.5, 0.5, 0.6], "lamp": [1, 0.8, 0.2] },
  "models": {
    "Robot": {
      "shapes": [ { "box": [0, 1, 0], "size": [1, 1, 1], "color": "steel" } ],
      "parts": {
        "Arm":  { "pivot": [0.6, 1.4, 0], "parent": "Body",
                  "shapes": [ { "box": [0.7, 1, 0], "size": [0.2, 0.8, 0.2], "color": "steel" } ] },
        "Body": { "pivot": [0, 1.5, 0],
                  "shapes": [ { "sphere": [0, 2, 0], "size": [0.6, 0.6, 0.6], "color": "lamp", "glow": true } ] }
      }
    },
    "Crate": { "shapes": [ { "box": [0, 0.5, 0], "size": [1, 1, 1], "color": [0.6, 0.4, 0.2] } ] },
    "OldBox": { "mesh": "box", "color": [1, 0, 0] }
  }
})";

TEST(Meshes, AModelIsWholeAtRestOrItsBodyAndEachPartAboutItsPivot) {
    Manifest m;
    // The colours named are in the same file, so the merge alone settles them and the test needs
    // no Check.
    m.Merge(kRobot, "robot.json");
    const ModelInfo& robot = *m.Model("Robot");
    ASSERT_EQ(robot.parts.size(), 2u);
    EXPECT_EQ(robot.parts[0].name, "Body") << "a parent comes before its children";

    const MeshBounds whole = BuildModelMesh(robot, MeshName::Piece::Whole).Bounds();
    ExpectNear(whole.min, {-0.5f, 0.5f, -0.5f}, "whole");
    // Each limit comes from another piece: the arm reaches x = 0.7 + 0.1 = 0.8, the lamp's top is
    // at 2 + 0.3 = 2.3, and the box gives z = 0.5.
    ExpectNear(whole.max, {0.8f, 2.3f, 0.5f}, "whole");
    // Piece::Body means the model's own shapes. It is not the part that happens to be called
    // "Body", which is built below as a Part.
    const MeshBounds body = BuildModelMesh(robot, MeshName::Piece::Body).Bounds();
    ExpectNear(body.max, {0.5f, 1.5f, 0.5f}, "the body leaves the parts out");
    const MeshData arm = BuildModelMesh(robot, MeshName::Piece::Part, "Arm");
    // The arm's lowest corner is at 0.6, 0.6, -0.1. Less the pivot 0.6, 1.4, 0 that leaves 0,
    // -0.8, -0.1, so turning the mesh about its origin turns the arm at its shoulder.
    ExpectNear(arm.Bounds().min, {0.0f, -0.8f, -0.1f}, "the arm about its pivot");
    EXPECT_EQ(arm.vertices.front().color, (Color{0.5f, 0.5f, 0.6f})) << "its palette colour";
    const MeshData lamp = BuildModelMesh(robot, MeshName::Piece::Part, "Body");
    EXPECT_EQ(lamp.vertices.front().glow, 1.0f);
    // Here an unknown part gives an empty mesh, while BuildNamedMesh below answers the same part
    // with no mesh at all.
    EXPECT_TRUE(BuildModelMesh(robot, MeshName::Piece::Part, "Leg").vertices.empty());

    // Named as mesh filters name them.
    struct Row {
        const char* name;
        bool        found;
        std::size_t vertices;
    };
    // Six faces with four corners each; corners are not shared, since every face has its own
    // normal.
    const std::size_t boxVertices = 24;
    // A name alone is the whole model, a trailing # its body, and text after the # one part.
    // Robot#Arm and Robot# are a single box each, so 24 vertices show that the other pieces stayed
    // out.
    const Row         rows[]      = {
                     {"box", true, 24},
                     {"Crate", true, boxVertices},
                     {"Robot#", true, boxVertices},
                     {"Robot#Arm", true, boxVertices},
                     {"Robot#Leg", false, 0},
                     {"Robot", true, BuildModelMesh(robot, MeshName::Piece::Whole).vertices.size()},
                     {"OldBox", false, 0},
                     {"Nobody", false, 0},
    };
    for (const Row& r : rows) {
        const std::optional<MeshData> mesh = BuildNamedMesh(m, r.name);
        EXPECT_EQ(mesh.has_value(), r.found) << r.name;
        // Rows that expect nothing have no mesh to count.
        if (mesh) {
            EXPECT_EQ(mesh->vertices.size(), r.vertices) << r.name;
        }
    }
}

} // namespace
} // namespace vorrowdun::engine
