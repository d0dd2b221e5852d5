// The grid's answers against brute force on seeded random scenes: every ray's first hit and every
// sphere's list must be what testing each shape one by one gives, also after items move, change
// and go.
#include "engine/physics/CollisionSpace.h"

#include "engine/physics/FixedStepClock.h"
#include "support/SeededDraws.h"

#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <limits>
#include <optional>
#include <vector>

namespace vorrowdun::engine {
namespace {

using Draws = testing::SeededDraws;

// A random scene: mostly small things over a 120 x 120 square, some large ones, some far away
// (so that far cells share buckets with near ones), on four layers.
class RandomScene {
public:
    explicit RandomScene(std::uint64_t seed, float cell) : space(cell), d{seed} {
        for (int i = 0; i < 600; ++i) ids.push_back(Make());
    }

    // Draws from the shared generator, so adding, removing or reordering a draw here changes every
    // later shape and query of the seed.
    Shape RandomShape() {
        Vector3 c{d.Next(-60, 60), d.Next(-2, 6), d.Next(-60, 60)};
        if (d.Chance(3)) c.x += 1000.0f; // a bucket lap away
        // Mixes a few shapes of size 8 to 30 among those below 3, so that items spanning many
        // cells and items within one cell both occur.
        const float size = d.Chance(5) ? d.Next(8, 30) : d.Next(0.1f, 3);
        switch (d.Int(3)) {
        case 0: {
            // Unrotated boxes are drawn on purpose as well; random angles would practically never
            // produce one.
            const Quaternion q = d.Chance(50)
                                     ? Quaternion::Identity()
                                     : Quaternion::FromEuler(d.Next(0, 360), d.Next(0, 360), d.Next(0, 360));
            return Shape::Box(c, {size * d.Next(0.2f, 1), size * d.Next(0.05f, 1), size * d.Next(0.2f, 1)},
                              q);
        }
        case 1:
            return Shape::Sphere(c, size * 0.5f);
        default: {
            const Vector3 along{d.Next(-1, 1), d.Next(-1, 1), d.Next(-1, 1)};
            // `along` is not normalized, so capsules range from nearly a sphere to long ones.
            return Shape::Capsule(c - along * size, c + along * size, size * d.Next(0.1f, 0.5f));
        }
        }
    }

    CollisionSpace::Id Make() {
        // The order number rises with every item and is never used twice, which makes it a clear
        // tie-breaker even if an id comes round again.
        const CollisionSpace::Id id = space.Add(++order);
        space.SetShape(id, RandomShape());
        space.SetLayer(id, d.Int(4));
        space.SetTrigger(id, d.Chance(20));
        space.SetQueried(id, !d.Chance(10));
        space.SetLive(id, !d.Chance(10));
        return id;
    }

    // Moves, reshapes, relayers, hides, shows, removes and adds.
    void Stir() {
        for (int i = 0; i < 200; ++i) {
            const std::size_t k  = static_cast<std::size_t>(d.Int(static_cast<int>(ids.size())));
            const auto        id = ids[k];
            switch (d.Int(6)) {
            case 0: {
                // Works on a copy and hands it back through SetShape, so the space learns of the
                // move and can update where it files the item.
                Shape s = space.Item(id).shape;
                s.Translate({d.Next(-10, 10), d.Next(-1, 1), d.Next(-10, 10)});
                space.SetShape(id, s);
                break;
            }
            case 1:
                space.SetShape(id, RandomShape());
                break;
            case 2:
                space.SetLayer(id, d.Int(4));
                break;
            case 3:
                space.SetLive(id, !space.Item(id).live);
                break;
            case 4:
                space.Remove(id);
                // The new item takes over the slot in `ids`, so the list never holds a removed id
                // and keeps its size.
                ids[k] = Make();
                break;
            default:
                space.SetTrigger(id, !space.Item(id).trigger);
                break;
            }
        }
    }

