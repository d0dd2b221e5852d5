// Our physics queries side by side with Bullet's collision world (Debian's libbullet-dev, here
// only) on identical scenes, after checking that both give the same answers:
//   scatter: 625 ground blocks of 10 x 10 over a 250 x 250 map and 3,000 boxes and spheres;
//            62,500 rays straight down from height 5, length 6, one per whole-unit point;
//   scans:   300 spheres of radius 7 around 300 agents (capsules) among 3,000 boxes and spheres.
// Prints the medians, the ratio of our time to Bullet's and our rays per second.
#include "engine/core/Core.h"
#include "engine/physics/Physics.h"
#include "support/SeededDraws.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <btBulletCollisionCommon.h>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace vorrowdun::engine;

// An int, so that the ray loops can step through whole units: from -125 up to but not including
// 125 is 250 steps on each axis, hence 62,500 rays.
constexpr int   kMapHalf   = 125;
constexpr int   kObjects   = 3000;
constexpr int   kAgents    = 300;
constexpr float kScanRange = 7.0f;

// One collider of a scene, as both worlds build it.
struct Piece {
    // Decides which of the sizes below are read. The builders leave the sizes of other kinds at
    // zero.
    ShapeKind kind;
    Vector3   center;
    Vector3   half;   // box
    float     radius; // sphere, capsule
    float     height; // capsule, end to end
    float     yaw;    // degrees
};

using Draws = vorrowdun::testing::SeededDraws;

// Lays the blocks edge to edge: the first centre is at -125 + 5 = -120 and the last at -125 + 240
// + 5 = 120, so they cover -125 to 125. A centre at -0.5 with a half height of 0.5 puts the top
// face at y = 0, where the objects stand.
std::vector<Piece> Ground() {
    std::vector<Piece> out;
    for (int i = 0; i < 25; ++i)
        for (int j = 0; j < 25; ++j)
            out.push_back({ShapeKind::Box,
                           {-kMapHalf + 10.0f * i + 5.0f, -0.5f, -kMapHalf + 10.0f * j + 5.0f},
                           {5, 0.5f, 5},
                           0,
                           0,
                           0});
    return out;
}

// Boxes and spheres standing on the ground, as the scatter leaves trees, rocks and boxes.
std::vector<Piece> Objects(Draws& d) {
    std::vector<Piece> out;
    for (int i = 0; i < kObjects; ++i) {
        const float x = d.Next(-kMapHalf, kMapHalf);
        const float z = d.Next(-kMapHalf, kMapHalf);
        // Even pieces are boxes and odd ones spheres. Of the boxes, every second one (i divisible
        // by 4) is turned about y and the rest stay aligned with the axes, so both cases are
        // measured.
        if (i % 2 == 0) {
            // Braces evaluate their draws from left to right, so the sequence is fixed. One draw
            // more or less here shifts each later piece, and in the scans the agents too. The
            // tallest box reaches y = 3, below the height of 5 where the rays start.
            const Vector3 half{d.Next(0.25f, 1), d.Next(0.25f, 1.5f), d.Next(0.25f, 1)};
            out.push_back({ShapeKind::Box, {x, half.y, z}, half, 0, 0, i % 4 == 0 ? d.Next(0, 360) : 0.0f});
        } else {
            const float r = d.Next(0.25f, 1);
            out.push_back({ShapeKind::Sphere, {x, r, z}, {}, r, 0, 0});
        }
    }
    return out;
}

// Draws from the generator that Objects has already advanced, so the positions depend on how many
// draws were taken there. A centre at 0.9, half of the 1.8 height, puts the capsule's lower end on
// y = 0.
std::vector<Piece> Agents(Draws& d) {
    std::vector<Piece> out;
    for (int i = 0; i < kAgents; ++i)
        out.push_back({ShapeKind::Capsule,
                       {d.Next(-kMapHalf, kMapHalf), 0.9f, d.Next(-kMapHalf, kMapHalf)},
                       {},
                       0.4f,
                       1.8f,
                       0});
    return out;
}

// ---------------------------------------------------------------- our world

