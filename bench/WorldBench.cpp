// The natural world's costs on the largest map (Desert, 250 x 250): the start of a new run, from
// the frame that makes the map and game scenes to the end of their first frame, which holds the
// scatter (one ground ray per grid point and every natural object placed); the scatter's rays on
// their own; and frames of the populated map with the player idle.
#include "game/core/run/GameMngr.h"
#include "game/world/naturals/NaturalMngr.h"
#include "game/world/naturals/NaturalObject.h"
#include "support/BenchLaunch.h"
#include "support/FrameTimes.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <optional>
#include <stdexcept>
#include <vector>

namespace vorrowdun {
namespace {

constexpr int kDesert = 1;

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point from) {
    return std::chrono::duration<double>(Clock::now() - from).count();
}

int Placed() {
    int n = 0;
    for (const auto* pool : {&NaturalMngr::instance->treeScriptPool, &NaturalMngr::instance->rockScriptPool})
        for (const auto& natural : *pool) n += natural && natural->gameObject().ActiveSelf() ? 1 : 0;
    return n;
}

// A new run of Desert; `startSeconds` is the wall time of the two frames that make the run's
// scenes and start them.
class DesertRun {
public:
    DesertRun() {
        launch_.EnterRun(kDesert);
        for (int i = 0; i < 1000 && !GameMngr::instance; ++i) {
            const Clock::time_point t = Clock::now();
            launch_.Tick();
            if (GameMngr::instance) startSeconds = Seconds(t); // the frame that made the scenes
        }
        if (!GameMngr::instance) throw std::runtime_error("the run did not start");
        const Clock::time_point t = Clock::now();
        launch_.Tick(); // their first frame: every start, the scatter among them
        startSeconds += Seconds(t);
        if (!NaturalMngr::instance || Placed() == 0) throw std::runtime_error("nothing was scattered");
    }
    void Tick() { launch_.Tick(); }

    double startSeconds = 0.0;

private:
    bench::BenchLaunch launch_;
};

void NewRunStartOnDesert(benchmark::State& state) {
    int placed = 0;
    for (auto _ : state) {
        std::optional<DesertRun> run;
        run.emplace();
        state.SetIterationTime(run->startSeconds);
        placed = Placed();
        state.PauseTiming();
        run.reset();
        state.ResumeTiming();
    }
    state.counters["objects_placed"] = placed;
}
BENCHMARK(NewRunStartOnDesert)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(9);

// The scatter's rays, one per point of the half-open grid, from the tree probe; on the populated
// map, so each ray meets what the scatter had placed by then and more.
void ScatterRaysOnDesert(benchmark::State& state) {
    DesertRun          run;
    const NaturalMngr& mngr = *NaturalMngr::instance;
    const int          size = mngr.mapSize;
    int                free = 0;
    for (auto _ : state) {
        free = 0;
        for (int x = -size; x < size; ++x)
            for (int z = -size; z < size; ++z)
                free +=
                    mngr.GroundFree(mngr.treeAreaCheck.Get(), static_cast<float>(x), static_cast<float>(z));
        benchmark::DoNotOptimize(free);
    }
    state.counters["rays"]        = 4.0 * size * size;
    state.counters["free_points"] = free;
}
BENCHMARK(ScatterRaysOnDesert)->Unit(benchmark::kMillisecond)->Iterations(9);

// Frames of 1/64 s with the player idle on the populated map, each timed: the median and the
// 99th percentile.
void PopulatedIdleFrameOnDesert(benchmark::State& state) {
    DesertRun run;
    for (int i = 0; i < 64; ++i) run.Tick(); // past the first second
    bench::FrameTimes frames;
    for (auto _ : state) frames.Time([&] { run.Tick(); });
    frames.Report(state);
    state.counters["objects"] = Placed();
}
BENCHMARK(PopulatedIdleFrameOnDesert)->Unit(benchmark::kMicrosecond)->Iterations(6400);

} // namespace
} // namespace vorrowdun

BENCHMARK_MAIN();
