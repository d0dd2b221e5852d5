// The creatures' costs on Lava (250 x 250): a frame at the peak population, 300 creatures out at
// once among the natural world and 500 structures, in frames of 1/60 s, with the frame's parts;
// one second of those 300 creatures' target scans; and a whole day and night of Lava with its own
// population, in simulated seconds per wall second. The player takes no blow, so that the run
// goes on.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/core/player/PlayerCtrl.h"
#include "game/core/run/GameMngr.h"
#include "game/core/run/TimeMngr.h"
#include "game/core/run/VDSystem.h"
#include "game/data/ItemDatabase.h"
#include "game/world/creatures/CreatureBase.h"
#include "game/world/creatures/NPCMngr.h"
#include "game/world/structures/BuildMngr.h"
#include "support/BenchLaunch.h"

#include <algorithm>
#include <array>
#include <benchmark/benchmark.h>
#include <chrono>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace vorrowdun {
namespace {

constexpr int    kLava       = 3;
constexpr int    kPeak       = 300;
constexpr int    kStructures = 500;
constexpr double kSixtieth   = 1.0 / 60.0;

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double>(to - from).count();
}

// The creatures out now.
std::vector<CreatureBase*> OutNow() {
    std::vector<CreatureBase*> out;
    const NPCMngr&             mngr = *NPCMngr::instance;
    const auto                 add  = [&out](CreatureBase* c) {
        if (c && c->gameObject().ActiveInHierarchy() && c->isLive) out.push_back(c);
    };
    for (const engine::Ref<engine::GameObject>& animal : mngr.animalObjPool)
        add(animal ? animal->GetComponent<CreatureBase>() : nullptr);
    for (const auto* pool : {&mngr.zombieScriptPool, &mngr.mobScriptPool, &mngr.factionScripPool})
        for (const engine::Ref<CreatureBase>& c : *pool) add(c.Get());
    return out;
}

// A new run of Lava whose player takes no blow.
class LavaRun {
public:
    LavaRun() {
        launch_.EnterRun(kLava);
        for (int i = 0; i < 1000 && !Started(); ++i) launch_.Tick();
        if (!Started()) throw std::runtime_error("the run did not start");
        GameMngr::instance->VD->playerCtrl->noDamage = true;
    }
    [[nodiscard]] static bool Started() {
        return GameMngr::instance && GameMngr::instance->VD && GameMngr::instance->VD->timeMngr &&
               GameMngr::instance->VD->timeMngr->delayDeductTime;
    }
    // The player's own invulnerability ends on its timers: it is renewed before every frame.
    void Tick(double dt = bench::BenchLaunch::kFrame) {
        GameMngr::instance->VD->playerCtrl->noDamage = true;
        launch_.Tick(dt);
    }

    // The peak: walls of a base around the player, the wave of the twentieth night, the day's
    // animals, and lured monsters near the player up to kPeak creatures out.
    void Peak() {
        const Item& wall  = *GameMngr::instance->VD->database->ItemAt(60);
        int         built = 0;
        for (int x = -30; x <= 30 && built < kStructures; x += 2)
            for (int z = -30; z <= 30 && built < kStructures; z += 2)
                if (std::abs(x) > 6 || std::abs(z) > 6) {
                    BuildMngr::instance->OnBuildObject(wall.FreshCopy(),
                                                       {static_cast<float>(x), 0.0f, static_cast<float>(z)});
                    ++built;
                }
        GameMngr::instance->dayCount = 25;
        NPCMngr::instance->SpawnZBCoroutineStart();
        for (int i = 0; i < 14 * 60; ++i) Tick(kSixtieth); // the whole wave is out
        for (int guard = 0; static_cast<int>(OutNow().size()) < kPeak && guard < 1000; ++guard)
            NPCMngr::instance->SpawnMonster(guard % 2 == 0 ? 15 : 16);
        for (int i = 0; i < 3 * 60; ++i) Tick(kSixtieth); // on their ways
    }

private:
    bench::BenchLaunch launch_;
};