// The first `ground` pieces are tagged as the scatter's rays want them.
std::vector<Collider*> BuildOurs(const std::vector<Piece>& pieces, std::size_t ground) {
    // Kept in the order of the pieces: element i is the collider of piece i, so an index reported
    // by either world finds its shape here. The pointers own nothing and last as long as the
    // objects in the caller's engine.
    std::vector<Collider*> colliders;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const Piece& p = pieces[i];
        // The name carries the index back out of a query: IndexOf cuts off the six characters of
        // the prefix and reads the rest, so "piece 17" gives 17. Change the two together.
        GameObject&  o = CreateObject("piece " + std::to_string(i));
        o.SetTag(i < ground ? "DIRT" : "Object");
        o.GetTransform().SetPosition(p.center);
        o.GetTransform().SetEulerAngles({0, p.yaw, 0});
        switch (p.kind) {
        case ShapeKind::Box:
            // BoxShape takes full edge lengths, where Piece and Bullet's box take half of them.
            colliders.push_back(&o.AddComponent<Collider>(BoxShape{p.half * 2.0f}));
            break;
        case ShapeKind::Sphere:
            colliders.push_back(&o.AddComponent<Collider>(SphereShape{p.radius}));
            break;
        case ShapeKind::Capsule:
            colliders.push_back(&o.AddComponent<Collider>(CapsuleShape{p.radius, p.height}));
            break;
        }
    }
    return colliders;
}

// The index of a piece from its object's name.
int IndexOf(const Collider& c) {
    // Valid for objects made by BuildOurs. A name with no number after its sixth character makes
    // stoi throw.
    return std::stoi(c.gameObject().Name().substr(6));
}

// ---------------------------------------------------------------- Bullet's world

class Reference {
public:
    explicit Reference(const std::vector<Piece>& pieces)
        : dispatcher_(&config_), world_(&dispatcher_, &broadphase_, &config_) {
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            const Piece&                      p = pieces[i];
            std::unique_ptr<btCollisionShape> shape;
            switch (p.kind) {
            case ShapeKind::Box:
                shape = std::make_unique<btBoxShape>(btVector3(p.half.x, p.half.y, p.half.z));
                break;
            case ShapeKind::Sphere:
                shape = std::make_unique<btSphereShape>(p.radius);
                break;
            case ShapeKind::Capsule:
                // Bullet measures a capsule between the centres of its two caps, so both radii
                // come off the full height: 1.8 - 2 * 0.4 = 1.0 for an agent.
                shape = std::make_unique<btCapsuleShape>(p.radius, p.height - 2 * p.radius);
                break;
            }
            // Exact faces, as ours: no rounding margin.
            if (p.kind == ShapeKind::Box) shape->setMargin(0);
            auto object = std::make_unique<btCollisionObject>();
            // Bullet keeps the bare pointer. Moving the unique_ptr into shapes_ below does not
            // move the shape itself, so the pointer stays good.
            object->setCollisionShape(shape.get());
            btTransform t;
            t.setIdentity();
            t.setOrigin(btVector3(p.center.x, p.center.y, p.center.z));
            t.setRotation(btQuaternion(btVector3(0, 1, 0), p.yaw * 3.14159265f / 180.0f));
            object->setWorldTransform(t);
            // The way back from a hit to its piece, as the object's name is in our world. Ray and
            // Sphere both read it.
            object->setUserIndex(static_cast<int>(i));
            object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
            world_.addCollisionObject(object.get());
            shapes_.push_back(std::move(shape));
            objects_.push_back(std::move(object));
        }
        world_.updateAabbs();
        // Zero means not yet met: Sphere raises stamp_ before its first query, so that query
        // already compares against 1.
        stamps_.assign(pieces.size(), 0);
    }
    ~Reference() {
        // Members are destroyed in reverse order, so the objects would go before world_, whose own
        // destructor still walks the objects registered with it. Taking them out first leaves it
        // no dangling pointers.
        for (auto& o : objects_) world_.removeCollisionObject(o.get());
    }

    // The index of the first piece hit and the distance, or -1.
    std::pair<int, float> Ray(float x, float z) {
        // From y = 5 to y = -1 is a length of 6, the factor that turns the hit fraction into a
        // distance below. A ray onto bare ground stops at 5/6 of the way, which gives 5.
        const btVector3                            from(x, 5, z), to(x, -1, z);
        btCollisionWorld::ClosestRayResultCallback cb(from, to);
        cb.m_flags = btTriangleRaycastCallback::kF_UseSubSimplexConvexCastRaytest;
        world_.rayTest(from, to, cb);
        if (!cb.hasHit()) return {-1, 0.0f};
        return {cb.m_collisionObject->getUserIndex(), cb.m_closestHitFraction * 6.0f};
    }

    // The pieces within `r` of `c`, by index.
    void Sphere(Vector3 c, float r, std::vector<int>& out) {
        // Bullet calls this for each contact point, not for each piece: one pair may report
        // several points, and the probe may be on either side of it.
        struct Collect : btCollisionWorld::ContactResultCallback {
            Reference*               self;
            const btCollisionObject* probe;
            std::vector<int>*        out;
            btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* a, int, int,
                                     const btCollisionObjectWrapper* b, int, int) override {
                const btCollisionObject* other =
                    a->getCollisionObject() == probe ? b->getCollisionObject() : a->getCollisionObject();
                const int i = other->getUserIndex();
                // Points with a positive distance are near misses that Bullet reports too, so they
                // are dropped. The stamp lets a piece in once per query: its first touching point
                // in query 8 sets its stamp to 8, and later points of that query find it equal.
                // Nothing has to be cleared between queries.
                if (cp.getDistance() <= 0 && self->stamps_[static_cast<std::size_t>(i)] != self->stamp_) {
                    self->stamps_[static_cast<std::size_t>(i)] = self->stamp_;
                    out->push_back(i);
                }
                return 0;
            }
        };
        btSphereShape     sphere(r);
        // Tested against the world without being added to it, so it can live on the stack and does
        // not turn up in later queries.
        btCollisionObject probe;
        probe.setCollisionShape(&sphere);
        btTransform t;
        t.setIdentity();
        t.setOrigin(btVector3(c.x, c.y, c.z));
        probe.setWorldTransform(t);
        ++stamp_;
        out.clear();
        Collect cb;
        cb.self  = this;
        cb.probe = &probe;
        cb.out   = &out;
        world_.contactTest(&probe, cb);
    }

