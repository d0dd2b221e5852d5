// Ray casts and sphere overlaps as game code asks them: first hits through stacked colliders,
// masks and triggers, what is written to transforms and colliders seen by the very next query.
#include "PhysicsKit.h"

#include <cmath>
#include <functional>
#include <stdexcept>

namespace vorrowdun::engine {
namespace {

// Checks what ray casts and sphere overlaps answer in a live engine. The Stacked fixture lays out
// a fixed scene whose heights give the expected distances, and its two tests read that scene
// through tables of rays and lists of names. The later tests build their own objects, change a
// transform, layer or collider, and query again, in most cases with no tick in between, so an
// answer left over from before the change shows up as a wrong hit.
constexpr int kGround = 10, kTrees = 11, kWater = 12, kWarm = 20, kIce = 22;

// A ground block with a tree, a pool, a campfire and a tower range over it, plus a roof plank,
// a hidden stone and a switched-off collider.
class Stacked : public ::testing::Test {
protected:
    void SetUp() override {
        // Block sizes are full extents: centred at -0.5 and 1 thick, the ground has its top at y =
        // 0.
        kit::Block("Ground", {0, -0.5f, 0}, {40, 1, 40}, "DIRT", kGround);
        // The height takes in both caps, so the trunk stands from y = 0 to y = 3.
        kit::Pillar("Tree", {0, 1.5f, 0}, 0.5f, 3, "Vegetation", kTrees);
        kit::Block("Pool", {6, -0.4f, 0}, {4, 1, 4}, "WATER", kWater); // sticks out 0.1 above ground
        GameObject& fire = kit::Block("Campfire", {-6, 0.5f, 0}, {1, 1, 1}, "Structure", kWarm);
        fire.GetComponent<Collider>()->SetTrigger(true);
        GameObject& range = kit::Ball("TowerRange", {0, 0, 6}, 4, "Structure", kWarm);
        range.GetComponent<Collider>()->SetTrigger(true);
        // The ball reaches up to y = 4 at its middle, so a ray down from y = 5 there would stop
        // after 1 if this flag did not take the range out of queries.
        range.GetComponent<Collider>()->SetMetByQueries(false);
        // Its top is at 4 + 0.1 = 4.1, which a ray from y = 6 meets after 1.9. Layer 23 is in
        // neither the scoop nor the build mask.
        kit::Block("Roof", {0, 4, 0}, {2, 0.2f, 2}, "Structure", 23);
        kit::Block("Hidden", {-6, 0.5f, -6}, {1, 1, 1}, "Rock", kTrees).SetActive(false);
        kit::Block("Off", {6, 0.5f, 6}, {1, 1, 1}, "Rock", kTrees)
            .GetComponent<Collider>()
            ->SetEnabled(false);
    }
    // A member is built before SetUp runs, so the kit calls, which name no engine, work while this
    // one exists. Each test gets a new fixture and with it a new scene.
    Engine engine;
};

TEST_F(Stacked, FirstHitsThroughStackedColliders) {
    struct Row {
        const char*   name;
        Vector3       origin;
        Vector3       direction;
        float         length;
        LayerMask     mask;
        QueryTriggers triggers;
        const char*   hit; // "" for none
        float         distance;
        Vector3       normal;
    };
    // As sums of layer bits, 5120 = 1024 + 4096 and 39936 = 1024 + 2048 + 4096 + 32768. Both leave
    // out the roof, so from y = 6 the build ray meets the treetop after 3 and the scoop ray goes
    // on to the ground after 6.
    const LayerMask scoop = 5120, build = 39936; // layers 10 and 12; 10, 11, 12 and 15
    // A ray that starts inside a collider does not meet it, and one with no direction meets
    // nothing. The length is in world units whatever the size of the direction: along {0, -7, 0}
    // the ground is still 5 away and within a length of 6.
    const Row       rows[] = {
              {"down onto bare ground",
               {3, 5, -6},
               {0, -1, 0},
               6,
               kAllLayers,
               QueryTriggers::Meet,
               "Ground",
               5,
               {0, 1, 0}},
              {"down onto ground too far",
               {3, 5, -6},
               {0, -1, 0},
               4.9f,
               kAllLayers,
               QueryTriggers::Meet,
               "",
               0,
               {}},
              {"down onto the tree's top under the roof",
               {0, 3.5f, 0},
               {0, -1, 0},
               6,
               kAllLayers,
               QueryTriggers::Meet,
               "Tree",
               0.5f,
               {0, 1, 0}},
              {"down through the roof plank first",
               {0, 6, 0},
               {0, -1, 0},
               6,
               kAllLayers,
               QueryTriggers::Meet,
               "Roof",
               1.9f,
               {0, 1, 0}},
              {"the scoop mask skips roof and tree",
               {0, 6, 0},
               {0, -1, 0},
               10,
               scoop,
               QueryTriggers::Meet,
               "Ground",
               6,
               {0, 1, 0}},
              {"the build mask sees the tree",
               {0, 6, 0},
               {0, -1, 0},
               10,
               build,
               QueryTriggers::Meet,
               "Tree",
               3,
               {0, 1, 0}},
              {"down onto the pool above the ground",
               {6, 5, 0},
               {0, -1, 0},
               6,
               kAllLayers,
               QueryTriggers::Meet,
               "Pool",
               4.9f,
               {0, 1, 0}},
              {"a campfire's trigger is met",
               {-6, 5, 0},
               {0, -1, 0},
               6,
               kAllLayers,
               QueryTriggers::Meet,
               "Campfire",
               4,
               {0, 1, 0}},
              {"unless the query ignores triggers",
               {-6, 5, 0},
               {0, -1, 0},
               6,
               kAllLayers,
               QueryTriggers::Ignore,
               "Ground",
               5,
               {0, 1, 0}},
              {"a tower range is never met",
               {0, 5, 6},
               {0, -1, 0},
               6,
               kAllLayers,
               QueryTriggers::Meet,
               "Ground",
               5,
               {0, 1, 0}},
              {"a hidden object is not met",
               {-6, 5, -6},
               {0, -1, 0},
               6,
               kAllLayers,
               QueryTriggers::Meet,
               "Ground",
               5,
               {0, 1, 0}},
              {"a disabled collider is not met",
               {6, 5, 6},
               {0, -1, 0},
               6,
               kAllLayers,
               QueryTriggers::Meet,
               "Ground",
               5,
               {0, 1, 0}},
              {"sideways into the trunk",
               {-5, 1, 0},
               {1, 0, 0},
               10,
               kAllLayers,
               QueryTriggers::Meet,
               "Tree",
               4.5f,
               {-1, 0, 0}},
              {"from inside the trunk out", {0, 1, 0}, {1, 0, 0}, 5, 1u << kTrees, QueryTriggers::Meet, "", 0, {}},
              {"a mask with no such layer", {3, 5, -6}, {0, -1, 0}, 6, 1u << 30, QueryTriggers::Meet, "", 0, {}},
              {"no direction", {3, 5, -6}, {0, 0, 0}, 6, kAllLayers, QueryTriggers::Meet, "", 0, {}},
              {"a long unnormalised direction",
               {3, 5, -6},
               {0, -7, 0},
               6,
               kAllLayers,
               QueryTriggers::Meet,
               "Ground",
               5,
               {0, 1, 0}},
    };
    for (const Row& r : rows) {
        const auto hit = CastRay(r.origin, r.direction, r.length, r.mask, r.triggers);
        // A row with an empty name expects a miss and stops here, because the checks below read
        // through the hit.
        if (std::string(r.hit).empty()) {
            EXPECT_FALSE(hit) << r.name << ": met " << (hit ? hit->object->Name() : "");
            continue;
        }
        ASSERT_TRUE(hit) << r.name;
        EXPECT_EQ(hit->object->Name(), r.hit) << r.name;
        // Comparing with GetComponent works because the objects in this scene carry one collider
        // each.
        EXPECT_EQ(hit->collider, hit->object->GetComponent<Collider>()) << r.name;
        EXPECT_EQ(hit->tag, hit->object->Tag()) << r.name;
        EXPECT_EQ(hit->layer, hit->object->Layer()) << r.name;
        EXPECT_NEAR(hit->distance, r.distance, 1e-4f) << r.name;
        // Normalising keeps the expected point right for the long direction too: {3, 5, -6} plus 5
        // times {0, -1, 0} is {3, 0, -6}.
        const Vector3 point = r.origin + r.direction.Normalized() * r.distance;
        EXPECT_NEAR(Distance(hit->point, point), 0.0f, 1e-4f) << r.name;
        EXPECT_NEAR(Distance(hit->normal, r.normal), 0.0f, 1e-4f) << r.name;
    }
}

TEST_F(Stacked, SpheresListCollidersInCreationOrder) {
    // Keeps the order of the query's answer, so the comparisons below check the order as well as
    // the members.
    const auto names = [](const std::vector<Collider*>& found) {
        std::vector<std::string> out;
        for (const Collider* c : found) out.push_back(c->gameObject().Name());
        return out;
    };
    using Names = std::vector<std::string>;
    // The tower range comes within about 2.1 of this centre and is still left out. The hidden
    // stone and the switched-off block are about 7.8 away at their nearest, beyond the radius
    // whatever their state.
    EXPECT_EQ(names(QuerySphere({0, 1, 0}, 7)), (Names{"Ground", "Tree", "Pool", "Campfire", "Roof"}));
    // Ignoring triggers drops the campfire and leaves the others in the same order.
    EXPECT_EQ(names(QuerySphere({0, 1, 0}, 7, kAllLayers, QueryTriggers::Ignore)),
              (Names{"Ground", "Tree", "Pool", "Roof"}));
    EXPECT_EQ(names(QuerySphere({0, 1, 0}, 7, 1u << kWarm)), (Names{"Campfire"})) << "the range is never met";
    // Touching counts: the campfire's face is 5.5 from the centre.
    EXPECT_EQ(names(QuerySphere({-0.5f, 0.5f, 0}, 5.0f, 1u << kWarm)), (Names{"Campfire"}));
    // The campfire's near face is at x = -5.5 and the query's centre at x = -0.5, so they are 5.0
    // apart: a radius of 5.0 just touches and 4.99 falls short.
    EXPECT_EQ(names(QuerySphere({-0.5f, 0.5f, 0}, 4.99f, 1u << kWarm)), Names{});
    // Hidden and shown again, the ground keeps its place at the front of the list.
    GameObject* ground = Find("Ground");
    ground->SetActive(false);
    EXPECT_EQ(names(QuerySphere({0, 1, 0}, 7, LayerBit(kGround) | LayerBit(kTrees))), (Names{"Tree"}));
    ground->SetActive(true);
    // Ground comes before Tree again although it was switched on last: the order follows creation,
    // not activation.
    EXPECT_EQ(names(QuerySphere({0, 1, 0}, 7, LayerBit(kGround) | LayerBit(kTrees))),
              (Names{"Ground", "Tree"}));
}

TEST(Queries, WhatCodeWritesIsSeenByTheVeryNextQuery) {
    struct Row {
        const char*                                 name;
        // Makes one change to the plank, or to another object it finds by name; the ray is cast
        // straight after it.
        std::function<void(GameObject&, Collider&)> edit;
        Vector3                                     origin; // of a ray straight down
        LayerMask                                   mask;
        QueryTriggers                               triggers;
        const char*                                 hit;
    };
    const Row rows[] = {
        {"moved",
         [](GameObject& p, Collider&) {
             // The plank is 2 wide, so it now covers x from 9 to 11 and the ray at x = 10 meets
             // it.
             p.GetTransform().SetPosition({10, 0, 0});
         },
         {10, 5, 0},
         kAllLayers,
         QueryTriggers::Meet,
         "Plank"},
        {"moved by its parent",
         [](GameObject& p, Collider&) {
             GameObject& q = CreateObject("Q");
             p.GetTransform().SetParent(&q.GetTransform());
             // Moves the parent after the plank is attached, so the plank's place in the world
             // changes without a write to its own transform.
             q.GetTransform().SetPosition({10, 0, 0});
         },
         {10, 5, 0},
         kAllLayers,
         QueryTriggers::Meet,
         "Plank"},
        {"turned on its end",
         [](GameObject& p, Collider&) {
             // A quarter turn about z stands the plank upright. It then covers x from -0.1 to 0.1,
             // so the ray at x = 0.5 passes it and reaches the floor.
             p.GetTransform().SetEulerAngles({0, 0, 90});
         },
         {0.5f, 5, 0},
         kAllLayers,
         QueryTriggers::Meet,
         "Floor"},
        {"scaled",
         [](GameObject& p, Collider&) {
             // Half the width grows from 1 to 3, which brings x = 2.5 under the ray. The next row
             // gets the same reach from the collider's own size instead of the scale.
             p.GetTransform().SetLocalScale({3, 1, 3});
         },
         {2.5f, 5, 0},
         kAllLayers,
         QueryTriggers::Meet,
         "Plank"},
        {"resized",
         [](GameObject&, Collider& c) {
             c.SetSize({6, 0.2f, 6});
         },
         {2.5f, 5, 0},
         kAllLayers,
         QueryTriggers::Meet,
         "Plank"},
        {"its centre moved",
         [](GameObject&, Collider& c) {
             // Shifts the collider alone; the transform stays at the origin.
             c.SetCenter({10, 0, 0});
         },
         {10, 5, 0},
         kAllLayers,
         QueryTriggers::Meet,
         "Plank"},
        {"frozen: off the water layer",
         [](GameObject& p, Collider&) { p.SetLayer(kIce); },
         {0, 5, 0},
         LayerBit(kGround) | LayerBit(kWater),
         QueryTriggers::Meet,
         "Floor"},
        {"frozen: on the ice layer",
         [](GameObject& p, Collider&) { p.SetLayer(kIce); },
         {0, 5, 0},
         LayerBit(kIce),
         QueryTriggers::Meet,
         "Plank"},
        {"made a trigger",
         [](GameObject&, Collider& c) { c.SetTrigger(true); },
         {0, 5, 0},
         kAllLayers,
         QueryTriggers::Ignore,
         "Floor"},
        {"taken out of queries",
         [](GameObject&, Collider& c) { c.SetMetByQueries(false); },
         {0, 5, 0},
         kAllLayers,
         QueryTriggers::Meet,
         "Floor"},
        {"a ball grown",
         [](GameObject&, Collider&) { Find("Ball")->GetComponent<Collider>()->SetRadius(2); },
         {-8.5f, 5, 0},
         kAllLayers,
         QueryTriggers::Meet,
         "Ball"},
    };
    for (const Row& r : rows) {
        // A new engine for each row keeps one edit from reaching the next row's scene.
        Engine engine;
        // The floor's top is at y = -4.5, well within the ray's length of 20, so a ray that passes
        // the plank ends on a named object when its mask includes the ground.
        kit::Block("Floor", {0, -5, 0}, {40, 1, 40}, "DIRT", kGround);
        GameObject& plank = kit::Block("Plank", {0, 0, 0}, {2, 0.2f, 2}, "WATER", kWater);
        // Covers x from -10.5 to -9.5, so the ray at x = -8.5 meets it only once its radius has
        // grown to 2, when it reaches x = -8.
        kit::Ball("Ball", {-10, 0, 0}, 0.5f);
        // This query has to come before the edit: it gives the world a chance to take in the old
        // scene, so that the next answer shows whether the edit was noticed. Without it, the query
        // under test would be the first one.
        ASSERT_TRUE(CastRay({0, 5, 0}, {0, -1, 0}));
        r.edit(plank, *plank.GetComponent<Collider>());
        const auto hit = CastRay(r.origin, {0, -1, 0}, 20, r.mask, r.triggers);
        ASSERT_TRUE(hit) << r.name;
        EXPECT_EQ(hit->object->Name(), r.hit) << r.name;
    }
}

// Most moving transforms carry no collider (a creature's limbs); one that gains a collider, or
// keeps one of two, is still followed when it moves afterwards.
TEST(Queries, CollidersGivenOrTakenOnMovingTransformsAreFollowed) {
    Engine      engine;
    GameObject& body = CreateObject("Body");
    GameObject& limb = CreateObject("Limb");
    limb.GetTransform().SetParent(&body.GetTransform());
    // Moves the limb while it has no collider, so the collider added below joins a transform that
    // has already moved.
    body.GetTransform().SetPosition({5, 0, 0});
    EXPECT_FALSE(CastRay({5, 5, 0}, {0, -1, 0})) << "a bare limb is met by nothing";
    limb.AddComponent<Collider>(BoxShape{{1, 1, 1}});
    // The body is moved, not the limb, so the new collider has to follow a change made to its
    // parent.
    body.GetTransform().SetPosition({10, 0, 0});
    auto hit = CastRay({10, 5, 0}, {0, -1, 0});
    ASSERT_TRUE(hit) << "the limb's new collider moves with its body";
    EXPECT_EQ(hit->object, &limb);

    GameObject& plank = kit::Block("Plank", {0, 0, 0}, {2, 0.2f, 2});
    Collider&   extra = plank.AddComponent<Collider>(SphereShape{0.1f});
    Destroy(extra);
    // Runs a frame after the destruction, so the move below is made once the extra collider has
    // had a tick to go.
    engine.Tick(0.02);
    plank.GetTransform().SetPosition({-10, 0, 0});
    hit = CastRay({-10, 5, 0}, {0, -1, 0});
    ASSERT_TRUE(hit) << "the collider left on the plank moves with it";
    EXPECT_EQ(hit->object, &plank);
}

TEST(Queries, CollidersOfEachShapeFollowTheirTransformsScale) {
    Engine      engine;
    GameObject& o = CreateObject("Scaled");
    // The scale is uneven and is set before the collider is added, so the collider has to take it
    // up from the start.
    o.GetTransform().SetLocalScale({2, 3, 2});
    o.GetTransform().SetPosition({0, 10, 0});
    Collider& capsule = o.AddComponent<Collider>(CapsuleShape{0.5f, 2, CapsuleAxis::X, {0, 1, 0}});
    // Along x the capsule is 2 x 2 = 4 long with radius 0.5 x max(3, 2) = 1.5, lifted by 1 x 3.
    const auto top = CastRay({0, 20, 0}, {0, -1, 0});
    ASSERT_TRUE(top);
    // The centre is at y = 10 + 1 x 3 = 13, and the scaled radius puts the top at 14.5.
    EXPECT_NEAR(top->point.y, 13 + 1.5f, 1e-4f);
    const auto end = CastRay({10, 13, 0}, {-1, 0, 0});
    ASSERT_TRUE(end);
    // Half of the scaled length of 4 is 2, and that includes the cap: the ray along the axis meets
    // the tip at x = 2.
    EXPECT_NEAR(end->point.x, 2.0f, 1e-4f);
    EXPECT_EQ(end->collider, &capsule);
    // EXPECT_THROW also accepts an exception derived from logic_error.
    EXPECT_THROW(capsule.SetSize({1, 1, 1}), std::logic_error) << "a capsule has no box size";
}

} // namespace
} // namespace vorrowdun::engine
