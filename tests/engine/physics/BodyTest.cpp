// Bodies: the fixed step makes a throw the same at every frame time; pushes, gravity, resting on
// solid colliders, and the kinematic switch.
#include "PhysicsKit.h"

#include <functional>

namespace vorrowdun::engine {
namespace {

// Puts bodies into a fresh Engine for each scenario, advances it by whole frames and checks
// position, velocity or step count. Frames may have any length while the physics moves on in steps
// of 0.02 s, so the outcome must depend on the time gone by and not on how it was cut into frames.
// Throw records a run as a list of Samples that are compared exactly between frame times. The
// tables of rows vary one condition at a time on the same small scene.
struct Sample {
    Vector3       position;
    Vector3       velocity;
    // Kept beside the motion so that a run with a missing or extra step differs even once the item
    // lies still.
    std::uint64_t steps;
    // Member by member without tolerance: the runs must agree to the last bit.
    bool          operator==(const Sample&) const = default;
};

// A dropped item thrown as the game throws it: a seeded force in acceleration mode from 0.5 up.
// Samples every 0.25 s, when frames of all three lengths end together.
std::vector<Sample> Throw(double frameTime) {
    Engine engine;
    // Seeded again in each call, so every frame time gets the same force.
    Random::Seed(2024);
    kit::Block("Ground", {0, -0.5f, 0}, {40, 1, 40}, "DIRT");
    GameObject&  item = kit::Ball("Item", {1, 0.5f, 2}, 0.25f, "", 21);
    PhysicsBody& body = item.AddComponent<PhysicsBody>();
    const float  x    = Random::FloatInRange(-40.0f, 40.0f);
    const float  y    = Random::FloatInRange(150.0f, 250.0f);
    const float  z    = Random::FloatInRange(-40.0f, 40.0f);
    // The force acts for one step of 0.02 s: 150 to 250 upwards becomes a speed of 3 to 5, and
    // sideways it is at most 0.8.
    body.AddForce({x, y, z}, ForceKind::Acceleration);

    std::vector<Sample> samples;
    // Gives 16, 15 and 2 frames for 1/64, 1/60 and 0.125. Rounding is needed because 0.25 divided
    // by an inexact 1/60 may fall just short of 15, and a plain cast would then lose a frame.
    const int           perSample = static_cast<int>(std::lround(0.25 / frameTime));
    // Sixteen samples of 0.25 s cover four seconds.
    for (int s = 0; s < 16; ++s) {
        for (int f = 0; f < perSample; ++f) engine.Tick(frameTime);
        samples.push_back({item.GetTransform().Position(), body.Velocity(), CurrentPhysics().Steps()});
    }
    return samples;
}

TEST(Bodies, ASeededThrowLandsAndSettlesTheSameAtEveryFrameTime) {
    const std::vector<Sample> base = Throw(1.0 / 64);
    for (const double dt : {1.0 / 60, 0.125}) {
        const std::vector<Sample> other = Throw(dt);
        ASSERT_EQ(other.size(), base.size());
        for (std::size_t i = 0; i < base.size(); ++i)
            EXPECT_EQ(other[i], base[i]) << "dt " << dt << ", sample " << i;
    }
    // It flew, came down on the ground and lay still well before the end.
    const auto settled =
        std::find_if(base.begin(), base.end(), [](const Sample& s) { return s.velocity == Vector3{}; });
    // Must stop the test on failure, as `settled` is used as a position in the list below.
    ASSERT_NE(settled, base.end());
    // Sample i is taken at 0.25 * (i + 1) s, so the item still moves at 0.5 s and is at rest by 2
    // s.
    EXPECT_GT(settled - base.begin(), 1);
    EXPECT_LT(settled - base.begin(), 8);
    const Vector3 rest = base.back().position;
    // The ground's top is at 0 (centre -0.5, height 1), so the ball rests at its radius.
    EXPECT_NEAR(rest.y, 0.25f, 1e-4f);
    EXPECT_GT(Distance(Vector3{rest.x, 0, rest.z}, Vector3{1, 0, 2}), 0.1f) << "it moved sideways";
    for (auto it = settled; it != base.end(); ++it) EXPECT_EQ(it->position, rest) << "and stays put";
}

// One clock for the game and its physics: a stall counts as the longest frame for both, and the
// fixed steps taken are the whole steps of the scaled time gone by (frames of 0.03 s do not
// fall a step behind through a rounded frame time).
TEST(PhysicsClock, StepsKeepUpWithTheGameClockAfterAStallAndAtAnyFrameTime) {
    Engine engine;
    kit::Block("Ground", {0, -0.5f, 0}, {40, 1, 40});
    engine.Tick(1.0);
    EXPECT_EQ(Time::Now(), kLongestFrame);
    EXPECT_EQ(Time::UnscaledNow(), kLongestFrame);
    EXPECT_EQ(Time::UnscaledDelta(), static_cast<float>(kLongestFrame));
    // Reads the clock at each call. The small addition keeps a quotient such as 2.9999999 from
    // being cut down to 2 when three steps are due.
    const auto wholeSteps = [] { return static_cast<std::uint64_t>(Time::Now() / 0.02 + 1e-6); };
    EXPECT_EQ(CurrentPhysics().Steps(), wholeSteps());
    // Each frame is one and a half steps long, so frames must alternate between one and two steps;
    // 40 of them make 60.
    for (int f = 0; f < 40; ++f) {
        engine.Tick(0.03);
        ASSERT_EQ(CurrentPhysics().Steps(), wholeSteps()) << "frame " << f + 1;
    }
}

TEST(Bodies, PushesChangeVelocityByKind) {
    struct Row {
        const char* name;
        ForceKind   kind;
        float       mass;
        Vector3     force;
        Vector3     velocity;
    };
    // Acceleration: 200 * 0.02 = 4 and 50 * 0.02 = 1. Impulse: 10 / 4 = 2.5 and -2 / 4 = -0.5. The
    // masses 5 and 9 would show in the result if the other two kinds divided by them.
    const Row rows[] = {
        {"acceleration: force x step, whatever the mass",
         ForceKind::Acceleration,
         5,
         {0, 200, 50},
         {0, 4, 1}},
        {"impulse: force / mass", ForceKind::Impulse, 4, {0, 10, -2}, {0, 2.5f, -0.5f}},
        {"velocity change: the force itself", ForceKind::VelocityChange, 9, {1, 2, 3}, {1, 2, 3}},
    };
    for (const Row& r : rows) {
        Engine       engine;
        PhysicsBody& body = kit::Ball("B", {0, 0, 0}, 0.5f).AddComponent<PhysicsBody>();
        body.SetMass(r.mass);
        body.AddForce(r.force, r.kind);
        // Pushed twice to show that pushes add up. No tick comes between, so gravity has no part
        // in the result.
        body.AddForce(r.force, r.kind);
        EXPECT_EQ(body.Velocity(), r.velocity * 2.0f) << r.name;
        body.SetKinematic(true);
        body.AddForce(r.force, r.kind);
        // The speed from the earlier pushes must be gone as well, so switching to kinematic clears
        // it.
        EXPECT_EQ(body.Velocity(), Vector3{}) << r.name << ": a kinematic body takes none";
    }
    Engine       engine;
    PhysicsBody& body = kit::Ball("B", {0, 0, 0}, 0.5f).AddComponent<PhysicsBody>();
    // An impulse is divided by the mass, so zero has to be refused.
    EXPECT_THROW(body.SetMass(0), std::invalid_argument);
}

TEST(Bodies, RestOnSolidCollidersAndNothingElse) {
    struct Row {
        const char*                              name;
        std::function<void(GameObject& support)> setup;
        std::function<void(GameObject& support)> later;  // after one second
        float                                    height; // of the ball after two seconds
    };
    // A marker, not a height to be measured: rows that carry it are checked only for having
    // dropped below -2.
    const auto fellThrough = -1000.0f; // below the support, still falling
    const Row  rows[]      = {
              {"on a solid block", [](GameObject&) {}, [](GameObject&) {}, 1.25f},
              {"through a trigger", [](GameObject& s) { s.GetComponent<Collider>()->SetTrigger(true); },
               [](GameObject&) {}, fellThrough},
              {"through a layer the matrix keeps apart",
               [](GameObject& s) {
             s.SetLayer(3);
             CurrentPhysics().Layers().SetMeet(3, 0, false);
         },
               [](GameObject&) {}, fellThrough},
              {"on a kinematic body", [](GameObject& s) { s.AddComponent<PhysicsBody>().SetKinematic(true); },
               [](GameObject&) {}, 1.25f},
              {"falls once its support is hidden", [](GameObject&) {}, [](GameObject& s) { s.SetActive(false); },
               fellThrough},
              {"carried up when its support is raised", [](GameObject&) {},
               [](GameObject& s) {
             // The centre goes from 0.5 to 0.7, so the top rises from 1 to 1.2 and the ball, with
             // radius 0.25, from 1.25 to 1.45.
             s.GetTransform().SetPosition({0, 0.7f, 0});
         },
               1.45f},
              {"held in the air without gravity",
               [](GameObject&) { Find("Ball")->GetComponent<PhysicsBody>()->SetUsesGravity(false); },
               [](GameObject&) {}, 3.0f},
              {"left where it is while kinematic",
               [](GameObject&) { Find("Ball")->GetComponent<PhysicsBody>()->SetKinematic(true); },
               [](GameObject& s) { s.SetActive(false); }, 3.0f},
    };
    for (const Row& r : rows) {
        Engine      engine;
        GameObject& support = kit::Block("Support", {0, 0.5f, 0}, {2, 1, 2});
        kit::Ball("Ball", {0, 3, 0}, 0.25f).AddComponent<PhysicsBody>();
        // Runs after the ball exists, because some rows look it up by name, and before the first
        // tick, so the condition holds from the start.
        r.setup(support);
        for (int f = 0; f < 8; ++f) engine.Tick(0.125);
        r.later(support);
        for (int f = 0; f < 8; ++f) engine.Tick(0.125);
        const float y = Find("Ball")->GetTransform().Position().y;
        if (r.height == fellThrough) {
            EXPECT_LT(y, -2.0f) << r.name;
        } else {
            EXPECT_NEAR(y, r.height, 1e-3f) << r.name;
        }
    }
}

// At speed 40 the ball covers 0.8 in one step, more than the plank's 0.1 and its own diameter of
// 0.5 together, so testing only the end positions could miss the plank. It must come to rest at
// 0.05 + 0.25 = 0.3.
TEST(Bodies, AFastFallDoesNotPassThroughAThinPlank) {
    Engine engine;
    kit::Block("Plank", {0, 0, 0}, {4, 0.1f, 4});
    PhysicsBody& body = kit::Ball("Ball", {0, 3, 0}, 0.25f).AddComponent<PhysicsBody>();
    body.SetVelocity({0, -40, 0});
    for (int f = 0; f < 8; ++f) engine.Tick(0.125);
    EXPECT_NEAR(body.transform().Position().y, 0.3f, 1e-3f);
}

TEST(Bodies, AHiddenBodyForgetsItsMotion) {
    Engine       engine;
    PhysicsBody& body = kit::Ball("Ball", {0, 3, 0}, 0.25f).AddComponent<PhysicsBody>();
    body.SetVelocity({1, 2, 3});
    // Hidden and shown with no tick between, so the motion has to be dropped by the switch itself.
    body.gameObject().SetActive(false);
    body.gameObject().SetActive(true);
    EXPECT_EQ(body.Velocity(), Vector3{});
}

} // namespace
} // namespace vorrowdun::engine