private:
    // The order of these members matters: the dispatcher is built from the configuration, and the
    // world from the addresses of the three before it. On destruction the world goes before them,
    // and the objects before the shapes they point to.
    btDefaultCollisionConfiguration                 config_;
    btCollisionDispatcher                           dispatcher_;
    btDbvtBroadphase                                broadphase_;
    btCollisionWorld                                world_;
    std::vector<std::unique_ptr<btCollisionShape>>  shapes_;
    std::vector<std::unique_ptr<btCollisionObject>> objects_;
    std::vector<std::uint32_t>                      stamps_;
    std::uint32_t                                   stamp_ = 0;
};

// ---------------------------------------------------------------- medians

class Medians : public benchmark::ConsoleReporter {
public:
    // Picks the median row out of each benchmark's aggregates and files it under the registered
    // name, such as "scatter/ours", which main looks up. The value is CPU time in the unit set by
    // Configure, milliseconds. The runs then go on to the base class, which prints the usual
    // table.
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs)
            if (r.run_type == Run::RT_Aggregate && r.aggregate_name == "median")
                ms[r.run_name.function_name] = r.GetAdjustedCPUTime();
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> ms;
};

void Configure(benchmark::internal::Benchmark* b) {
    // The median exists because of the repetitions: the library computes no aggregates for a
    // single run, and Medians would then record nothing.
    b->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);
}

// ---------------------------------------------------------------- the two scenes

// Bullet's convex casts stop within about 0.01 of a surface, so where a ray passes that close
// to a shape the two worlds may honestly differ.
constexpr float kBulletTolerance = 0.011f;

// Changes both sizes whatever the kind, so it needs no switch. The height of a capsule stays as it
// is; the scatter, where this is used, has none. Its smallest half extent or radius is 0.25, so
// shrinking by 0.011 leaves every size positive.
Shape Grown(Shape s, float by) {
    s.half += Vector3{by, by, by};
    s.radius += by;
    return s;
}

