// Transforms: world poses through the hierarchy, re-parenting, lookups and change tracking.
#include "engine/core/Core.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <vector>

namespace vorrowdun::engine {
namespace {

// Compares with a tolerance because rotated values pass through trigonometry in float and seldom
// come out exact.
void ExpectNear(Vector3 a, Vector3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

// The test framework builds a new fixture for each test, so each starts with its own engine and no
// objects from the one before.
class Transforms : public ::testing::Test {
protected:
    Engine engine;
};

TEST_F(Transforms, WorldPoseComesThroughTheParent) {
    Transform& parent = CreateObject("parent").GetTransform();
    Transform& child  = CreateObject("child", &parent).GetTransform();
    parent.SetPosition({10, 0, 0});
    parent.SetRotation(Quaternion::FromEuler(0, 90, 0)); // +z turns toward +x
    parent.SetLocalScale({2, 2, 2});
    child.SetLocalPosition({0, 0, 1});
    // Scale, then rotation, then position: (0, 0, 1) doubles to (0, 0, 2), turns to (2, 0, 0) and
    // moves by 10 to (12, 0, 0).
    ExpectNear(child.Position(), {12, 0, 0});
    ExpectNear(child.Forward(), {1, 0, 0});
    ExpectNear(child.LossyScale(), {2, 2, 2});
    ExpectNear(parent.InverseTransformPoint(child.Position()), {0, 0, 1});
    ExpectNear(parent.TransformPoint({0, 0, 1}), {12, 0, 0});

    child.SetPosition({10, 4, 0});
    // The way back: the world offset from the parent is (0, 4, 0), a turn about y leaves it alone,
    // and dividing by the scale of 2 gives 2.
    ExpectNear(child.LocalPosition(), {0, 2, 0});

    child.SetParent(nullptr); // keeps the world pose
    ExpectNear(child.Position(), {10, 4, 0});
    ExpectNear(child.Forward(), {1, 0, 0});
    child.SetParent(&parent, false); // keeps the local values
    // Without a parent the local position was the world position, (10, 4, 0). Those numbers now
    // count from the parent, so the object itself has moved.
    ExpectNear(child.LocalPosition(), {10, 4, 0});
}

TEST_F(Transforms, LookAtTurnsForwardToThePointAndKeepsTheFacingWhenThereIsNone) {
    Transform& t = CreateObject("arrow").GetTransform();
    t.SetPosition({1, 0, 1});
    t.LookAt({1, 0, -4});
    ExpectNear(t.Forward(), {0, 0, -1});
    // The target is the transform's own position, so there is no direction to turn to.
    t.LookAt({1, 0, 1});
    ExpectNear(t.Forward(), {0, 0, -1});
}

TEST_F(Transforms, ChildrenByIndexAndByPath) {
    Transform& root  = CreateObject("Player").GetTransform();
    Transform& model = CreateObject("Model", &root).GetTransform();
    Transform& face  = CreateObject("Actor_Face", &model).GetTransform();
    face.gameObject().SetActive(false);
    EXPECT_EQ(root.Find("Model/Actor_Face"), &face) << "inactive children are found by path";
    EXPECT_EQ(root.Find("Model/Nose"), nullptr);
    EXPECT_EQ(root.Find(""), nullptr);
    EXPECT_EQ(root.GetChild(0), &model);
    EXPECT_THROW((void)root.GetChild(1), std::out_of_range);
    // The face is a grandchild of root, so this would close the hierarchy into a loop.
    EXPECT_THROW(root.SetParent(&face), std::invalid_argument);
    EXPECT_EQ(Find("Player/Model"), &model.gameObject());
    EXPECT_EQ(Find("Player/Model/Actor_Face"), nullptr) << "Find sees active objects only";
    EXPECT_EQ(Find("/Model"), nullptr) << "a leading slash starts at a root";
}

TEST_F(Transforms, EveryWorldChangeIsRecordedOnceUntilDrained) {
    Transform& a = CreateObject("a").GetTransform();
    Transform& b = CreateObject("b", &a).GetTransform();
    Transform& c = CreateObject("c").GetTransform();
    // Also drains the list, so the changes checked below can only come from the calls in between.
    EXPECT_TRUE(DrainTransformChanges().empty()) << "making objects moves nothing";
    const auto before = b.Version();
    a.SetPosition({1, 0, 0});
    a.Rotate({0, 10, 0});
    c.SetLocalScale({2, 1, 1});
    // a was changed twice but is listed once, and b is listed although only its parent was
    // touched.
    EXPECT_EQ(DrainTransformChanges(), (std::vector<Transform*>{&a, &b, &c}));
    EXPECT_GT(b.Version(), before) << "a child moves with its parent";
    EXPECT_TRUE(DrainTransformChanges().empty());

    c.SetPosition({5, 0, 0});
    Destroy(c.gameObject());
    // Destruction happens during the tick. An entry that stayed in the list would be a pointer to
    // a freed transform.
    engine.Tick(0.125);
    EXPECT_TRUE(DrainTransformChanges().empty()) << "destroyed transforms leave the list";
}

TEST_F(Transforms, ParentingUnderAnObjectOfAnotherSceneMovesTheTree) {
    GameObject& kept = CreateObject("Util");
    KeepAcrossLoads(kept);
    GameObject& loose = CreateObject("loose");
    CreateObject("leaf", &loose.GetTransform());
    loose.GetTransform().SetParent(&kept.GetTransform());
    RegisterScene(1, "next", [] {});
    // Unloads the scene that `loose` was created in. The tree survives only if parenting it under
    // the kept object moved it out of that scene first.
    LoadSceneNow(1);
    ASSERT_NE(Find("Util/loose/leaf"), nullptr);
    // The leaf was never re-parented itself, so it shows that the move covers the whole subtree.
    EXPECT_EQ(Find("leaf")->GetScene(), &engine.KeptSet());
}

} // namespace
} // namespace vorrowdun::engine
