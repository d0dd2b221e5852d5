// The run's costs: one full save of a run (every manager's part, the slot file written), a
// whole day of Desert (330 s of game time, day and night) in frames of 1/64 s with the player
// idle, reported as simulated seconds per wall second, and one frame with many items lying on
// the ground, all dropped at one point as the drop point piles them.
#include "game/core/run/GameMngr.h"
#include "game/core/run/TimeMngr.h"
#include "game/core/run/VDSystem.h"
#include "game/inventory/DropItemMngr.h"
#include "support/BenchLaunch.h"

#include <benchmark/benchmark.h>
#include <optional>
#include <stdexcept>

namespace vorrowdun {
namespace {

constexpr int    kDesert    = 1;
constexpr float  kDesertDay = 330.0f; // 210 s of day and 120 of night

// A launch on a fresh data folder, through the splash and the lobby into a new run.
class Launch {
public:
    explicit Launch(int level) {
        launch_.EnterRun(level);
        for (int i = 0; i < 1000 && !Started(); ++i) launch_.Tick();
        if (!Started()) throw std::runtime_error("the run did not start");
    }

    [[nodiscard]] static bool Started() {
        return GameMngr::instance && GameMngr::instance->VD && GameMngr::instance->VD->timeMngr &&
               GameMngr::instance->VD->timeMngr->delayDeductTime;
    }
    void Tick() { launch_.Tick(); }

private:
    bench::BenchLaunch launch_;
};

void CallSaveGame(benchmark::State& state) {
    Launch run(kDesert);
    for (auto _ : state) benchmark::DoNotOptimize(GameMngr::instance->CallSaveGame());
}
BENCHMARK(CallSaveGame)->Unit(benchmark::kMicrosecond);

void HeadlessDayOfDesert(benchmark::State& state) {
    double simulated = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        std::optional<Launch> run;
        run.emplace(kDesert);
        const float start = GameMngr::instance->VD->timeMngr->curTime;
        state.ResumeTiming();
        while (GameMngr::instance->VD->timeMngr->curTime < start + kDesertDay) run->Tick();
        state.PauseTiming();
        simulated += kDesertDay;
        run.reset();
        state.ResumeTiming();
    }
    state.counters["simulated_s_per_wall_s"] = benchmark::Counter(simulated, benchmark::Counter::kIsRate);
}
BENCHMARK(HeadlessDayOfDesert)->Unit(benchmark::kMillisecond)->Iterations(5);

// A frame of a run with state.range(0) items lying settled on the ground in one heap, away from
// the player.
void FrameWithItemsOnTheGround(benchmark::State& state) {
    Launch run(kDesert);
    for (int i = 0; i < state.range(0); ++i) DropItemMngr::instance->DropItem(5, {30.0f, 0.5f, 30.0f});
    for (int i = 0; i < 192; ++i) run.Tick(); // three seconds: thrown, landed, settled
    for (auto _ : state) run.Tick();
}
BENCHMARK(FrameWithItemsOnTheGround)->Arg(0)->Arg(50)->Arg(200)->Arg(800)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace vorrowdun

BENCHMARK_MAIN();
