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
    UiSystem::SortInDrawOrder(canvases);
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

// ---------------------------------------------------------------- contacts

// A ground item as the contacts see it: it hears nothing. `Before` hears stays, as every
// component did before stays went only to those that handle them.
struct GroundItem : Component {};
struct GroundItemBefore : Component {
    void OnTriggerStay(Collider&) override {}
};
// A tower: it lists the creatures that enter and leave its range, and hears no stays.
struct Tower : Component {
    int  creatures = 0;
    void OnTriggerEnter(Collider& other) override { creatures += other.gameObject().CompareTag("Creature"); }
    void OnTriggerExit(Collider& other) override { creatures -= other.gameObject().CompareTag("Creature"); }
};
struct TowerBefore : Tower {
    void OnTriggerStay(Collider&) override {}
};

constexpr int kItems  = 2000;
constexpr int kTowers = 60;

// A base of 100 x 100 on 100 ground blocks: 60 towers with range spheres of radius 5, 2,000
// ground items lying in heaps of 20 where trees fell and creatures died (kinematic triggers
// touching the ground and one another), and 40 zombies standing about, some in a tower's range.
// `before` builds it for the engine as it was: every pair of layers meeting, stays heard by
// every component.
struct Base {
    Engine engine;

    explicit Base(bool before) {
        if (!before) PhysicsLayers::Apply();
        Draw draw{7};
        for (int x = 0; x < 10; ++x)
            for (int z = 0; z < 10; ++z) {
                GameObject& block = CreateObject("Block");
                block.SetLayer(10);
                block.GetTransform().SetPosition({x * 10.0f - 45.0f, -0.5f, z * 10.0f - 45.0f});
                block.AddComponent<Collider>(BoxShape{{10, 1, 10}});
            }
        for (int i = 0; i < kTowers; ++i) {
            GameObject& tower = CreateObject("Tower");
            tower.SetTag("Structure");
            tower.SetLayer(15);
            tower.GetTransform().SetPosition({draw.Next(-45, 45), 0.0f, draw.Next(-45, 45)});
            tower.AddComponent<Collider>(BoxShape{{1, 2, 1}, {0, 1, 0}});
            Collider& range = tower.AddComponent<Collider>(SphereShape{5.0f});
            range.SetTrigger(true);
            range.SetMetByQueries(false);
            if (before) {
                tower.AddComponent<TowerBefore>();
            } else {
                tower.AddComponent<Tower>();
            }
        }
        for (int heap = 0; heap < kItems / 20; ++heap) {
            const Vector3 at{draw.Next(-45, 45), 0.25f, draw.Next(-45, 45)};
            for (int i = 0; i < 20; ++i) {
                GameObject& item = CreateObject("DroppedItem");
                item.SetLayer(21);
                item.GetTransform().SetPosition(
                    at + Vector3{draw.Next(-1.2f, 1.2f), 0.0f, draw.Next(-1.2f, 1.2f)});
                item.AddComponent<Collider>(SphereShape{0.25f}).SetTrigger(true);
                item.AddComponent<PhysicsBody>().SetKinematic(true);
                if (before) {
                    item.AddComponent<GroundItemBefore>();
                } else {
                    item.AddComponent<GroundItem>();
                }
            }
        }
        for (int i = 0; i < 40; ++i) {
            GameObject& zombie = CreateObject("Zombie");
            zombie.SetTag("Creature");
            zombie.SetLayer(9);
            zombie.GetTransform().SetPosition({draw.Next(-45, 45), 0.9f, draw.Next(-45, 45)});
            zombie.AddComponent<Collider>(CapsuleShape{0.4f, 1.8f});
        }
        engine.Tick(0.02); // everything comes to lie where it is
    }

    // One frame of one physics step; `before` has every pair tested again, as each step did;
    // with `walking` the zombies walk 0.1 units along x (3 units a second), through the ranges.
    void Frame(bool before, bool walking) {
        if (before) CurrentPhysics().Layers().SetMeet(31, 31, true); // unchanged, but a change
        if (walking)
            for (GameObject* z : FindAllWithTag("Creature")) {
                Transform& t = z->GetTransform();
                t.SetPosition(
                    {t.Position().x > 45.0f ? -45.0f : t.Position().x + 0.1f, 0.9f, t.Position().z});
            }
        engine.Tick(0.02);
    }
};

void BM_ContactsFrame(benchmark::State& state, bool before, bool walking) {
    Base base(before);
    for (auto _ : state) base.Frame(before, walking);
    int stays = 0;
    base.engine.SetHookObserver([&](const Component&, Hook hook) { stays += hook == Hook::TriggerStay; });
    base.Frame(before, walking);
    state.counters["stay_calls"] = stays;
}
BENCHMARK_CAPTURE(BM_ContactsFrame, before, true, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ContactsFrame, after, false, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ContactsFrame, after_zombies_walking, false, true)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace vorrowdun::engine

BENCHMARK_MAIN();
