// Agents and obstacles in an engine: walking a path at the navigation step, stop, switching off
// and on around a teleport, doors and walls that re-plan at once, and agents put where no
// walkable ground is.
#include "engine/nav/NavAgent.h"

#include "engine/core/Core.h"
#include "engine/nav/NavObstacle.h"
#include "engine/nav/NavWorld.h"
#include "tests/engine/nav/NavFixture.h"

#include <array>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace vorrowdun::engine {
namespace {

// An eighth of a second is exact in binary, so adding frames up gathers no rounding error and
// Run(1.0) is exactly eight ticks.
constexpr double kFrame = 0.125;

class NavAgentTest : public ::testing::Test {
protected:
    // An open field 13 wide (x 0..12) and 7 deep (z 0..6) unless a test lays its own.
    void SetUp() override { Lay(std::vector<std::string>(7, std::string(13, '.'))); }

    // The world takes ownership of the source, and the test keeps a plain pointer to count its
    // reads and replace its boxes. The pointer must be taken before the move, which leaves the
    // unique_ptr empty, and it is replaced whenever another field is laid.
    void Lay(const std::vector<std::string>& rows) {
        auto source = std::make_unique<test::ListedGround>(test::GroundOf(rows));
        ground      = source.get();
        GetService<NavWorld>().SetGround(std::move(source));
    }
    // The position is set before the component is added, so the agent begins at the place the test
    // asked for and not at the object's default one.
    NavAgent& Agent(Vector3 at, float speed = 2.0f) {
        GameObject& o = CreateObject("Zombie");
        o.transform().SetPosition(at);
        NavAgent& agent = o.AddComponent<NavAgent>();
        agent.SetSpeed(speed);
        return agent;
    }
    // The size is the full extent, centred on the position: 3 deep at z = 1 covers the cells z
    // 0..2. The component is added last, so the cells it blocks are those of its final place.
    NavObstacle& Obstacle(Vector3 at, Vector3 size, std::string name = "Wall") {
        GameObject& o = CreateObject(std::move(name));
        o.transform().SetPosition(at);
        return o.AddComponent<NavObstacle>(size);
    }
    // Runs whole frames only, rounding up: Run(kFrame) is a single tick, and a time between two
    // frames would run the later one as well.
    void Run(double seconds) {
        for (double t = 0.0; t < seconds; t += kFrame) engine.Tick(kFrame);
    }
    static Vector3 At(const NavAgent& a) { return a.transform().Position(); }
    // Fetches the grid on each call, so it sees obstacles that have come or gone since. A point
    // outside the grid has no cell and counts as not walkable.
    bool           Walkable(float x, float z) {
                  const NavGrid& grid = GetService<NavWorld>().Grid();
                  const auto     cell = grid.CellAt({x, z});
                  return cell && grid.Walkable(*cell);
    }