// The ray meets the shape grown by Bullet's tolerance but not the shape shrunk by it.
bool Grazes(const Shape& s, const Ray& ray) {
    // For a sphere of radius 0.5, a vertical ray 0.505 from its centre meets the grown sphere
    // (0.511) and misses the shrunk one (0.489), so it grazes. At 0.4 it meets both, and a
    // disagreement there is a real one.
    return RayEnter(Grown(s, kBulletTolerance), ray) && !RayEnter(Grown(s, -kBulletTolerance), ray);
}

bool Scatter(Medians& medians) {
    Engine             engine;
    Draws              d{20240611};
    std::vector<Piece> pieces  = Ground();
    const auto         objects = Objects(d);
    // The ground goes first, so pieces 0 to 624 are the blocks, matching the 625 passed to
    // BuildOurs for the tags.
    pieces.insert(pieces.end(), objects.begin(), objects.end());
    const std::vector<Collider*> colliders = BuildOurs(pieces, 625);
    Reference                    ref(pieces);

    // The same first hits: the same piece; or two pieces at one distance (block edges lie on
    // whole units); or the nearer of the two only grazed, within Bullet's tolerance.
    int same = 0, ties = 0, grazes = 0, wrong = 0, misses = 0;
    for (int x = -kMapHalf; x < kMapHalf; ++x)
        for (int z = -kMapHalf; z < kMapHalf; ++z) {
            const Ray  ray{{float(x), 5, float(z)}, {0, -1, 0}, 6};
            const auto ours   = CastRay(ray.origin, ray.direction, ray.length);
            const auto theirs = ref.Ray(float(x), float(z));
            const int  a      = ours ? IndexOf(*ours->collider) : -1;
            const int  b      = theirs.first;
            if (a == b) {
                ++(a < 0 ? misses : same);
                continue;
            }
            // At x = -115, for instance, the blocks centred on -120 and -110 share an edge, and
            // either is a right answer at distance 5.
            if (a >= 0 && b >= 0 && std::fabs(ours->distance - theirs.second) < 1e-3f) {
                ++ties;
                continue;
            }
            // The indices differ here, so at most one is -1. If Bullet missed, ours is the nearer,
            // and if ours missed, Bullet's is, so the index used below is a real piece. The world
            // that missed the nearer piece is excused if the ray just grazes it.
            const bool oursNearer = b < 0 || (a >= 0 && ours->distance < theirs.second);
            const int  nearer     = oursNearer ? a : b;
            if (Grazes(colliders[static_cast<std::size_t>(nearer)]->WorldShape(), ray)) {
                ++grazes;
            } else {
                ++wrong;
            }
        }
    std::printf("scatter: 62,500 rays: %d meet the same piece, %d two pieces at once, %d only graze a piece, "
                "%d meet nothing; %d disagree\n",
                same, ties, grazes, misses, wrong);
    if (wrong) return false;

    benchmark::RegisterBenchmark("scatter/ours", [](benchmark::State& state) {
        for (auto _ : state) {
            int n = 0;
            for (int x = -kMapHalf; x < kMapHalf; ++x)
                for (int z = -kMapHalf; z < kMapHalf; ++z)
                    n += CastRay({float(x), 5, float(z)}, {0, -1, 0}, 6).has_value();
            benchmark::DoNotOptimize(n);
        }
    })->Apply(Configure);
    // Holds ref by reference, so the benchmark has to run before this function returns.
    benchmark::RegisterBenchmark("scatter/bullet", [&ref](benchmark::State& state) {
        for (auto _ : state) {
            int n = 0;
            for (int x = -kMapHalf; x < kMapHalf; ++x)
                for (int z = -kMapHalf; z < kMapHalf; ++z) n += ref.Ray(float(x), float(z)).first >= 0;
            benchmark::DoNotOptimize(n);
        }
    })->Apply(Configure);
    benchmark::RunSpecifiedBenchmarks(&medians, "^scatter/");
    // Drops the benchmarks while the locals they refer to still exist, so the next scene starts
    // with an empty list.
    benchmark::ClearRegisteredBenchmarks();
    return true;
}

