// Routines by name with 2,000 live routines in the engine (one on each of 2,000 components, all
// waiting): stopping one component's routine by name and starting it again, and asking whether
// a component runs one of a name. What a stop or a query costs should not grow with the number
// of routines other components run.
#include "engine/core/Core.h"

#include <benchmark/benchmark.h>
#include <vector>

namespace vorrowdun {
namespace {

constexpr int kLive = 2000;

struct Blinker : engine::Component {
    engine::Routine Blink() {
        for (;;) co_await engine::WaitSeconds(1e6f);
    }
};

struct Population {
    engine::Engine        engine;
    std::vector<Blinker*> blinkers;
    Population() {
        for (int i = 0; i < kLive; ++i) {
            Blinker& b = engine::CreateObject("b").AddComponent<Blinker>();
            b.StartRoutine("Blink", b.Blink());
            blinkers.push_back(&b);
        }
        engine.Tick(1.0 / 64.0);
    }
};

void StopByName(benchmark::State& state) {
    Population  world;
    std::size_t next = 0;
    std::size_t done = 0;
    for (auto _ : state) {
        Blinker& b = *world.blinkers[next];
        next       = (next + 1) % world.blinkers.size();
        b.StopRoutine("Blink");
        b.StartRoutine("Blink", b.Blink());
        // Ended routines are dropped at the end of a frame: run one now and then, off the clock.
        if (++done % 1024 == 0) {
            state.PauseTiming();
            world.engine.Tick(1.0 / 64.0);
            state.ResumeTiming();
        }
    }
}
BENCHMARK(StopByName);

void IsRunningByName(benchmark::State& state) {
    Population  world;
    std::size_t next = 0;
    for (auto _ : state) {
        const Blinker& b = *world.blinkers[next];
        next             = (next + 1) % world.blinkers.size();
        benchmark::DoNotOptimize(b.IsRoutineRunning("Blink"));
    }
}
BENCHMARK(IsRunningByName);

} // namespace
} // namespace vorrowdun

BENCHMARK_MAIN();
