/*
 * Checks the rotation, rounding and scalar rules that other engine code builds on. The Frame tests
 * fix which way positive angles turn, by rotating unit vectors and comparing the results within a
 * tolerance. The rounding and float32 tests compare exactly, since there a difference of one unit
 * is the whole point. No test needs an engine or shares state with another.
 */
#include "engine/math/Quaternion.h"
#include "engine/math/Scalar.h"
#include "engine/math/Vector.h"

#include <gtest/gtest.h>

namespace vorrowdun::engine {
namespace {

void ExpectNear(Vector3 a, Vector3 b, float tol = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

TEST(Frame, PositiveYawTurnsForwardTowardRight) {
    ExpectNear(Quaternion::FromEuler(0, 90, 0) * Vector3::Forward(), Vector3::Right());
    // Pitch runs the other way from what one may expect: a negative angle raises the view.
    ExpectNear(Quaternion::FromEuler(-90, 0, 0) * Vector3::Forward(), Vector3::Up());
    ExpectNear(Quaternion::FromEuler(0, 0, 90) * Vector3::Right(), Vector3::Up());
}

TEST(Frame, LookRotationPointsForwardAtTheDirection) {
    // Straight up and straight down are the hard cases, being parallel to the up vector from which
    // a sideways axis is usually worked out.
    const Vector3 dirs[] = {{1, 0, 0}, {0, 0, -1}, {3, 1, -2}, {0, 1, 0}, {0, -1, 0}, {-0.2f, 0, 5}};
    for (Vector3 d : dirs) {
        const Quaternion q = Quaternion::LookRotation(d);
        ExpectNear(q * Vector3::Forward(), d.Normalized());
        EXPECT_NEAR(Dot(q * Vector3::Right(), Vector3::Up()), 0.0f, 1e-4f) << "no roll";
    }
    EXPECT_EQ(Quaternion::LookRotation(Vector3::Zero()), Quaternion::Identity());
}

TEST(Frame, EulerAnglesRoundTrip) {
    const Vector3 cases[] = {{0, 0, 0},    {10, 20, 30}, {350, 180, 5},
                             {45, 270, 0}, {89, 10, 0},  {300, 0, 120}};
    for (Vector3 e : cases) {
        const Quaternion q    = Quaternion::FromEuler(e);
        const Quaternion back = Quaternion::FromEuler(q.EulerAngles());
        // The turns are compared, not the angles, because different triples can name the same
        // turn.
        EXPECT_LT(Angle(q, back), 0.05f) << e.x << "," << e.y << "," << e.z;
        const Vector3 got = q.EulerAngles();
        for (float c : {got.x, got.y, got.z}) {
            EXPECT_GE(c, 0.0f);
            EXPECT_LT(c, 360.0f);
        }
    }
    ExpectNear(Quaternion::FromEuler(10, 20, 30).EulerAngles(), {10, 20, 30}, 1e-3f);
}

TEST(Frame, RotateTowardsStopsAtItsStep) {
    const Quaternion to   = Quaternion::FromEuler(0, 90, 0);
    const Quaternion half = Quaternion::RotateTowards(Quaternion::Identity(), to, 45.0f);
    EXPECT_NEAR(Angle(Quaternion::Identity(), half), 45.0f, 1e-2f);
    // A step of 200 is more than the 90 degrees between the two, so the result is the target
    // itself, exactly.
    EXPECT_EQ(Quaternion::RotateTowards(Quaternion::Identity(), to, 200.0f), to);
}

TEST(Frame, LinearBlendTakesTheShorterArcAndIsNotSpherical) {
    const Quaternion to = Quaternion::FromEuler(0, 90, 0);
    // A quarter of the way turns 21.6 degrees, not the spherical blend's 22.5; halfway is 45.
    EXPECT_NEAR(Angle(Quaternion::Identity(), Quaternion::Lerp(Quaternion::Identity(), to, 0.25f)), 21.6f,
                0.05f);
    EXPECT_NEAR(Angle(Quaternion::Identity(), Quaternion::Lerp(Quaternion::Identity(), to, 0.5f)), 45.0f,
                1e-2f);
    // Negating all four parts keeps the turn but puts it on the far side for blending. Mixed as it
    // stands, halfway would come out at 135 degrees instead of 45.
    const Quaternion flipped{-to.x, -to.y, -to.z, -to.w}; // the same turn
    EXPECT_NEAR(Angle(Quaternion::Identity(), Quaternion::Lerp(Quaternion::Identity(), flipped, 0.5f)), 45.0f,
                1e-2f);
    EXPECT_LT(Angle(Quaternion::Lerp(Quaternion::Identity(), to, 3.0f), to), 1e-2f) << "t held to 1";
}

TEST(Rounding, EachRuleOnItsTable) {
    struct Row {
        float v;
        int   even, away, trunc, floor;
    };
    const Row rows[] = {
        {2.5f, 2, 3, 2, 2},    {3.5f, 4, 4, 3, 3},    {-2.5f, -2, -3, -2, -3}, {0.5f, 0, 1, 0, 0},
        {2.4999f, 2, 2, 2, 2}, {-0.5f, 0, -1, 0, -1}, {7.0f, 7, 7, 7, 7},      {-7.25f, -7, -7, -7, -8},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(RoundHalfEvenToInt(r.v), r.even) << r.v;
        EXPECT_EQ(RoundHalfAwayToInt(r.v), r.away) << r.v;
        EXPECT_EQ(TruncToInt(r.v), r.trunc) << r.v;
        EXPECT_EQ(FloorToInt(r.v), r.floor) << r.v;
    }
}

// Game values are computed in float32: these thresholds come out differently in double.
TEST(Float32, ThresholdsFollowSinglePrecision) {
    // Volatile makes the products happen at run time. 0.7f is slightly less than 0.7, so the exact
    // product is about 69.9999988: float rounds that to 70, while double keeps it and the cast
    // cuts it to 69.
    volatile float hundred = 100.0f, seventy = 0.7f, third = 0.3f, ten = 10.0f;
    EXPECT_EQ(static_cast<int>(hundred * seventy), 70);
    EXPECT_EQ(static_cast<int>(static_cast<double>(hundred) * static_cast<double>(seventy)), 69);
    EXPECT_EQ(static_cast<int>(ten * third * ten), 30);
    float sum = 0.0f;
    for (int i = 0; i < 10; ++i) sum += 0.1f;
    // One float step above 1. The same sum in double ends just below 1, so a test for reaching 1
    // would go the other way.
    EXPECT_EQ(sum, 1.0000001192092896f);
}

TEST(Scalars, AnglesAndSteps) {
    EXPECT_FLOAT_EQ(DeltaAngle(350.0f, 10.0f), 20.0f);
    EXPECT_FLOAT_EQ(DeltaAngle(10.0f, 350.0f), -20.0f);
    EXPECT_FLOAT_EQ(MoveTowards(0.0f, 1.0f, 0.25f), 0.25f);
    EXPECT_FLOAT_EQ(MoveTowards(0.9f, 1.0f, 0.25f), 1.0f);
    // The target is 5 away, so a step of 1 covers a fifth of each part.
    ExpectNear(MoveTowards(Vector3{0, 0, 0}, Vector3{3, 4, 0}, 1.0f), {0.6f, 0.8f, 0.0f});
    EXPECT_FLOAT_EQ(Angle(Vector3::Forward(), Vector3::Right()), 90.0f);
    EXPECT_EQ(Vector3(0, 0, 1e-7f).Normalized(), Vector3::Zero());
}

} // namespace
} // namespace vorrowdun::engine
