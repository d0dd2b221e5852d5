// The walkable grid built from the physics world's ground colliders, and built again only when
// one of them changed.
#include "engine/nav/PhysicsGround.h"

#include "engine/core/Core.h"
#include "engine/nav/NavAgent.h"
#include "engine/physics/Physics.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace vorrowdun::engine {
namespace {

// Counts the builds of the grid.
class CountedGround : public NavGroundSource {
public:
    explicit CountedGround(int& collects) : inner_({"DIRT"}), collects_(collects) {}
    void Collect(std::vector<NavGroundBox>& out) override {
        // Only Collect is counted; asking Changed leaves the number alone, so it stands for real
        // rebuilds.
        ++collects_;
        inner_.Collect(out);
    }
    bool Changed() override { return inner_.Changed(); }

private:
    PhysicsGround inner_;
    int&          collects_;
};

GameObject& Block(std::string tag, Vector3 top, Vector3 size = Vector3::One()) {
    GameObject& o = CreateObject("Block");
    o.SetTag(std::move(tag));
    // `top` is the centre of the upper face, so the box's centre goes half its height lower: a top
    // at 0.25 with height 1 puts the centre at -0.25.
    o.GetTransform().SetPosition(top - Vector3{0.0f, size.y / 2.0f, 0.0f});
    o.AddComponent<Collider>(BoxShape{size});
    return o;
}

class PhysicsGroundTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A strip one block wide along x from 0 to 9, with its top at height 0.
        for (int x = 0; x < 10; ++x) blocks.push_back(&Block("DIRT", {static_cast<float>(x), 0.0f, 0.0f}));
        GetService<NavWorld>().SetGround(std::make_unique<CountedGround>(collects));
    }
    bool Walkable(float x, float z) {
        const NavGrid& grid = GetService<NavWorld>().Grid();
        // Asks for the grid anew on each call, so pending ground changes are taken in; a point
        // outside the grid counts as not walkable.
        const auto     cell = grid.CellAt({x, z});
        return cell && grid.Walkable(*cell);
    }

    Engine                   engine;
    std::vector<GameObject*> blocks;
    int                      collects = 0;
};

TEST_F(PhysicsGroundTest, TheGroundIsTheSolidCollidersOfTheGroundTags) {
    Block("DIRT", {0.0f, 0.25f, 1.0f}); // a raised block
    Block("WATER", {1.0f, 0.0f, 1.0f}); // not ground
    // This block and the next carry the ground tag and are left out for one reason each: being a
    // trigger, and being inactive.
    Block("DIRT", {2.0f, 0.0f, 1.0f}).GetComponent<Collider>()->SetTrigger(true);
    Block("DIRT", {3.0f, 0.0f, 1.0f}).SetActive(false);
    const NavGrid& grid = GetService<NavWorld>().Grid();
    EXPECT_TRUE(Walkable(9.0f, 0.0f));
    EXPECT_TRUE(Walkable(0.0f, 1.0f));
    EXPECT_FLOAT_EQ(grid.GroundHeight(*grid.CellAt({0.0f, 1.0f})), 0.25f);
    for (const float x : {1.0f, 2.0f, 3.0f}) EXPECT_FALSE(Walkable(x, 1.0f)) << x;
}

TEST_F(PhysicsGroundTest, AMovedGroundBlockIsSeenByTheNextPathOtherCollidersBuildNothing) {
    NavAgent& agent = CreateObject("Zombie").AddComponent<NavAgent>();
    // The first destination makes the grid get built, which brings the count to 1.
    ASSERT_TRUE(agent.SetDestination({9.0f, 0.0f, 0.0f}));
    ASSERT_EQ(agent.PathStatus(), NavPathStatus::Complete);
    ASSERT_EQ(collects, 1);

    // Creatures and structures move and come every frame; the ground stays as it was.
    GameObject& creature = CreateObject("Creature");
    creature.SetTag("Creature");
    creature.AddComponent<Collider>(SphereShape{0.5f});
    for (int frame = 0; frame < 8; ++frame) {
        creature.GetTransform().SetPosition({static_cast<float>(frame), 0.5f, 0.0f});
        // Adds a new collider in each frame as well as moving one, since both could be mistaken
        // for a change of the ground.
        Block("Structure", {static_cast<float>(frame), 1.0f, 0.0f});
        engine.Tick(0.125);
    }
    ASSERT_TRUE(agent.SetDestination({9.0f, 0.0f, 0.0f}));
    EXPECT_EQ(collects, 1);

    // Its height stays the same; only z changes, which takes it out of the strip.
    blocks[5]->GetTransform().SetPosition({5.0f, -0.5f, 30.0f}); // a gap in the strip
    EXPECT_EQ(collects, 1) << "built again only when wanted";
    ASSERT_TRUE(agent.SetDestination({9.0f, 0.0f, 0.0f}));
    EXPECT_EQ(collects, 2);
    // With no second row to go round by, the gap at x = 5 cuts 6 to 9 off from the start.
    EXPECT_EQ(agent.PathStatus(), NavPathStatus::Partial);
    EXPECT_FALSE(Walkable(5.0f, 0.0f));
}

} // namespace
} // namespace vorrowdun::engine