    Ray RandomRay() {
        Ray r;
        r.origin = {d.Next(-70, 70), d.Next(-4, 12), d.Next(-70, 70)};
        if (d.Chance(3)) r.origin.x += 1000.0f;
        if (d.Chance(40)) {
            r.direction = {0, -1, 0}; // the ground probes
        } else if (d.Chance(50)) {
            // At something, so that many rays pass by several shapes.
            const SpaceItem& target =
                space.Item(ids[static_cast<std::size_t>(d.Int(static_cast<int>(ids.size())))]);
            r.direction = (target.shape.center - r.origin).Normalized();
            // A ray that starts exactly at the target's centre has no direction, so a fixed one
            // stands in; the same guard follows for random directions.
            if (r.direction == Vector3::Zero()) r.direction = {0, 1, 0};
        } else {
            r.direction = Vector3{d.Next(-1, 1), d.Next(-1, 1), d.Next(-1, 1)}.Normalized();
            if (r.direction == Vector3::Zero()) r.direction = {1, 0, 0};
        }
        // Some rays have no end, so the grid's walk must also finish when the length does not
        // limit it.
        r.length = d.Chance(10) ? std::numeric_limits<float>::infinity() : d.Next(0.5f, 80);
        return r;
    }

    // The oracle's own statement of which items a query may see: in use, live, open to queries, on
    // a layer in the mask, and not a trigger when triggers are ignored.
    [[nodiscard]] bool Counts(const SpaceItem& it, LayerMask mask, QueryTriggers t) const {
        return it.used && it.live && it.queried && (LayerBit(it.layer) & mask) &&
               !(t == QueryTriggers::Ignore && it.trigger);
    }

    std::optional<CollisionSpace::RayHit> BruteRay(const Ray& ray, LayerMask mask, QueryTriggers t) const {
        std::optional<CollisionSpace::RayHit> best;
        std::uint64_t                         bestOrder = 0;
        // Goes over all slots up to the capacity, including freed ones, which Counts rejects by
        // `used`.
        for (CollisionSpace::Id id = 0; id < space.Capacity(); ++id) {
            const SpaceItem& it = space.Item(id);
            if (!Counts(it, mask, t)) continue;
            const auto e = RayEnter(it.shape, ray);
            if (!e) continue;
            // The nearest entry wins, and at equal distance the item added first. Without the
            // second rule overlapping shapes hit at the same distance would have no definite
            // answer to compare.
            if (!best || e->distance < best->entry.distance ||
                (e->distance == best->entry.distance && it.order < bestOrder)) {
                best      = CollisionSpace::RayHit{id, *e};
                bestOrder = it.order;
            }
        }
        return best;
    }

    std::vector<CollisionSpace::Id> BruteSphere(Vector3 c, float r, LayerMask mask, QueryTriggers t) const {
        std::vector<std::pair<std::uint64_t, CollisionSpace::Id>> found;
        for (CollisionSpace::Id id = 0; id < space.Capacity(); ++id) {
            const SpaceItem& it = space.Item(id);
            if (Counts(it, mask, t) && WithinSphere(it.shape, c, r)) found.emplace_back(it.order, id);
        }
        // Sorts by order number, which is unique, so the id never decides. The result is the order
        // of adding, which the grid's list must match.
        std::sort(found.begin(), found.end());
        std::vector<CollisionSpace::Id> out;
        for (const auto& f : found) out.push_back(f.second);
        return out;
    }