// The frame's parts, stamped at the end of the engine's steps.
enum Stamp { kUi, kPhysics, kNavigation, kAnimation, kStamps };

void PeakPopulationFrame(benchmark::State& state) {
    LavaRun run;
    run.Peak();
    std::array<Clock::time_point, kStamps> at{};
    engine::Engine&                        engine = engine::Engine::Current();
    engine.AddStepHandler(engine::FrameStep::UiDispatch, [&at] { at[kUi] = Clock::now(); });
    engine.AddStepHandler(engine::FrameStep::Physics, [&at] { at[kPhysics] = Clock::now(); });
    engine.AddStepHandler(engine::FrameStep::Navigation, [&at] { at[kNavigation] = Clock::now(); });
    engine.AddStepHandler(engine::FrameStep::Animation, [&at] { at[kAnimation] = Clock::now(); });
    std::vector<double> frames, physics, agents, routines, rest;
    std::size_t         out = 0, fewest = kPeak;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        run.Tick(kSixtieth);
        const Clock::time_point end = Clock::now();
        frames.push_back(Seconds(start, end));
        physics.push_back(Seconds(at[kUi], at[kPhysics]));
        agents.push_back(Seconds(at[kPhysics], at[kNavigation]));
        routines.push_back(Seconds(at[kNavigation], at[kAnimation]));
        rest.push_back(Seconds(start, at[kUi]) + Seconds(at[kAnimation], end));
        state.PauseTiming();
        out    = OutNow().size();
        fewest = std::min(fewest, out);
        state.ResumeTiming();
    }
    const auto median = [](std::vector<double>& v) {
        std::sort(v.begin(), v.end());
        return v[v.size() / 2] * 1000.0;
    };
    std::vector<double> sorted = frames;
    std::sort(sorted.begin(), sorted.end());
    state.counters["median_ms"]          = median(frames);
    state.counters["p99_ms"]             = sorted[sorted.size() * 99 / 100] * 1000.0;
    state.counters["physics_ms"]         = median(physics);
    state.counters["agents_ms"]          = median(agents);
    state.counters["routines_anim_ms"]   = median(routines);
    state.counters["rest_ms"]            = median(rest);
    state.counters["creatures_out_last"] = static_cast<double>(out);
    state.counters["creatures_fewest"]   = static_cast<double>(fewest);
}
BENCHMARK(PeakPopulationFrame)->Unit(benchmark::kMicrosecond)->Iterations(1200);

// One second of scans at the peak: each creature out looks once around itself for its target.
void PeakPopulationScans(benchmark::State& state) {
    LavaRun run;
    run.Peak();
    const std::vector<CreatureBase*> out = OutNow();
    for (auto _ : state)
        for (CreatureBase* c : out) {
            c->targetsInViewRadius =
                engine::QuerySphere(c->transform().Position(), c->creature.findRange, c->targetMask);
            c->tempDist = 1000.0f;
            c->SearchNearTarget();
            benchmark::DoNotOptimize(c->tempTargetObj);
            c->targetsInViewRadius.clear();
        }
    state.counters["scans"] = static_cast<double>(out.size());
}
BENCHMARK(PeakPopulationScans)->Unit(benchmark::kMicrosecond)->Iterations(200);

// A day and a night of Lava (320 s) at frames of 1/64 s, with its animals and the first night's
// zombies.
void LavaDayAndNight(benchmark::State& state) {
    double simulated = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        std::optional<LavaRun> run;
        run.emplace();
        const float start = GameMngr::instance->VD->timeMngr->curTime;
        state.ResumeTiming();
        while (GameMngr::instance->VD->timeMngr->curTime < start + 320.0f) {
            if (!GameMngr::instance->isPlay)
                throw std::runtime_error("the run ended before its night was over");
            run->Tick();
        }
        state.PauseTiming();
        simulated += 320.0;
        run.reset();
        state.ResumeTiming();
    }
    state.counters["simulated_s_per_wall_s"] = benchmark::Counter(simulated, benchmark::Counter::kIsRate);
}
BENCHMARK(LavaDayAndNight)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
} // namespace vorrowdun

BENCHMARK_MAIN();
