// The scenery creature that walks between ground points near the middle of the world.
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/nav/NavAgent.h"
#include "game/world/creatures/AnimalCtrl_OnlyPatrol.h"
#include "support/ActionRun.h"

#include <cmath>
#include <gtest/gtest.h>

namespace vorrowdun {
namespace {

using engine::Vector3;
using testing::ActionRun;

// A wanderer as a scene holds one: its model with the two clips and its waypoint marker.
AnimalCtrl_OnlyPatrol& Wanderer(Vector3 at) {
    engine::GameObject& parent = engine::CreateObject("Scenery");
    engine::GameObject& obj    = engine::CreateObject("Wanderer", &parent.GetTransform());
    obj.GetTransform().SetPosition(at);
    engine::GameObject& model = engine::CreateObject("Model", &obj.GetTransform());
    engine::Animator&   clips = model.AddComponent<engine::Animator>();
    // Each clip lasts one second and loops, so it can play for as long as the creature stands or
    // walks.
    for (const char* name : {"Idle", "Walk"}) {
        engine::AnimationClip clip;
        clip.name   = name;
        clip.length = 1.0f;
        clip.wrap   = engine::WrapMode::Loop;
        clips.AddClip(clip);
    }
    engine::CreateObject("NextWayPoint", &obj.GetTransform());
    obj.AddComponent<engine::NavAgent>();
    // The script goes on last, when the model, the marker and the agent are already in place for
    // it to find.
    return obj.AddComponent<AnimalCtrl_OnlyPatrol>();
}

// Height is ignored and the edges do not count as inside: x = 9.9 passes, x = 10 does not.
bool InsideSquare(Vector3 p) {
    return -10.0f < p.x && p.x < 10.0f && -10.0f < p.z && p.z < 10.0f;
}

TEST(AmbientWanderer, ItPicksWaypointsOnlyInsideTheSquareAroundTheCentreAndWalksBackIntoIt) {
    ActionRun              a;
    // x = 16 is 6 units past the edge at 10, while z = 4 already lies between the edges.
    AnimalCtrl_OnlyPatrol& w = Wanderer({16.0f, 0.0f, 4.0f}); // outside, yet within reach of it
    a.Frames(1);
    ASSERT_TRUE(w.curWaypointTr);
    EXPECT_EQ(w.agent->Speed(), 1.0f);
    int     waypoints = 0;
    Vector3 last      = w.curWaypointTr->Position();
    EXPECT_TRUE(InsideSquare(last));
    // Ninety rounds of 64 frames, with the waypoint read once after each. Two changes within one
    // round count as one, so the total is a lower bound.
    for (int second = 0; second < 90; ++second) {
        a.Frames(64);
        const Vector3 now = w.curWaypointTr->Position();
        if (now.x != last.x || now.z != last.z) {
            ++waypoints;
            EXPECT_TRUE(InsideSquare(now)) << now.x << ", " << now.z;
            last = now;
        }
    }
    EXPECT_GE(waypoints, 2) << "it idles at each and goes on";
    EXPECT_TRUE(InsideSquare(w.transform().Position())) << "walked back in";
}

TEST(AmbientWanderer, OneWithNoGroundInReachInsideTheSquareStaysWhereItIsAndTheFrameGoesOn) {
    ActionRun              a;
    // The nearest corner, (10, -10), is 30 units away in x and 25 in z, about 39 in a straight
    // line.
    AnimalCtrl_OnlyPatrol& w = Wanderer({40.0f, 0.0f, -35.0f}); // no draw can land in the square
    a.Frames(1);
    EXPECT_TRUE(a.run.log.Contains("no free ground near the wanderer"));
    EXPECT_EQ(w.curWaypointTr->Position().x, 40.0f) << "its waypoint is where it stands";
    a.Frames(64 * 12);
    // Compared exactly, as twelve times 64 frames must not shift it at all.
    EXPECT_EQ(w.transform().Position().x, 40.0f);
    EXPECT_EQ(w.creatureState, AnimalCtrl_OnlyPatrol::CreatureState::Idle);
}

} // namespace
} // namespace vorrowdun
