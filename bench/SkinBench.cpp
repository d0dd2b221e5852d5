// The costs of the interface's looks and sounds: every clip of the manifest made by its kind at
// the mixer's rate (what the game pays, spread over the first time each clip plays), and the
// interface of a run on the screen painted into triangles, as the window does every frame.
#include "engine/audio/SoundSynth.h"
#include "engine/backend/ToneMixer.h"
#include "engine/render/Resources.h"
#include "engine/ui/UiPainter.h"
#include "engine/ui/UiSystem.h"
#include "game/core/run/GameMngr.h"
#include "game/core/run/TimeMngr.h"
#include "game/core/run/VDSystem.h"
#include "support/BenchLaunch.h"

#include <benchmark/benchmark.h>
#include <stdexcept>

namespace vorrowdun {
namespace {

void SynthesiseEveryClip(benchmark::State& state) {
    const auto manifest = engine::Resources::Shipped();
    double     seconds  = 0.0;
    for (auto _ : state) {
        for (const auto& [name, clip] : manifest->Sounds()) {
            const engine::SynthSamples made =
                engine::Synthesise(clip.synth, clip.length, engine::ToneMixer::kSampleRate, 1);
            benchmark::DoNotOptimize(made.samples.data());
            seconds += static_cast<double>(made.samples.size()) / engine::ToneMixer::kSampleRate;
        }
    }
    state.counters["clips"]              = static_cast<double>(manifest->Sounds().size());
    state.counters["sound_s_per_wall_s"] = benchmark::Counter(seconds, benchmark::Counter::kIsRate);
}
BENCHMARK(SynthesiseEveryClip)->Unit(benchmark::kMillisecond);

// The clip that makes the most sound: the longest a first play waits.
void SynthesiseTheLongestClip(benchmark::State& state) {
    const auto               manifest = engine::Resources::Shipped();
    const engine::SoundClip* longest  = nullptr;
    std::size_t              most     = 0;
    for (const auto& [name, clip] : manifest->Sounds()) {
        const std::size_t n =
            engine::Synthesise(clip.synth, clip.length, engine::ToneMixer::kSampleRate, 1).samples.size();
        if (n > most) longest = &clip, most = n;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(
            engine::Synthesise(longest->synth, longest->length, engine::ToneMixer::kSampleRate, 1)
                .samples.data());
    state.SetLabel(longest->name);
    state.counters["sound_s"] = static_cast<double>(most) / engine::ToneMixer::kSampleRate;
}
BENCHMARK(SynthesiseTheLongestClip)->Unit(benchmark::kMillisecond);

bool Started() {
    return GameMngr::instance && GameMngr::instance->VD && GameMngr::instance->VD->timeMngr &&
           GameMngr::instance->VD->timeMngr->delayDeductTime;
}

void PaintARunsInterface(benchmark::State& state) {
    bench::BenchLaunch launch;
    launch.EnterRun(0);
    for (int i = 0; i < 1000 && !Started(); ++i) launch.Tick();
    if (!Started()) throw std::runtime_error("the run did not start");
    for (int i = 0; i < 64; ++i) launch.Tick(); // past the fade-in
    const engine::UiPainter painter;
    std::size_t             triangles = 0;
    for (auto _ : state) {
        const engine::UiPaint paint = painter.Paint(engine::GetService<engine::UiSystem>().DrawList());
        triangles                   = paint.vertices.size() / 3;
        benchmark::DoNotOptimize(paint.vertices.data());
    }
    state.counters["triangles"] = static_cast<double>(triangles);
}
BENCHMARK(PaintARunsInterface)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace vorrowdun

BENCHMARK_MAIN();