    Engine              engine;
    test::ListedGround* ground = nullptr;
};

TEST_F(NavAgentTest, WalksItsPathAtItsSpeedInScaledTimeAndHaltsWithinStoppingDistance) {
    const struct {
        const char* what;
        float       scale, stopping;
        float       afterOneSecond; // x reached
        // The x where the agent ends up. With a stopping distance of 1.5 on a path of 10 it halts
        // at 8.5.
        float       atRest;
    } rows[] = {
        {"full speed", 1.0f, 0.0f, 2.0f, 10.0f},
        {"half time", 0.5f, 0.0f, 1.0f, 10.0f},
        {"halts short", 1.0f, 1.5f, 2.0f, 8.5f},
        {"time stands still", 0.0f, 0.0f, 0.0f, 0.0f},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        engine.SetTimeScale(r.scale);
        NavAgent& agent = Agent({0.0f, 0.0f, 3.0f});
        agent.SetStoppingDistance(r.stopping);
        ASSERT_TRUE(agent.SetDestination({10.0f, 0.0f, 3.0f}));
        EXPECT_EQ(agent.PathStatus(), NavPathStatus::Complete);
        EXPECT_FLOAT_EQ(agent.RemainingDistance(), 10.0f);
        Run(1.0);
        EXPECT_NEAR(At(agent).x, r.afterOneSecond, 1.0e-4f);
        // Long enough for the slowest moving row: at half time the agent makes 1 unit a second and
        // needs 10 of the 11 seconds run in all.
        Run(10.0);
        EXPECT_NEAR(At(agent).x, r.atRest, 1.0e-4f);
        EXPECT_NEAR(At(agent).z, 3.0f, 1.0e-4f);
        EXPECT_TRUE(agent.HasPath()) << "an agent at rest keeps its path";
        // With time standing still the agent neither walks nor turns, so it would still have 10 to
        // go and face +z.
        if (r.scale > 0.0f) {
            EXPECT_NEAR(agent.RemainingDistance(), r.stopping, 1.0e-4f);
            EXPECT_NEAR(agent.transform().Forward().x, 1.0f, 1.0e-4f) << "it faces its way";
        }
        // Clears the row away: the agent goes, time runs at its normal rate again, and a frame
        // passes before the next agent is put on the same field.
        Destroy(agent.gameObject());
        engine.SetTimeScale(1.0f);
        Run(kFrame);
    }
}

TEST_F(NavAgentTest, TurnsTowardItsWayAtItsAngularSpeed) {
    NavAgent& agent = Agent({6.0f, 0.0f, 0.0f});
    agent.SetAngularSpeed(90.0f);
    ASSERT_TRUE(agent.SetDestination({12.0f, 0.0f, 0.0f})); // facing +z, walking +x
    Run(kFrame);
    // One frame at 90 degrees a second turns 90 * 0.125 = 11.25 degrees off the quarter turn
    // between +z and +x.
    EXPECT_NEAR(Angle(agent.transform().Forward(), Vector3::Right()), 90.0f - 11.25f, 0.01f);
    // Eight more frames could turn 90 degrees with only 78.75 left, so this also shows that the
    // turn ends at the wanted direction and does not swing past it. The walk of 6 units takes 3
    // seconds, so the agent is still under way.
    Run(1.0);
    EXPECT_NEAR(Angle(agent.transform().Forward(), Vector3::Right()), 0.0f, 0.01f);
}

TEST_F(NavAgentTest, StopClearsThePathAndTheNextDestinationMovesItAgain) {
    NavAgent& agent = Agent({0.0f, 0.0f, 3.0f});
    ASSERT_TRUE(agent.SetDestination({10.0f, 0.0f, 3.0f}));
    Run(1.0);
    agent.Stop();
    EXPECT_FALSE(agent.HasPath());
    EXPECT_EQ(agent.PathStatus(), NavPathStatus::Invalid);
    // Stop forgets the destination as well as the path. Switching an agent off is different: it
    // drops the path but keeps the destination for later.
    EXPECT_FALSE(agent.Destination());
    EXPECT_EQ(agent.RemainingDistance(), 0.0f);
    const Vector3 halted = At(agent);
    Run(1.0);
    EXPECT_EQ(At(agent), halted);

    // The destination is the same as before Stop on purpose: it has to be planned afresh, not
    // passed over as already set.
    ASSERT_TRUE(agent.SetDestination({10.0f, 0.0f, 3.0f}));
    Run(kFrame);
    EXPECT_GT(At(agent).x, halted.x) << "nothing stays stopped";
}

TEST_F(NavAgentTest, SwitchedOnAgainAfterATeleportItPlansFromTheNewPlace) {
    const struct {
        const char*                          what;
        // Takes the agent off or puts it back on, by the component's own switch or by its
        // object's. Both have to behave the same.
        std::function<void(NavAgent&, bool)> turn;
    } rows[] = {
        {"the agent switched", [](NavAgent& a, bool on) { a.SetEnabled(on); }},
        {"the object hidden", [](NavAgent& a, bool on) { a.gameObject().SetActive(on); }},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        NavAgent& agent = Agent({0.0f, 0.0f, 0.0f});
        ASSERT_TRUE(agent.SetDestination({10.0f, 0.0f, 0.0f}));
        Run(1.0);
        r.turn(agent, false);
        EXPECT_FALSE(agent.HasPath());
        EXPECT_FALSE(agent.OnWalkableArea());
        // By now the agent has walked to x = 2 with 8 units to go. Moving it while it is off makes
        // that old path useless, which the distances below would show.
        agent.transform().SetPosition({2.0f, 0.0f, 6.0f});
        Run(1.0);
        EXPECT_EQ(At(agent), (Vector3{2.0f, 0.0f, 6.0f})) << "switched off, it does not walk";

        r.turn(agent, true);
        EXPECT_TRUE(agent.OnWalkableArea());
        EXPECT_EQ(At(agent), (Vector3{2.0f, 0.0f, 6.0f}));
        ASSERT_EQ(agent.PathStatus(), NavPathStatus::Complete) << "it keeps its destination";
        // From (2, 6) to (10, 0) is 8 across and 6 down, so 10 in a straight line over the open
        // field. A path kept from before the move would still say 8.
        EXPECT_NEAR(agent.RemainingDistance(), Distance(Vector3{2.0f, 0.0f, 6.0f}, {10.0f, 0.0f, 0.0f}),
                    1.0e-4f);
        ASSERT_TRUE(agent.SetDestination({12.0f, 0.0f, 6.0f}));
        EXPECT_FLOAT_EQ(agent.RemainingDistance(), 10.0f);
        Run(6.0);
        EXPECT_NEAR(At(agent).x, 12.0f, 1.0e-4f);
        EXPECT_NEAR(At(agent).z, 6.0f, 1.0e-4f);
        Destroy(agent.gameObject());
        Run(kFrame);
    }
}

TEST_F(NavAgentTest, ADestinationForASwitchedOffAgentIsAQuietNoOp) {
    NavAgent& agent = Agent({0.0f, 0.0f, 0.0f});
    agent.SetEnabled(false);
    LogCapture log;
    EXPECT_FALSE(agent.SetDestination({10.0f, 0.0f, 0.0f}));
    // The refused destination is not stored either. Otherwise the agent would set off as soon as
    // it is switched on, and the last check would find it away from its start.
    EXPECT_FALSE(agent.Destination());
    EXPECT_TRUE(log.Lines().empty());
    agent.SetEnabled(true);
    Run(1.0);
    EXPECT_EQ(At(agent), Vector3::Zero());
}

TEST_F(NavAgentTest, ADoorClosingGivesAPartialPathAtOnceAndOpeningItRestoresThePath) {
    Obstacle({6.0f, 0.0f, 1.0f}, {1.0f, 1.0f, 3.0f}); // a wall across the field, z 0..2
    Obstacle({6.0f, 0.0f, 5.0f}, {1.0f, 1.0f, 3.0f}); // z 4..6
    NavObstacle& door = Obstacle({6.0f, 0.0f, 3.0f}, {1.0f, 1.0f, 1.0f}, "Door");
    // The two walls leave only the cell at z = 3 open. A switched off obstacle blocks nothing, so
    // the first path runs straight through the doorway.
    door.SetEnabled(false); // open
    NavAgent& agent = Agent({0.0f, 0.0f, 3.0f});
    ASSERT_TRUE(agent.SetDestination({12.0f, 0.0f, 3.0f}));
    ASSERT_EQ(agent.PathStatus(), NavPathStatus::Complete);
    Run(1.0);

    door.SetEnabled(true);
    EXPECT_EQ(agent.PathStatus(), NavPathStatus::Partial) << "without waiting for a frame";
    // The last free cell before the door is x = 5, which reaches from 4.5 to 5.5. The path ends
    // just inside its edge on the side of the goal, 0.01 short of it.
    EXPECT_NEAR(agent.Corners().back().x, 5.49f, 1.0e-4f) << "it ends at the door";
    door.SetEnabled(false);
    EXPECT_EQ(agent.PathStatus(), NavPathStatus::Complete);
    door.SetEnabled(true);
    Run(6.0);
    EXPECT_NEAR(At(agent).x, 5.49f, 1.0e-4f) << "it waits at the closed door";
    EXPECT_EQ(agent.PathStatus(), NavPathStatus::Partial);

    // The component itself stays enabled here; hiding its object has to free the cell all the
    // same.
    door.gameObject().SetActive(false); // a door taken down opens the way too
    EXPECT_EQ(agent.PathStatus(), NavPathStatus::Complete);
    Run(6.0);
    EXPECT_NEAR(At(agent).x, 12.0f, 1.0e-4f);
}

TEST_F(NavAgentTest, AGoalWalledInGivesAPartialPathToTheNearestReachablePoint) {
    NavAgent& agent = Agent({0.0f, 0.0f, 3.0f});
    // A pen of four walls round (9, 3): x 7..11, z 1..5.
    for (const auto& [x, z, sx, sz] :
         {std::array{9.0f, 1.0f, 5.0f, 1.0f}, std::array{9.0f, 5.0f, 5.0f, 1.0f},
          std::array{7.0f, 3.0f, 1.0f, 3.0f}, std::array{11.0f, 3.0f, 1.0f, 3.0f}})
        Obstacle({x, 0.0f, z}, {sx, 1.0f, sz});
    // The stopping distance counts from the end of the path, not from the goal: the agent halts
    // 0.5 before the point it can reach.
    agent.SetStoppingDistance(0.5f);
    const Vector3 goal{9.0f, 0.0f, 3.0f};
    // Being unable to get all the way is not a refusal. The call still returns true, and only the
    // path's status tells the difference.
    ASSERT_TRUE(agent.SetDestination(goal));
    EXPECT_EQ(agent.PathStatus(), NavPathStatus::Partial);
    const Vector3 end = agent.Corners().back();
    // The nearest free cells end at 2.5 from the goal on each of the four sides, and the path ends
    // 0.01 inside one of them. Only the distance is checked, since all four sides are equally
    // near.
    EXPECT_NEAR(Distance(end, goal), 2.51f, 1.0e-4f) << "just outside the pen, as near the goal as it gets";
    Run(8.0);
    EXPECT_NEAR(Distance(At(agent), end), 0.5f, 1.0e-3f);
    EXPECT_NEAR(agent.RemainingDistance(), 0.5f, 1.0e-3f);
}

TEST_F(NavAgentTest, AWallOnTheAgentsCellMovesItAsideOrLeavesItIdle) {
    NavAgent& agent = Agent({6.0f, 0.0f, 3.0f});
    ASSERT_TRUE(agent.SetDestination({6.0f, 0.0f, 6.0f}));

    // No frame runs between placing the post and the checks below, so moving aside and planning
    // again must both happen while the obstacle is being added.
    NavObstacle& post = Obstacle({6.0f, 0.0f, 3.0f}, {1.0f, 1.0f, 1.0f});
    EXPECT_TRUE(agent.OnWalkableArea());
    EXPECT_EQ(At(agent), (Vector3{6.0f, 0.0f, 2.49f})) << "stepped onto the nearest free cell, at once";
    EXPECT_EQ(agent.PathStatus(), NavPathStatus::Complete) << "and planned again from there";
    Destroy(post.gameObject());
    Run(kFrame);

    // The capture has to start before the slab is placed, because the agent may report losing its
    // ground at that very moment.
    LogCapture   log;
    // 13 by 7 round the middle of the field covers every cell, so there is nowhere left to step
    // aside to.
    NavObstacle& slab = Obstacle({6.0f, 0.0f, 3.0f}, {13.0f, 1.0f, 7.0f}, "Slab");
    EXPECT_FALSE(agent.OnWalkableArea());
    EXPECT_FALSE(agent.HasPath());
    EXPECT_FALSE(agent.SetDestination({0.0f, 0.0f, 0.0f}));
    const Vector3 idle = At(agent);
    Run(1.0);
    EXPECT_EQ(At(agent), idle);
    EXPECT_EQ(log.Count("NavAgent on 'Zombie': not on the walkable area"), 1) << "said once, not every frame";

    slab.SetEnabled(false);
    Run(kFrame);
    EXPECT_TRUE(agent.OnWalkableArea()) << "it stands again once the cell is free";
    EXPECT_EQ(agent.PathStatus(), NavPathStatus::Complete) << "and goes on to its destination";
}

TEST_F(NavAgentTest, AnAgentPutOffTheGridNeitherHangsNorWalks) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Three ways of being off the grid: far away, 3.5 units past the field's edge, and nowhere at
    // all. Every ordered comparison with NaN is false, so a search or walk that waits for one to
    // come true would not end.
    for (const Vector3 away :
         {Vector3{10000.0f, 0.0f, 10000.0f}, Vector3{-4.0f, 0.0f, 3.0f}, Vector3{nan, 0.0f, nan}}) {
        SCOPED_TRACE(std::to_string(away.x));
        LogCapture log;
        NavAgent&  agent = Agent({0.0f, 0.0f, 3.0f});
        ASSERT_TRUE(agent.SetDestination({10.0f, 0.0f, 3.0f}));
        Run(kFrame);
        agent.transform().SetPosition(away); // moved by other code, the agent left on
        Run(1.0);
        EXPECT_FALSE(agent.OnWalkableArea());
        EXPECT_FALSE(agent.SetDestination({10.0f, 0.0f, 3.0f}));
        // Switching off and on makes the agent look for its place again, and that must fail in the
        // same way as before.
        agent.SetEnabled(false);
        agent.SetEnabled(true);
        EXPECT_FALSE(agent.OnWalkableArea());

        // The field's edge is at x = -0.5, so this is half a unit outside, near enough for the
        // agent to be put back on the ground.
        agent.transform().SetPosition({-1.0f, 0.0f, 3.0f}); // within reach of the ground again
        Run(kFrame);
        EXPECT_TRUE(agent.OnWalkableArea());
        EXPECT_TRUE(agent.SetDestination({10.0f, 0.0f, 3.0f}));
        Run(8.0);
        EXPECT_NEAR(At(agent).x, 10.0f, 1.0e-4f);
        Destroy(agent.gameObject());
        Run(kFrame);
    }
}