bool Scans(Medians& medians) {
    Engine             engine;
    Draws              d{20240612};
    std::vector<Piece> pieces = Objects(d);
    const auto         agents = Agents(d);
    pieces.insert(pieces.end(), agents.begin(), agents.end());
    const std::vector<Collider*> colliders = BuildOurs(pieces, 0);
    Reference                    ref(pieces);
    std::vector<Vector3>         centres;
    // Each sphere is centred on an agent's own capsule, so that capsule counts among the pieces
    // met.
    for (const Piece& a : agents) centres.push_back(a.center);

    // The same pieces in every sphere, but for any within Bullet's tolerance of its edge.
    int              found = 0, edge = 0, wrong = 0;
    std::vector<int> theirs;
    for (const Vector3& c : centres) {
        std::vector<int> ours;
        for (const Collider* k : QuerySphere(c, kScanRange)) ours.push_back(IndexOf(*k));
        ref.Sphere(c, kScanRange, theirs);
        // The symmetric difference needs both lists sorted. From 3, 7, 9 and 3, 9, 12 it leaves 7
        // and 12, the pieces that just one world found; an index listed twice by one world would
        // show up as well.
        std::sort(ours.begin(), ours.end());
        std::sort(theirs.begin(), theirs.end());
        found += static_cast<int>(ours.size());
        std::vector<int> odd;
        std::set_symmetric_difference(ours.begin(), ours.end(), theirs.begin(), theirs.end(),
                                      std::back_inserter(odd));
        for (const int i : odd) {
            const Shape s = colliders[static_cast<std::size_t>(i)]->WorldShape();
            // With a range of 7, a piece whose nearest point is 7.005 away is within 7.011 but not
            // within 6.989, so either answer is accepted. One at 6.5 is within both and counts as
            // wrong.
            if (WithinSphere(s, c, kScanRange + kBulletTolerance) &&
                !WithinSphere(s, c, kScanRange - kBulletTolerance)) {
                ++edge;
            } else {
                ++wrong;
            }
        }
    }
    std::printf("scans: %zu spheres, %d colliders met, %d on a sphere's edge, %d disagreements\n",
                centres.size(), found, edge, wrong);
    if (wrong) return false;

    benchmark::RegisterBenchmark("scans/ours", [&centres](benchmark::State& state) {
        for (auto _ : state) {
            std::size_t n = 0;
            for (const Vector3& c : centres) n += QuerySphere(c, kScanRange).size();
            benchmark::DoNotOptimize(n);
        }
    })->Apply(Configure);
    benchmark::RegisterBenchmark("scans/bullet", [&ref, &centres](benchmark::State& state) {
        // Shared by all the queries: Sphere clears it but its capacity stays, so allocation soon
        // drops out of the timing.
        std::vector<int> out;
        for (auto _ : state) {
            std::size_t n = 0;
            for (const Vector3& c : centres) {
                ref.Sphere(c, kScanRange, out);
                n += out.size();
            }
            benchmark::DoNotOptimize(n);
        }
    })->Apply(Configure);
    benchmark::RunSpecifiedBenchmarks(&medians, "^scans/");
    benchmark::ClearRegisteredBenchmarks();
    return true;
}

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 2;
    Medians m;
    // Scans is skipped if Scatter fails. The exit code tells agreement (0) from disagreement (1)
    // and bad arguments (2); missing a speed goal does not change it.
    if (!Scatter(m) || !Scans(m)) {
        std::printf("the two worlds disagree: no timing\n");
        return 1;
    }
    const double ours = m.ms["scatter/ours"], theirs = m.ms["scatter/bullet"];
    // Rays per millisecond divided by 1000 are millions per second: 10 ms would give 6.25, and the
    // goal of 6 is reached at about 10.4 ms.
    std::printf("\nscatter, 62,500 rays (medians): ours %.2f ms, Bullet %.2f ms, ratio %.2f (goal <= 1.0); "
                "%.1f million rays per second (goal >= 6)\n",
                ours, theirs, ours / theirs, 62500.0 / ours / 1000.0);
    const double sOurs = m.ms["scans/ours"], sTheirs = m.ms["scans/bullet"];
    std::printf(
        "scans, 300 spheres of radius 7 (medians): ours %.3f ms, Bullet %.3f ms, ratio %.2f (goal <= 1.0)\n",
        sOurs, sTheirs, sOurs / sTheirs);
    return 0;
}
