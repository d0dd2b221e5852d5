// The character mover: walking with gravity, ground, ledges, walls, slopes and teleports.
#include "PhysicsKit.h"

namespace vorrowdun::engine {
namespace {

// A floor with its top at 0 and a raised block with its top at 1 spanning x -2..2.
class Walker : public ::testing::Test {
protected:
    void SetUp() override {
        kit::Block("Floor", {0, -0.5f, 0}, {60, 1, 60}, "DIRT");
        kit::Block("Block", {0, 0.5f, 0}, {4, 1, 4}, "Structure");
        player = &CreateObject("Player");
        player->SetTag("Player");
        player->GetTransform().SetPosition({0, 1.9f, 0});
        player->AddComponent<Collider>(CapsuleShape{0.4f, 1.8f});
        mover = &player->AddComponent<CharacterMover>();
    }
    [[nodiscard]] Vector3 At() const { return player->GetTransform().Position(); }
    // One frame of walking at `v`.
    void Walk(Vector3 v, double dt = 1.0 / 60) {
        engine.Tick(dt);
        mover->Walk(v);
    }

    Engine          engine;
    GameObject*     player = nullptr;
    CharacterMover* mover  = nullptr;
};

TEST_F(Walker, GroundedOnABlockThenFallsOffItsEdgeAndLands) {
    Walk({});
    EXPECT_TRUE(mover->Grounded());
    EXPECT_NEAR(At().y, 1.9f, 1e-3f);

    // Walk east at 2 units per second until well past the edge at x = 2.
    std::vector<bool> grounded;
    float             fastest = 0.0f;
    float             lowest  = 10.0f;
    for (int f = 0; f < 120; ++f) {
        Walk({2, 0, 0});
        grounded.push_back(mover->Grounded());
        fastest = std::max(fastest, mover->FallSpeed());
        if (At().x < 2.0f) {
            EXPECT_TRUE(mover->Grounded()) << "on the block, frame " << f;
        }
        lowest = std::min(lowest, At().y);
    }
    const auto left = std::find(grounded.begin(), grounded.end(), false);
    ASSERT_NE(left, grounded.end()) << "it left the block";
    const auto landed = std::find(left, grounded.end(), true);
    ASSERT_NE(landed, grounded.end()) << "and landed";
    // A fall of about 1 takes about 0.45 s under gravity.
    EXPECT_NEAR(static_cast<float>(landed - left) / 60.0f, 0.45f, 0.1f);
    EXPECT_GT(fastest, 3.0f);
    EXPECT_TRUE(std::all_of(landed, grounded.end(), [](bool g) { return g; }));
    EXPECT_NEAR(At().y, 0.9f, 1e-3f);
    EXPECT_GT(lowest, 0.9f - 1e-3f) << "never sank into the floor";
    // Its own walking, plus a little push off the edge as it rolled over it.
    EXPECT_GE(At().x, 4.0f - 1e-3f);
    EXPECT_LT(At().x, 4.2f);
    EXPECT_EQ(mover->FallSpeed(), 0.0f);
}

TEST_F(Walker, FollowsTheGroundDownASmallStep) {
    kit::Block("Step", {4, 0.7f, 0}, {4, 0.2f, 4}); // top at 0.8, 0.2 below the block
    Walk({});
    for (int f = 0; f < 90; ++f) {
        Walk({2, 0, 0});
        EXPECT_TRUE(mover->Grounded()) << "frame " << f << " at x " << At().x;
    }
    EXPECT_NEAR(At().y, 0.8f + 0.9f, 1e-3f);
}

TEST_F(Walker, AWallStopsItAndItSlidesAlong) {
    kit::Block("Wall", {0, 2.5f, 1.5f}, {4, 3, 0.5f}); // on the block, along x, its near face at z = 1.25
    Walk({});
    for (int f = 0; f < 90; ++f) Walk({0.5f, 0, 2});
    EXPECT_NEAR(At().z, 1.25f - 0.4f, 1e-3f);
    EXPECT_NEAR(At().x, 0.75f, 0.02f);
    EXPECT_TRUE(mover->Grounded());
}

TEST(Mover, StandsOnSlopesWithinItsLimitOnly) {
    struct Row {
        float degrees;
        bool  grounded;
    };
    for (const Row r : {Row{20, true}, Row{40, true}, Row{60, false}}) {
        Engine      engine;
        GameObject& ramp = kit::Block("Ramp", {0, 0, 0}, {20, 1, 20});
        ramp.GetTransform().SetEulerAngles({0, 0, r.degrees});
        GameObject& p = CreateObject("P");
        p.GetTransform().SetPosition({0, 3, 0});
        p.AddComponent<Collider>(CapsuleShape{0.4f, 1.8f});
        CharacterMover& m = p.AddComponent<CharacterMover>();
        for (int f = 0; f < 60; ++f) {
            engine.Tick(1.0 / 60);
            m.Walk({});
        }
        EXPECT_EQ(m.Grounded(), r.grounded) << r.degrees << " degrees";
    }
}

TEST_F(Walker, SettingThePositionTeleportsIt) {
    Walk({});
    for (int f = 0; f < 10; ++f) Walk({2, 0, 0});
    player->GetTransform().SetPosition({20, 5, 20});
    Walk({});
    EXPECT_FALSE(mover->Grounded());
    EXPECT_NEAR(mover->FallSpeed(), 9.81f / 60, 1e-3f) << "it starts falling afresh";
    for (int f = 0; f < 120; ++f) Walk({});
    EXPECT_TRUE(mover->Grounded());
    EXPECT_NEAR(At().x, 20.0f, 1e-4f);
    EXPECT_NEAR(At().y, 0.9f, 1e-3f);
}

TEST_F(Walker, StandsStillWhileTheGameIsPaused) {
    Walk({});
    const Vector3 before = At();
    Time::SetScale(0.0f);
    for (int f = 0; f < 30; ++f) Walk({2, 0, 0});
    EXPECT_EQ(At(), before);
    EXPECT_TRUE(mover->Grounded());
}

} // namespace
} // namespace vorrowdun::engine
