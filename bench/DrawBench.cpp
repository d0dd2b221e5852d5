// What the window costs, in a window of 1920 x 1080 on the benchmark's own X server with Mesa's
// software renderer: making every model's meshes and rendering the icon atlas when the window
// opens (the goal is 200 ms), the same meshes built on the CPU alone, and frames of the busiest
// scene — Desert at night, a base of 200 structures round the player and a full wave of zombies
// (night 20's) walking among them — with the median and the 99th percentile of the frames.
#include "engine/anim/Animator.h"
#include "engine/backend/DesktopBackend.h"
#include "engine/backend/Gl.h"
#include "engine/render/Manifest.h"
#include "engine/render/Meshes.h"
#include "engine/render/ModelView.h"
#include "engine/render/Resources.h"
#include "engine/ui/Canvas.h"
#include "game/core/run/BalanceMngr.h"
#include "game/core/run/GameMngr.h"
#include "game/data/CreatureDatabase.h"
#include "game/data/ItemDatabase.h"
#include "game/world/environment/FogMaskMngr.h"
#include "game/world/structures/BuildMngr.h"
#include "support/BenchLaunch.h"
#include "support/VirtualDisplay.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <stdexcept>
#include <vector>

namespace vorrowdun {
namespace {

using Clock = std::chrono::steady_clock;

double Millis(Clock::time_point from) {
    return std::chrono::duration<double, std::milli>(Clock::now() - from).count();
}

// The window, opened once on the benchmark's own display.
engine::Window& SharedWindow() {
    (void)testing::VirtualDisplay::Shared();
    static engine::Window window;
    return window;
}

// Every model's meshes on the graphics card and every icon rendered, on a fresh library and
// atlas each time, waited for until the card is done.
void ModelsAndIconsAtStart(benchmark::State& state) {
    (void)SharedWindow();
    const std::shared_ptr<const engine::Manifest> manifest = engine::Resources::Shipped();
    std::size_t                                   meshes = 0, icons = 0;
    for (auto _ : state) {
        engine::MeshLibrary library;
        engine::ModelDrawer drawer;
        engine::IconAtlas   atlas;
        library.Prepare(*manifest);
        atlas.Build(*manifest, library, drawer);
        engine::gl::Finish();
        meshes = library.Count();
        icons  = atlas.Count();
    }
    state.counters["meshes"] = static_cast<double>(meshes);
    state.counters["icons"]  = static_cast<double>(icons);
}
BENCHMARK(ModelsAndIconsAtStart)->Unit(benchmark::kMillisecond)->Iterations(10)->UseRealTime();

// The same meshes made on the CPU alone, merged from the manifest's primitives.
void ModelMeshesOnTheCpu(benchmark::State& state) {
    const std::shared_ptr<const engine::Manifest> manifest = engine::Resources::Shipped();
    std::size_t                                   vertices = 0;
    for (auto _ : state) {
        vertices = 0;
        for (const auto& [name, model] : manifest->Models()) {
            if (!model.Composed()) continue;
            vertices += engine::BuildModelMesh(model, engine::MeshName::Piece::Whole).vertices.size();
            for (const engine::ModelPart& part : model.parts)
                vertices +=
                    engine::BuildModelMesh(model, engine::MeshName::Piece::Part, part.name).vertices.size();
        }
        benchmark::DoNotOptimize(vertices);
    }
    state.counters["vertices"] = static_cast<double>(vertices);
}
BENCHMARK(ModelMeshesOnTheCpu)->Unit(benchmark::kMillisecond);

// The busiest scene: a new run of Desert made night at once, 200 structures in the cells round
// the player (walls, doors, towers, cannons and campfires, in rows), and the zombies of night
// 20's wave walking between them.
void BusiestSceneFrame(benchmark::State& state) {
    engine::Window& window = SharedWindow();
    (void)window;
    bench::BenchLaunch launch;
    launch.EnterRun(1);
    for (int i = 0; i < 1000 && !GameMngr::instance; ++i) launch.Tick();
    if (!GameMngr::instance) throw std::runtime_error("the run did not start");
    for (int i = 0; i < 300; ++i) launch.Tick(); // awake, the scatter done, the fade gone

    engine::GameObject* fog = engine::FindWithTag("FogMaskManager");
    if (fog) fog->GetComponent<FogMaskMngr>()->ForceChangeToNight();
    const ItemDatabase* items   = engine::FindWithTag("ItemDatabase")->GetComponent<ItemDatabase>();
    const int           kinds[] = {60, 61, 62, 54, 66, 72, 63, 46, 64, 69};
    int                 built   = 0;
    for (int z = -9; z <= 9 && built < 200; ++z)
        for (int x = -7; x <= 7 && built < 200; ++x) {
            if (std::abs(x) <= 1 && std::abs(z) <= 1) continue; // the player's own cells
            const int id = kinds[static_cast<std::size_t>((x + 7 + (z + 9) * 3) % 10)];
            BuildMngr::instance->OnBuildObject(*items->ItemAt(id),
                                               {static_cast<float>(x), 0.0f, static_cast<float>(z)});
            ++built;
        }
    // The wave: every zombie of night 20 on Desert, each walking on the spot in its own place.
    const BalanceMngr&      balance   = *engine::FindWithTag("GameManager")->GetComponent<BalanceMngr>();
    const CreatureDatabase& creatures = *engine::FindComponent<CreatureDatabase>();
    int                     zombies   = 0;
    for (const auto& [id, count] : balance.ZombieWaveOfDay(20))
        for (int n = 0; n < count; ++n, ++zombies) {
            engine::GameObject& zombie = engine::CreateObject("Zombie");
            zombie.GetTransform().SetPosition({-8.0f + 0.9f * static_cast<float>(zombies), 0.0f,
                                               -10.5f + 1.3f * static_cast<float>(zombies % 3)});
            engine::GameObject& model = engine::CreateObject("Model", &zombie.GetTransform());
            engine::ShowModel(model, "CreatureOBJ/" + creatures.CreatureAt(id).creatureName);
            engine::Animator& animator = model.AddComponent<engine::Animator>();
            animator.AddClip("Player/Walk", "Walk");
            animator.Play("Walk");
        }

    if (state.range(0) == 0)
        for (engine::Canvas* canvas : engine::FindComponents<engine::Canvas>())
            canvas->gameObject().SetActive(false);
    engine::DesktopBackend desktop;
    std::vector<double>    frames;
    for (auto _ : state) {
        for (int i = 0; i < 400; ++i) {
            desktop.PollEvents();
            launch.Tick();
            const Clock::time_point t = Clock::now();
            desktop.Draw();
            engine::gl::Finish();
            frames.push_back(Millis(t));
            desktop.Present();
        }
    }
    std::sort(frames.begin(), frames.end());
    const engine::WorldDrawStats& s = desktop.World().Stats();
    state.counters["structures"]    = built;
    state.counters["zombies"]       = zombies;
    state.counters["median_ms"]     = frames[frames.size() / 2];
    state.counters["p99_ms"]        = frames[frames.size() * 99 / 100];
    state.counters["drawn"]         = static_cast<double>(s.copies);
    state.counters["culled"]        = static_cast<double>(s.culled);
    state.counters["calls"]         = static_cast<double>(s.calls);
}
// Arg 1: the whole screen; arg 0: the world alone, the interface hidden.
BENCHMARK(BusiestSceneFrame)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

} // namespace
} // namespace vorrowdun

BENCHMARK_MAIN();
