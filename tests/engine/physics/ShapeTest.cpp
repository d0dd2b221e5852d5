// The geometry under the queries and the contacts: rays entering shapes, overlaps, push-outs and
// closest points, as tables of cases and checks against sampling.
#include "engine/physics/Shape.h"

#include "support/SeededDraws.h"

#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <limits>
#include <optional>
#include <string>

namespace vorrowdun::engine {
namespace {

// Checks the shape geometry by itself, with no engine or objects. Tables hold cases whose answers
// can be worked out by hand, and loops over seeded draws compare a result with a second way of
// reaching it: the same ray in the box's own frame, a second overlap test after a push-out, or
// dense sampling along a segment. The shared constant shapes serve several tables, so a change to
// one of them moves the expected numbers in those tables.
void ExpectNear(Vector3 a, Vector3 b, float tol, const std::string& what) {
    EXPECT_NEAR(a.x, b.x, tol) << what;
    EXPECT_NEAR(a.y, b.y, tol) << what;
    EXPECT_NEAR(a.z, b.z, tol) << what;
}

// Sampled checks draw from a seeded source.
struct Draws : testing::SeededDraws {
    // Draws from a cube of half-width r, not from a ball. The braces fix the order of the draws as
    // x, y, z, so a seed gives the same point each time.
    Vector3 Point(float r) { return {Next(-r, r), Next(-r, r), Next(-r, r)}; }
};

// Box takes half extents, unlike the full size given to a box collider: this cube runs from -1 to
// 1 on each axis.
const Shape kCube    = Shape::Box({0, 0, 0}, {1, 1, 1});
const Shape kBall    = Shape::Sphere({0, 0, 0}, 1);
// The two points are the ends of the inner segment and the radius comes on top, so the capsule
// reaches from y = -1.5 to y = 1.5.
const Shape kPillar  = Shape::Capsule({0, -1, 0}, {0, 1, 0}, 0.5f);
// The turn points the long axis along {1, 0, -1}, so its ends lie near {1.41, 0, -1.41} and
// {-1.41, 0, 1.41}.
const Shape kTurned  = Shape::Box({0, 0, 0}, {2, 0.5f, 0.5f}, Quaternion::FromEuler(0, 45, 0));
const float kNoLimit = std::numeric_limits<float>::infinity();

TEST(RayEnter, MeetsTheFirstSurfaceItFaces) {
    struct Row {
        const char* name;
        Shape       shape;
        Vector3     origin;
        Vector3     direction;
        float       length;
        float       distance; // < 0: no hit
        Vector3     normal;
    };
    // The component of a unit vector along a diagonal. The directions in the table all have length
    // 1, so distances are in world units.
    const float s      = std::sqrt(0.5f);
    // The reach is inclusive: a length of 4 meets a face 4 away. A start on the surface facing in
    // counts as a hit at 0, while a start inside gives none, and a ray that just grazes the ball
    // still hits. For the cap off centre, x = 0.3 with radius 0.5 gives a height of 0.4 above the
    // segment's end, so the surface is at y = 1.4, the distance is 3.6 and the normal is {0.3,
    // 0.4, 0} / 0.5.
    const Row   rows[] = {
          {"box from above", kCube, {0.3f, 5, -0.2f}, {0, -1, 0}, 10, 4, {0, 1, 0}},
          {"box out of reach", kCube, {0, 5, 0}, {0, -1, 0}, 3.9f, -1, {}},
          {"box just in reach", kCube, {0, 5, 0}, {0, -1, 0}, 4, 4, {0, 1, 0}},
          {"box from its side", kCube, {-6, 0.5f, 0}, {1, 0, 0}, 10, 5, {-1, 0, 0}},
          {"box from inside", kCube, {0, 0, 0}, {0, -1, 0}, 10, -1, {}},
          {"box from its surface", kCube, {0, 1, 0}, {0, -1, 0}, 10, 0, {0, 1, 0}},
          {"box behind the ray", kCube, {0, 5, 0}, {0, 1, 0}, 10, -1, {}},
          {"box beside the ray", kCube, {1.01f, 5, 0}, {0, -1, 0}, 10, -1, {}},
          {"turned box on its long axis",
           kTurned,
           {5, 0, -5},
           {-s, 0, s},
           20,
           std::sqrt(50.0f) - 2,
           {s, 0, -s}},
          {"turned box misses its old corner", kTurned, {2.2f, 5, 0}, {0, -1, 0}, 10, -1, {}},
          {"ball from above", kBall, {0, 5, 0}, {0, -1, 0}, 10, 4, {0, 1, 0}},
          {"ball grazed", kBall, {1, 5, 0}, {0, -1, 0}, 10, 5, {1, 0, 0}},
          {"ball from inside", kBall, {0, 0.5f, 0}, {0, 1, 0}, 10, -1, {}},
          {"ball behind", kBall, {0, 5, 0}, {0, 1, 0}, 10, -1, {}},
          {"capsule's side", kPillar, {5, 0.5f, 0}, {-1, 0, 0}, 10, 4.5f, {1, 0, 0}},
          {"capsule's cap", kPillar, {0, 5, 0}, {0, -1, 0}, 10, 3.5f, {0, 1, 0}},
          {"capsule's cap off centre", kPillar, {0.3f, 5, 0}, {0, -1, 0}, 10, 4 - 0.4f, {0.6f, 0.8f, 0}},
          {"capsule from inside", kPillar, {0, 1.2f, 0}, {0, -1, 0}, 10, -1, {}},
          {"capsule from inside its cylinder's line", kPillar, {0, 5, 0}, {0, 1, 0}, 10, -1, {}},
          {"capsule missed", kPillar, {0.6f, 5, 0}, {0, -1, 0}, 10, -1, {}},
    };
    for (const Row& r : rows) {
        const auto hit = RayEnter(r.shape, {r.origin, r.direction, r.length});
        // Zero is a real distance, used by the row that starts on the surface, so only negative
        // values stand for a miss.
        if (r.distance < 0) {
            EXPECT_FALSE(hit) << r.name;
            continue;
        }
        ASSERT_TRUE(hit) << r.name;
        EXPECT_NEAR(hit->distance, r.distance, 1e-4f) << r.name;
        ExpectNear(hit->normal, r.normal, 1e-4f, r.name);
    }
}

TEST(RayEnter, TurnedBoxAgreesWithTheSameBoxInItsOwnFrame) {
    Draws d{7};
    for (int i = 0; i < 500; ++i) {
        const Quaternion q = Quaternion::FromEuler(d.Next(0, 360), d.Next(0, 360), d.Next(0, 360));
        const Vector3    c = d.Point(3);
        const Vector3    h{d.Next(0.1f, 2), d.Next(0.1f, 2), d.Next(0.1f, 2)};
        const Ray        ray{d.Point(6), d.Point(1).Normalized(), d.Next(1, 15)};
        // A ray without a direction has nothing to compare, so such a draw is skipped.
        if (ray.direction == Vector3::Zero()) continue;
        const Shape turned  = Shape::Box(c, h, q);
        const Shape aligned = Shape::Box({0, 0, 0}, h);
        // Undoes the box's placement: subtract the centre first, then turn back. Swapping the two
        // steps would give a different point. Turning and shifting keep distances, so the length
        // carries over unchanged.
        const Ray   local{q.Inverse() * (ray.origin - c), q.Inverse() * ray.direction, ray.length};
        const auto  a = RayEnter(turned, ray);
        const auto  b = RayEnter(aligned, local);
        // Stops the test on a disagreement, which makes it valid to read b below once a is known
        // to hold a hit.
        ASSERT_EQ(a.has_value(), b.has_value()) << i;
        if (!a) continue;
        EXPECT_NEAR(a->distance, b->distance, 1e-3f) << i;
        // The aligned box's normal is in the box's own frame, so it is turned back by q before the
        // comparison.
        ExpectNear(a->normal, q * b->normal, 1e-3f, std::to_string(i));
    }
}

TEST(Overlap, PairsOfShapesAndTheirPushOut) {
    struct Row {
        const char* name;
        Shape       moving;
        Shape       fixed;
        bool        overlap;
        float       depth; // checked when > 0
        Vector3     normal;
    };
    // Touching does not count as overlapping here: balls of radius 1 placed 2 apart are clear. The
    // normal points the way the moving shape must go. With its centre inside the cube at z = 0.8,
    // the ball is 0.2 from the face and has radius 0.5, so it must move 0.7. The crossing capsules
    // have axes that meet, which leaves no single right normal, so that row checks the depth
    // alone.
    const Row rows[] = {
        {"balls apart", Shape::Sphere({3, 0, 0}, 1), kBall, false, 0, {}},
        {"balls touching", Shape::Sphere({2, 0, 0}, 1), kBall, false, 0, {}},
        {"balls overlapping", Shape::Sphere({1.5f, 0, 0}, 1), kBall, true, 0.5f, {1, 0, 0}},
        {"ball sunk into a box top", Shape::Sphere({0.2f, 1.4f, 0}, 0.5f), kCube, true, 0.1f, {0, 1, 0}},
        {"ball resting on a box top", Shape::Sphere({0, 1.5f, 0}, 0.5f), kCube, false, 0, {}},
        {"ball centre inside a box", Shape::Sphere({0, 0, 0.8f}, 0.5f), kCube, true, 0.7f, {0, 0, 1}},
        {"ball by a box edge",
         Shape::Sphere({1.3f, 1.3f, 0}, 0.5f),
         kCube,
         true,
         0.5f - std::sqrt(0.18f),
         {std::sqrt(0.5f), std::sqrt(0.5f), 0}},
        {"ball clear of a box corner", Shape::Sphere({1.3f, 1.3f, 1.3f}, 0.5f), kCube, false, 0, {}},
        {"box on a ball", kCube, Shape::Sphere({0, -1.8f, 0}, 1), true, 0.2f, {0, 1, 0}},
        {"boxes overlapping", Shape::Box({0, 1.9f, 0}, {1, 1, 1}), kCube, true, 0.1f, {0, 1, 0}},
        {"boxes side by side", Shape::Box({2, 0, 0}, {1, 1, 1}), kCube, false, 0, {}},
        {"turned box clear of a cube by its own face",
         kTurned,
         Shape::Box({1.6f, 0, 1.6f}, {0.5f, 0.5f, 0.5f}),
         false,
         0,
         {}},
        {"turned box into a cube", kTurned, Shape::Box({1.2f, 0, -1.2f}, {0.5f, 0.5f, 0.5f}), true, 0, {}},
        {"capsule standing on a box",
         Shape::Capsule({0, 1.4f, 0}, {0, 3, 0}, 0.5f),
         kCube,
         true,
         0.1f,
         {0, 1, 0}},
        {"capsule lying through a box",
         Shape::Capsule({-3, 0.2f, 0}, {3, 0.2f, 0}, 0.5f),
         kCube,
         true,
         0,
         {}},
        {"capsule lying beside a box",
         Shape::Capsule({-3, 0, 1.6f}, {3, 0, 1.6f}, 0.5f),
         kCube,
         false,
         0,
         {}},
        {"capsule by a box edge",
         Shape::Capsule({-3, 1.3f, 1.3f}, {3, 1.3f, 1.3f}, 0.5f),
         kCube,
         true,
         0,
         {}},
        {"capsules crossing",
         Shape::Capsule({-2, 0, 0}, {2, 0, 0}, 0.3f),
         Shape::Capsule({0, 0, -2}, {0, 0, 2}, 0.3f),
         true,
         0.6f,
         {}},
        {"capsules side by side",
         Shape::Capsule({-2, 0, 0.7f}, {2, 0, 0.7f}, 0.3f),
         kPillar,
         true,
         0.1f,
         {0, 0, 1}},
        {"ball on a capsule's cap", Shape::Sphere({0, 1.9f, 0}, 0.5f), kPillar, true, 0.1f, {0, 1, 0}},
        {"capsule over a ball", kPillar, Shape::Sphere({0, -1.9f, 0}, 0.5f), true, 0.1f, {0, 1, 0}},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(Overlaps(r.moving, r.fixed), r.overlap) << r.name;
        // Both functions must give the same verdict on a pair, since code may ask either one.
        const auto p = Penetrate(r.moving, r.fixed);
        ASSERT_EQ(p.has_value(), r.overlap) << r.name;
        if (!p) continue;
        if (r.depth > 0) {
            EXPECT_NEAR(p->depth, r.depth, 1e-4f) << r.name;
        }
        // A zero normal in the table means the direction is not checked.
        if (!(r.normal == Vector3::Zero())) ExpectNear(p->normal, r.normal, 1e-4f, r.name);
        // Pushed out by what it says, it no longer overlaps.
        Shape out = r.moving;
        // The extra 1e-4 keeps rounding from leaving the shapes a hair's breadth inside each
        // other.
        out.Translate(p->normal * (p->depth + 1e-4f));
        EXPECT_FALSE(Overlaps(out, r.fixed)) << r.name;
    }
}

TEST(Overlap, PushOutOfRandomPairsSeparatesThem) {
    Draws      d{11};
    const auto make = [&](int kind) {
        const Vector3 c = d.Point(1.5f);
        switch (kind) {
        case 0:
            return Shape::Box(c, {d.Next(0.2f, 1.5f), d.Next(0.2f, 1.5f), d.Next(0.2f, 1.5f)},
                              Quaternion::FromEuler(d.Next(0, 360), d.Next(0, 360), d.Next(0, 360)));
        case 1:
            return Shape::Sphere(c, d.Next(0.2f, 1.2f));
        default:
            return Shape::Capsule(c, c + d.Point(1.5f), d.Next(0.2f, 0.8f));
        }
    };
    int overlapping = 0;
    for (int i = 0; i < 3000; ++i) {
        // The two indices walk through all nine ordered pairs of kinds, repeating every nine
        // rounds: i = 5 gives a capsule (2) against a sphere (1).
        const Shape m = make(i % 3);
        const Shape f = make((i / 3) % 3);
        const auto  p = Penetrate(m, f);
        if (!p) continue;
        ++overlapping;
        Shape out = m;
        // The margin has a relative part for deep overlaps and a fixed part for shallow ones.
        out.Translate(p->normal * (p->depth * 1.001f + 1e-4f));
        // Boxes against capsules run right through are pushed out by an estimate: it must still
        // make progress.
        const auto after = Penetrate(out, f);
        if (after) {
            EXPECT_LT(after->depth, p->depth) << i;
        }
    }
    // Guards against a loop that checks nothing: more than a third of the 3000 pairs must really
    // overlap.
    EXPECT_GT(overlapping, 1000);
}

TEST(Sphere, TouchingCountsAndClearDoesNot) {
    struct Row {
        const char* name;
        Shape       shape;
        Vector3     center;
        float       radius;
        bool        within;
    };
    // Here touching counts, unlike in Overlaps. The corner at {1, 1, 1} is sqrt(3) from {2, 2, 2},
    // so the radii lie 0.01 to either side. Both turned-box centres are about 3.54 from the
    // origin: along the long axis that leaves 1.54, within 1.6, but across it 3.04. A test against
    // the box's upright bounds, which reach about 1.77 on x and z, would wrongly accept the
    // second.
    const Row rows[] = {
        {"box face touched", kCube, {3, 0, 0}, 2, true},
        {"box face missed", kCube, {3.01f, 0, 0}, 2, false},
        {"box corner just out of reach", kCube, {2, 2, 2}, std::sqrt(3.0f) - 0.01f, false},
        {"box corner reached", kCube, {2, 2, 2}, std::sqrt(3.0f) + 0.01f, true},
        {"point inside a box", kCube, {0.5f, 0.5f, 0.5f}, 0, true},
        {"turned box reached only by its end", kTurned, {2.5f, 0, -2.5f}, 1.6f, true},
        {"turned box's corner of its bounds is empty", kTurned, {2.5f, 0, 2.5f}, 1.6f, false},
        {"ball", kBall, {0, 3, 0}, 2, true},
        {"capsule's side", kPillar, {1.5f, 0.9f, 0}, 1, true},
        {"past the capsule's cap", kPillar, {0, 3.1f, 0}, 1.5f, false},
    };
    for (const Row& r : rows) EXPECT_EQ(WithinSphere(r.shape, r.center, r.radius), r.within) << r.name;
}

TEST(ClosestPoints, SegmentAndBoxMatchSampling) {
    Draws d{3};
    for (int i = 0; i < 300; ++i) {
        const Shape box = Shape::Box(d.Point(1), {d.Next(0.2f, 1.5f), d.Next(0.2f, 1.5f), d.Next(0.2f, 1.5f)},
                                     Quaternion::FromEuler(d.Next(0, 360), d.Next(0, 360), d.Next(0, 360)));
        const Vector3 p0 = d.Point(4);
        const Vector3 p1 = d.Point(4);
        Vector3       s;
        Vector3       q;
        // Writes its answers to s, the point on the segment, and q, the point on the box.
        ClosestPointsOfSegmentAndBox(p0, p1, box, s, q);
        float sampled = std::numeric_limits<float>::infinity();
        for (int k = 0; k <= 2000; ++k) {
            const Vector3 p = p0 + (p1 - p0) * (static_cast<float>(k) / 2000.0f);
            // A segment here is at most about 13.9 long, so samples are no more than 0.007 apart
            // and one lies within 0.0035 of the best point. That fits inside the 0.01 allowed
            // below.
            sampled         = std::min(sampled, Distance(p, ClosestPointOnBox(box, p)));
        }
        const float got = Distance(s, q);
        EXPECT_LE(got, sampled + 1e-4f) << i;
        // The lower bound catches a distance that is too short, as when s has left the segment.
        EXPECT_GE(got, sampled - 0.01f) << i;
        // A point that belongs to the box is its own closest point, so this shows that q has not
        // left it.
        EXPECT_LT(Distance(ClosestPointOnBox(box, q), q), 1e-4f) << "on the box " << i;
    }
}

TEST(ClosestPoints, SegmentsIncludingParallelAndDegenerate) {
    struct Row {
        const char* name;
        Vector3     p0, p1, q0, q1;
        float       distance;
    };
    // Parallel segments can have many closest pairs, as between x = 1 and x = 2 in the second row,
    // so the table fixes the distance and not the points. The last two rows use segments of zero
    // length, which have no direction to work with.
    const Row rows[] = {
        {"crossing above", {-1, 0, 0}, {1, 0, 0}, {0, 1, -1}, {0, 1, 1}, 1},
        {"parallel", {0, 0, 0}, {2, 0, 0}, {1, 0.5f, 0}, {3, 0.5f, 0}, 0.5f},
        {"end to end", {0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, 1},
        {"point and segment", {0, 2, 0}, {0, 2, 0}, {-1, 0, 0}, {1, 0, 0}, 2},
        {"two points", {0, 0, 0}, {0, 0, 0}, {0, 0, 3}, {0, 0, 3}, 3},
    };
    for (const Row& r : rows) {
        Vector3 a;
        Vector3 b;
        ClosestPointsOfSegments(r.p0, r.p1, r.q0, r.q1, a, b);
        EXPECT_NEAR(Distance(a, b), r.distance, 1e-5f) << r.name;
    }
}

} // namespace
} // namespace vorrowdun::engine