    CollisionSpace                  space;
    // One generator serves the scene and the queries, so a seed fixes the whole run.
    Draws                           d;
    std::vector<CollisionSpace::Id> ids;
    std::uint64_t                   order = 0;
};

struct OracleCase {
    std::uint64_t seed;
    // The cell size handed to the space; it must not affect any answer, only how items are filed.
    float         cell;
};

class GridAgreesWithBruteForce : public ::testing::TestWithParam<OracleCase> {};

TEST_P(GridAgreesWithBruteForce, OnRaysAndSpheresThroughChanges) {
    RandomScene scene(GetParam().seed, GetParam().cell);
    int         hits = 0, found = 0;
    // Queries come before Stir, so the first round sees the scene as built and the other three see
    // it after 200, 400 and 600 changes.
    for (int round = 0; round < 4; ++round) {
        for (int i = 0; i < 400; ++i) {
            const Ray           ray  = scene.RandomRay();
            const LayerMask     mask = scene.d.Chance(30) ? LayerBit(scene.d.Int(4)) : kAllLayers;
            const QueryTriggers t    = scene.d.Chance(50) ? QueryTriggers::Meet : QueryTriggers::Ignore;
            const auto          grid = scene.space.CastRay(ray, mask, t);
            const auto          want = scene.BruteRay(ray, mask, t);
            // Ends the test on a mismatch, since past the next line both results are dereferenced.
            ASSERT_EQ(grid.has_value(), want.has_value()) << "round " << round << " ray " << i;
            if (!grid) continue;
            ++hits;
            EXPECT_EQ(grid->id, want->id) << "round " << round << " ray " << i;
            // Exact on purpose: the grid may only choose which shapes to test, not alter the
            // distance.
            EXPECT_EQ(grid->entry.distance, want->entry.distance);
        }
        for (int i = 0; i < 200; ++i) {
            const Vector3       c{scene.d.Next(-70, 70), scene.d.Next(-3, 8), scene.d.Next(-70, 70)};
            const float         r    = scene.d.Chance(10) ? scene.d.Next(10, 40) : scene.d.Next(0, 8);
            const LayerMask     mask = scene.d.Chance(30) ? LayerBit(scene.d.Int(4)) : kAllLayers;
            const QueryTriggers t    = scene.d.Chance(50) ? QueryTriggers::Meet : QueryTriggers::Ignore;
            std::vector<CollisionSpace::Id> grid;
            scene.space.OverlapSphere(c, r, mask, t, grid);
            // Compares whole lists, so a missing item, a duplicate and a wrong order all fail.
            EXPECT_EQ(grid, scene.BruteSphere(c, r, mask, t)) << "round " << round << " sphere " << i;
            found += static_cast<int>(grid.size());
        }
        scene.Stir();
    }
    // The scenes are dense enough that most queries find something.
    EXPECT_GT(hits, 300);
    // Guards against scenes where both sides agree only because nothing is found; the totals are
    // over 1600 rays and 800 spheres per case.
    EXPECT_GT(found, 1500);
}

INSTANTIATE_TEST_SUITE_P(SeededScenes, GridAgreesWithBruteForce,
                         ::testing::Values(OracleCase{1, 4.0f}, OracleCase{2, 4.0f}, OracleCase{3, 1.0f},
                                           OracleCase{4, 16.0f}));

TEST(FixedStepClock, StepsPerFrameForFrameTimes) {
    struct Row {
        const char* name;
        double      dt;
        int         frames;
        int         steps; // in all
        int         mostInAFrame;
    };
    const Row rows[] = {
        {"1/64 for one second", 1.0 / 64, 64, 50, 1},
        {"1/60 for one second", 1.0 / 60, 60, 50, 1},
        {"0.125 for one second", 0.125, 8, 50, 7},
        {"0.25 for one second", 0.25, 4, 50, 13},
        {"time scale 0 for two seconds", 0.0, 120, 0, 0},
        {"a one-second stall", 1.0, 1, FixedStepClock::kMaxStepsPerFrame, FixedStepClock::kMaxStepsPerFrame},
    };
    for (const Row& r : rows) {
        FixedStepClock clock;
        int            steps = 0, most = 0;
        for (int f = 0; f < r.frames; ++f) {
            const int n = clock.Advance(r.dt);
            steps += n;
            most = std::max(most, n);
        }
        EXPECT_EQ(steps, r.steps) << r.name;
        EXPECT_EQ(most, r.mostInAFrame) << r.name;
        // What is left over must be less than a step, even after the stall; otherwise the backlog
        // would spill into later frames.
        EXPECT_LT(clock.Pending(), clock.Step()) << r.name;
    }
}

// 1.005 s is 50 whole steps and 0.005 s. The steps beyond the limit are given up, but the 0.005 s
// stays, and with the next 0.015 s it makes exactly one step.
TEST(FixedStepClock, AStallDropsWholeStepsButKeepsTheRest) {
    FixedStepClock clock;
    EXPECT_EQ(clock.Advance(1.005), FixedStepClock::kMaxStepsPerFrame);
    EXPECT_NEAR(clock.Pending(), 0.005, 1e-9);
    EXPECT_EQ(clock.Advance(0.015), 1);
}

} // namespace
} // namespace vorrowdun::engine