TEST_F(NavAgentTest, AnObstacleMovedOntoThePathReplansTheAgent) {
    NavObstacle& wall  = Obstacle({6.0f, 0.0f, 6.0f}, {1.0f, 1.0f, 5.0f});
    NavAgent&    agent = Agent({0.0f, 0.0f, 1.0f});
    ASSERT_TRUE(agent.SetDestination({12.0f, 0.0f, 1.0f}));
    // The corners hold only the points still ahead, so a straight path has one: its end.
    ASSERT_EQ(agent.Corners().size(), 1u);
    wall.transform().SetPosition({6.0f, 0.0f, 2.0f}); // now across z 0..4
    Run(kFrame);
    ASSERT_GT(agent.Corners().size(), 1u) << "it walks round the wall";
    const NavGrid& grid = GetService<NavWorld>().Grid();
    // The agent's own position starts the first leg, since the corners leave it out. Each leg then
    // starts where the last one ended, and all of them must be clear of the wall.
    GroundPoint    from{At(agent).x, At(agent).z};
    for (const Vector3 c : agent.Corners()) {
        EXPECT_TRUE(grid.Clear(from, {c.x, c.z}));
        from = {c.x, c.z};
    }
    EXPECT_TRUE(Walkable(6.0f, 6.0f)) << "the wall's old cells are free";
}

