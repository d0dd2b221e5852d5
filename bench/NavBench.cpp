// Navigation costs at the game's populations: paths on a 250 x 250 map with a fifth of its cells
// blocked (destinations that can be reached, and ones walled in), and 300 agents walking for a
// minute of game time among 1,000 structures while doors open and close.
#include "engine/core/Core.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavObstacle.h"
#include "engine/nav/NavPathFinder.h"
#include "engine/nav/NavWorld.h"
#include "support/SeededDraws.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cmath>
#include <ctime>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace vorrowdun::engine {
namespace {

constexpr int   kSide = 250;
constexpr float kHalf = kSide / 2.0f;

// Every run draws the same map.
using Draw = vorrowdun::testing::SeededDraws;

NavGroundBox Field() {
    return {{-kHalf, -1.0f, -kHalf}, {kHalf - 1.0f, 0.0f, kHalf - 1.0f}}; // 250 cell centres a side
}

// The 250 x 250 map: a fifth of the cells blocked one by one, and 60 walled pens among them.
NavGrid BlockedMap(Draw& draw) {
    NavGrid grid = NavGrid::FromGround({Field()}, 1.0f);
    for (int pen = 0; pen < 60; ++pen) {
        const int   size = 4 + draw.Int(12);
        const float x    = static_cast<float>(draw.Int(kSide - size)),
                    z    = static_cast<float>(draw.Int(kSide - size));
        const float s    = static_cast<float>(size);
        for (const NavFootprint f : {NavFootprint{{x + s / 2.0f, z}, {s / 2.0f, 0.5f}},
                                     NavFootprint{{x + s / 2.0f, z + s}, {s / 2.0f, 0.5f}},
                                     NavFootprint{{x, z + s / 2.0f}, {0.5f, s / 2.0f}},
                                     NavFootprint{{x + s, z + s / 2.0f}, {0.5f, s / 2.0f}}})
            grid.Cover({{f.center.x - kHalf, f.center.y - kHalf}, f.half}, +1);
    }
    int blocked = 0;
    for (int i = 0; i < grid.Width() * grid.Depth(); ++i)
        if (!grid.WalkableAt(i)) ++blocked;
    while (blocked < grid.Width() * grid.Depth() / 5) {
        const NavCell c{draw.Int(kSide), draw.Int(kSide)};
        if (!grid.Walkable(c)) continue;
        const GroundPoint p = grid.Center(c);
        grid.Cover({p, {0.5f, 0.5f}}, +1);
        ++blocked;
    }
    return grid;
}

// The CPU time this thread has used, in microseconds: what the work costs, without the time the
// shared machine gave to others.
double CpuMicros() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1.0e6 + static_cast<double>(t.tv_nsec) / 1.0e3;
}

struct Query {
    GroundPoint from, to;
};

// Pairs in the map's largest region; the goal reachable, or walled in (inside a pen). `flood`
// is that region's size: what a search must expand to find a goal unreachable without regions.
std::vector<Query> Queries(const NavGrid& grid, Draw& draw, bool reachable, int count, int& flood) {
    std::vector<int> size;
    for (int i = 0; i < grid.Width() * grid.Depth(); ++i) {
        const int r = grid.Region(grid.CellOf(i));
        if (r < 0) continue;
        if (r >= static_cast<int>(size.size())) size.resize(static_cast<std::size_t>(r) + 1, 0);
        ++size[static_cast<std::size_t>(r)];
    }
    const int main          = static_cast<int>(std::max_element(size.begin(), size.end()) - size.begin());
    flood                   = size[static_cast<std::size_t>(main)];
    const auto         cell = [&] { return NavCell{draw.Int(kSide), draw.Int(kSide)}; };
    std::vector<Query> out;
    while (static_cast<int>(out.size()) < count) {
        const NavCell from = cell(), to = cell();
        if (grid.Region(from) != main || grid.Region(to) < 0) continue;
        if ((grid.Region(to) == main) != reachable) continue;
        out.push_back({grid.Center(from), grid.Center(to)});
    }
    return out;
}

void Percentiles(benchmark::State& state, std::vector<double> micros) {
    std::sort(micros.begin(), micros.end());
    state.counters["median_us"] = micros[micros.size() / 2];
    state.counters["p99_us"]    = micros[micros.size() * 99 / 100];
    state.counters["max_us"]    = micros.back();
}

void BM_Paths(benchmark::State& state, bool reachable, NavPathFinder::Method method) {
    Draw                     draw{2024};
    const NavGrid            grid    = BlockedMap(draw);
    int                      flood   = 0;
    const std::vector<Query> queries = Queries(grid, draw, reachable, 1000, flood);
    NavPathFinder            finder(method);
    // Each path's cost is the least CPU time of its runs.
    std::vector<double> micros(queries.size(), std::numeric_limits<double>::infinity());
    std::vector<double> expanded(queries.size());
    for (auto _ : state) {
        for (std::size_t k = 0; k < queries.size(); ++k) {
            const Query&  q    = queries[k];
            const double  t0   = CpuMicros();
            const NavPath path = finder.Find(grid, q.from, q.to, NavWorld::kSnapRadius);
            const double  t1   = CpuMicros();
            benchmark::DoNotOptimize(path.corners.data());
            micros[k]   = std::min(micros[k], t1 - t0);
            expanded[k] = finder.Expanded();
        }
    }
    Percentiles(state, micros);
    std::sort(expanded.begin(), expanded.end());
    state.counters["cells_median"] = expanded[expanded.size() / 2];
    state.counters["cells_p99"]    = expanded[expanded.size() * 99 / 100];
    state.counters["flood_cells"]  = flood;
}
// Before: A* cell by cell; after: jump points.
BENCHMARK_CAPTURE(BM_Paths, reachable_cells, true, NavPathFinder::Method::Cells)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);
BENCHMARK_CAPTURE(BM_Paths, reachable_jumps, true, NavPathFinder::Method::JumpPoints)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);
BENCHMARK_CAPTURE(BM_Paths, walled_in_cells, false, NavPathFinder::Method::Cells)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);
BENCHMARK_CAPTURE(BM_Paths, walled_in_jumps, false, NavPathFinder::Method::JumpPoints)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

