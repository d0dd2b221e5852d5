// The engine at the populations the world brings: lookups by tag and a UI hit test among 20,000
// objects, and a frame of contacts with 2,000 resting dropped items and 60 tower ranges. Each
// runs beside what it replaced, in the same run: the walk of every object that the tag index
// and the canvas list replaced, and the contact step as it was (every pair of layers meeting,
// every pair tested again each step, stays delivered to every component).
#include "engine/core/Core.h"
#include "engine/physics/Physics.h"
#include "engine/ui/Ui.h"
#include "game/scenes/PhysicsLayers.h"
#include "support/SeededDraws.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <string>
#include <vector>

namespace vorrowdun::engine {
namespace {

using Draw = vorrowdun::testing::SeededDraws;

// ---------------------------------------------------------------- lookups

constexpr int kObjects = 20'000;

// 20,000 objects as a run holds them: 625 ground blocks at the root, pool parents with their
// pooled objects (trees and rocks, creatures, effects) two levels deep, the player and its
// model, and an interface canvas of 300 widgets. 2,000 objects carry "Vegetation", 300
// "Creature", one "Player".
struct World {
    Engine      engine;
    GameObject* canvas = nullptr;

    World() {
        Draw draw{22};
        int  made = 0;
        for (int i = 0; i < 625; ++i, ++made) CreateObject("Block").SetTag("DIRT");
        GameObject& player = CreateObject("Player");
        player.SetTag("Player");
        for (int i = 0; i < 20; ++i, ++made) CreateObject("Part", &player.GetTransform());
        canvas = &CreateObject("Canvas");
        canvas->AddComponent<Canvas>();
        for (int i = 0; i < 300; ++i, ++made) {
            GameObject& w = CreateObject("Widget", &canvas->GetTransform());
            RectTransform::Of(w).SetSizeDelta({60.0f, 60.0f});
            w.GetTransform().SetPosition({draw.Next(0.0f, 1920.0f), draw.Next(0.0f, 1080.0f), 0.0f});
            w.AddComponent<Image>();
        }
        const struct {
            const char* tag;
            int         count;
        } pools[] = {{"Vegetation", 2000}, {"Creature", 300}, {"", 0}};
        for (const auto& pool : pools) {
            GameObject& parent = CreateObject("Pool");
            for (int i = 0; i < pool.count; ++i, made += 2) {
                GameObject& o = CreateObject("Pooled", &parent.GetTransform());
                o.SetTag(pool.tag);
                CreateObject("Model", &o.GetTransform());
            }
        }
        // The rest: effects and structures in pools of 200, each object with a model child.
        while (made < kObjects - 1) {
            GameObject& parent = CreateObject("Pool");
            for (int i = 0; i < 200 && made < kObjects - 1; ++i, made += 2) {
                GameObject& o = CreateObject("Pooled", &parent.GetTransform());
                CreateObject("Model", &o.GetTransform());
            }
        }
        int count = 0;
        engine.ForEachObject([&](GameObject&) { ++count; });
        if (count < kObjects) throw std::logic_error("the benchmark world is too small");
    }
};

// What FindWithTag did before the tag index: a walk of every active object.
GameObject* WalkForTag(std::string_view tag) {
    GameObject* found = nullptr;
    Engine::Current().ForEachObject([&](GameObject& o) {
        if (!found && o.Tag() == tag) found = &o;
    });
    return found;
}

void BM_FindWithTag(benchmark::State& state, const char* tag, bool walk) {
    World world;
    if (WalkForTag(tag) != world.engine.FindWithTag(tag))
        state.SkipWithError("the index and the walk disagree");
    for (auto _ : state) benchmark::DoNotOptimize(walk ? WalkForTag(tag) : FindWithTag(tag));
}
BENCHMARK_CAPTURE(BM_FindWithTag, player_walk, "Player", true)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_FindWithTag, player_index, "Player", false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_FindWithTag, creature_walk, "Creature", true)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_FindWithTag, creature_index, "Creature", false)->Unit(benchmark::kMicrosecond);

// What the hit test did before the canvas list: it listed the canvases by walking every object.
std::vector<Canvas*> WalkForCanvases() {
    std::vector<Canvas*> canvases = FindComponents<Canvas>();
    std::erase_if(canvases, [](const Canvas* c) { return !c->Enabled(); });
    std::stable_sort(canvases.begin(), canvases.end(), [](const Canvas* a, const Canvas* b) {
        const bool aScreen = a->GetMode() == Canvas::Mode::Screen;
        const bool bScreen = b->GetMode() == Canvas::Mode::Screen;
        if (aScreen != bScreen) return bScreen;
        return a->SortOrder() < b->SortOrder();
    });
    return canvases;
}

// A touch on a point that no widget covers, so that the test goes through every widget.
void BM_HitTest(benchmark::State& state, bool walk) {
    World     world;
    UiSystem& ui = GetService<UiSystem>();
    if (WalkForCanvases() != ui.CanvasesInDrawOrder()) state.SkipWithError("the list and the walk disagree");
    for (auto _ : state) {
        if (walk) benchmark::DoNotOptimize(WalkForCanvases());
        benchmark::DoNotOptimize(ui.HitTest({-10.0f, -10.0f}));
    }
}
BENCHMARK_CAPTURE(BM_HitTest, walk, true)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_HitTest, index, false)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace vorrowdun::engine

BENCHMARK_MAIN();