TEST_F(NavAgentTest, ObstaclesGoneWithTheirObjectsFreeTheirCells) {
    // The obstacle is made by the scene's own setup, so it belongs to that scene and goes when the
    // next one is loaded.
    engine.RegisterScene(1, "Pools", [this] { Obstacle({3.0f, 0.0f, 3.0f}, {3.0f, 1.0f, 3.0f}, "Water"); });
    engine.RegisterScene(2, "Lobby", [] {});
    engine.LoadSceneNow(1);
    EXPECT_FALSE(Walkable(3.0f, 3.0f));
    engine.LoadSceneNow(2); // unloaded without hooks
    EXPECT_TRUE(Walkable(3.0f, 3.0f));

    // The other way for an obstacle to go: destroyed by itself, with its scene still loaded.
    NavObstacle& wall = Obstacle({9.0f, 0.0f, 3.0f}, {1.0f, 1.0f, 1.0f});
    EXPECT_FALSE(Walkable(9.0f, 3.0f));
    Destroy(wall.gameObject());
    Run(kFrame);
    EXPECT_TRUE(Walkable(9.0f, 3.0f));
}

TEST_F(NavAgentTest, TheGridIsBuiltAgainOnlyWhenAPathIsNextWantedAfterTheGroundChanged) {
    NavAgent& agent = Agent({0.0f, 0.0f, 3.0f});
    // Setting up the field and the agent has read the ground once. The counts below are measured
    // from here.
    ASSERT_EQ(ground->collects, 1);
    EXPECT_EQ(agent.SetDestination({20.0f, 0.0f, 3.0f}), true);
    EXPECT_EQ(agent.PathStatus(), NavPathStatus::Partial) << "beyond the field's end";

    // The field now reaches x = 24, so the destination at 20 lies on it. Replacing the boxes only
    // marks the ground as changed, and the mark is cleared when the boxes are next collected.
    ground->Replace(test::GroundOf(std::vector<std::string>(7, std::string(25, '.'))));
    EXPECT_EQ(ground->collects, 1) << "nothing is built before it is wanted";
    ASSERT_TRUE(agent.SetDestination({20.0f, 0.0f, 3.0f}));
    EXPECT_EQ(ground->collects, 2);
    EXPECT_EQ(agent.PathStatus(), NavPathStatus::Complete);
    // Eight frames of walking ask for no further build, as the ground has not changed again.
    Run(1.0);
    EXPECT_EQ(ground->collects, 2);
}

} // namespace
} // namespace vorrowdun::engine