class FieldGround : public NavGroundSource {
public:
    void Collect(std::vector<NavGroundBox>& out) override { out = {Field()}; }
    bool Changed() override { return false; }
};

// A creature's walking: a new point within 15 of home about once a second, as the animals do;
// every third one chases the player instead.
class Walker : public Component {
public:
    Walker(Draw& draw, const Vector3* player, bool chaser) : draw_(draw), player_(player), chaser_(chaser) {}

protected:
    void OnStart() override {
        home_  = transform().Position();
        agent_ = gameObject().GetComponent<NavAgent>();
        wait_  = draw_.Next(0.0f, 1.0f);
    }
    void OnFrame() override {
        wait_ -= Time::Delta();
        if (wait_ > 0.0f) return;
        wait_ = draw_.Next(0.7f, 1.0f);
        const Vector3 goal =
            chaser_ ? *player_ : home_ + Vector3{draw_.Next(-15.0f, 15.0f), 0.0f, draw_.Next(-15.0f, 15.0f)};
        agent_->SetDestination(goal);
    }

private:
    Draw&          draw_;
    const Vector3* player_;
    bool           chaser_;
    Vector3        home_;
    NavAgent*      agent_ = nullptr;
    float          wait_  = 0.0f;
};

void BM_AgentsAmongStructures(benchmark::State& state, NavPathFinder::Method method) {
    constexpr double kFrame  = 1.0 / 60.0;
    constexpr int    kFrames = 3600;
    // The runs repeat one another frame for frame; each frame's cost is the least CPU time of its
    // runs.
    std::vector<double> micros(kFrames, std::numeric_limits<double>::infinity());
    for (auto _ : state) {
        Engine engine;
        Draw   draw{77};
        GetService<NavWorld>().SetGround(std::make_unique<FieldGround>());
        GetService<NavWorld>().SetSearch(method);
        const auto spot = [&] {
            return Vector3{draw.Next(-120.0f, 120.0f), 0.0f, draw.Next(-120.0f, 120.0f)};
        };
        for (int i = 0; i < 1000; ++i) {
            GameObject& wall = CreateObject("Structure");
            wall.transform().SetPosition(spot());
            wall.transform().SetEulerAngles({0.0f, draw.Int(2) == 0 ? 0.0f : 90.0f, 0.0f});
            wall.AddComponent<NavObstacle>(Vector3{static_cast<float>(1 + draw.Int(3)), 2.0f, 1.0f});
        }
        std::vector<NavObstacle*> doors;
        for (int i = 0; i < 40; ++i) {
            GameObject& door = CreateObject("Door");
            door.transform().SetPosition(spot());
            doors.push_back(&door.AddComponent<NavObstacle>(Vector3{2.0f, 2.0f, 1.0f}));
        }
        Vector3 player;
        for (int i = 0; i < 300; ++i) {
            GameObject& creature = CreateObject("Creature");
            creature.transform().SetPosition(spot());
            creature.AddComponent<NavAgent>().SetSpeed(draw.Next(1.5f, 4.0f));
            creature.AddComponent<Walker>(draw, &player, i % 3 == 0);
        }
        engine.Tick(kFrame);
        double doorClock = 0.0;
        for (int frame = 0; frame < kFrames; ++frame) {
            const double t0 = CpuMicros();
            // The player strolls in a circle; a door somewhere opens or closes every half second.
            const float t = static_cast<float>(frame) * static_cast<float>(kFrame);
            player        = {40.0f * std::cos(t * 0.1f), 0.0f, 40.0f * std::sin(t * 0.1f)};
            doorClock += kFrame;
            if (doorClock >= 0.5) {
                doorClock      = 0.0;
                NavObstacle* d = doors[static_cast<std::size_t>(draw.Int(static_cast<int>(doors.size())))];
                d->SetEnabled(!d->Enabled());
            }
            engine.Tick(kFrame);
            micros[static_cast<std::size_t>(frame)] =
                std::min(micros[static_cast<std::size_t>(frame)], CpuMicros() - t0);
        }
    }
    Percentiles(state, micros);
    double total = 0.0;
    for (double m : micros) total += m;
    state.counters["mean_us"] = total / static_cast<double>(micros.size());
}
BENCHMARK_CAPTURE(BM_AgentsAmongStructures, cells, NavPathFinder::Method::Cells)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK_CAPTURE(BM_AgentsAmongStructures, jumps, NavPathFinder::Method::JumpPoints)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

} // namespace
} // namespace vorrowdun::engine

BENCHMARK_MAIN();
