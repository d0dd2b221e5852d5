// The costs of a big base on the populated Forest map: 500 structures around the player (walls,
// doors, towers, generators, stations, campfires and 12 storage boxes with all twelve slots
// filled) and frames of it with the player idle; then its part of the slot save each way, JSON
// and the record checks, beside the cipher's own time over the same slot.
#include "engine/core/Core.h"
#include "engine/storage/Config.h"
#include "engine/storage/JsonRecord.h"
#include "game/core/player/PlayerCtrl.h"
#include "game/core/run/GameMngr.h"
#include "game/core/run/VDSystem.h"
#include "game/core/save/SaveDataMngr.h"
#include "game/core/save/SecretCipher.h"
#include "game/data/ItemDatabase.h"
#include "game/inventory/Inventory.h"
#include "game/inventory/Storage.h"
#include "game/world/naturals/NaturalMngr.h"
#include "game/world/naturals/NaturalObject.h"
#include "game/world/structures/BuildItem.h"
#include "game/world/structures/BuildMngr.h"
#include "support/BenchLaunch.h"
#include "support/FrameTimes.h"

#include <benchmark/benchmark.h>
#include <optional>
#include <stdexcept>
#include <vector>

namespace vorrowdun {
namespace {

constexpr int kForest     = 0;
constexpr int kStructures = 500;
constexpr int kBoxes      = 12;

Item Fresh(int id, int count = 1) {
    Item item      = VDSystem::Find()->database->ItemAt(id)->FreshCopy();
    item.itemValue = count;
    return item;
}

// A base of 500 on a 25 x 20 grid of 2-unit cells around the origin: the boxes first, then the
// other kinds in turn; every box's twelve slots hold stacks of stone, wood and ore.
class BaseRun {
public:
    BaseRun() {
        launch_.EnterRun(kForest);
        for (int i = 0; i < 1000 && !(GameMngr::instance && NaturalMngr::instance && BuildMngr::instance &&
                                      BuildMngr::instance->Started());
             ++i)
            launch_.Tick();
        if (!BuildMngr::instance) throw std::runtime_error("the run did not start");
        for (int i = 0; i < 64 * 5; ++i) launch_.Tick(); // past the wake-up
        static constexpr int kKinds[] = {60, 61, 54, 66, 72, 120, 47, 46, 45, 51, 81, 119};
        BuildMngr&           build    = *BuildMngr::instance;
        build.maxElec                 = 1e6f; // the budget takes them all
        for (int i = 0; i < kStructures; ++i) {
            const engine::Vector3 at{static_cast<float>(i % 25 - 12) * 2.0f, 0.0f,
                                     static_cast<float>(i / 25 - 10) * 2.0f + 1.0f};
            const int             id = i < kBoxes ? BuildMngr::kStorage : kKinds[i % std::size(kKinds)];
            build.OnBuildObject(Fresh(id), at);
            if (i < kBoxes) {
                Storage& box = *build.buildScriptPool.back()->gameObject().GetComponent<Storage>();
                for (int slot = 0; slot < Storage::kSlotCount; ++slot)
                    box.ForceSetSlot(slot, Fresh(5 + slot % 8, 40 + slot));
            }
        }
        for (int i = 0; i < 64; ++i) launch_.Tick(); // the base settles in
    }
    void Tick() { launch_.Tick(); }

private:
    bench::BenchLaunch launch_;
};

// Frames of 1/64 s with the player idle beside the base, each timed: the median and the 99th
// percentile.
void IdleFrameWithABase(benchmark::State& state) {
    BaseRun           run;
    bench::FrameTimes frames;
    for (auto _ : state) {
        // The player stays fed and warm, so that no gauge runs out over the frames timed.
        PlayerCtrl& player = *GameMngr::instance->VD->playerCtrl;
        player.hunger      = player.hunger_Max;
        player.water       = player.water_Max;
        player.heat        = player.heat_Max;
        frames.Time([&] { run.Tick(); });
    }
    frames.Report(state);
    state.counters["structures"] = static_cast<double>(BuildMngr::instance->buildScriptPool.size());
    int naturals                 = 0;
    for (const auto* pool : {&NaturalMngr::instance->treeScriptPool, &NaturalMngr::instance->rockScriptPool})
        for (const auto& natural : *pool) naturals += natural && natural->gameObject().ActiveSelf() ? 1 : 0;
    state.counters["naturals"] = naturals;
}
BENCHMARK(IdleFrameWithABase)->Unit(benchmark::kMicrosecond)->Iterations(6400);

SecretCipher Cipher() {
    return SecretCipher(*engine::GetService<engine::Config>().GetString(SaveDataMngr::kKeyConfigName));
}

// The base's record and the whole slot's JSON of a run with the base.
struct BaseSlot {
    BaseRun     run;
    std::string json;
    BaseSlot() {
        BuildMngr::instance->SaveAll();
        json = engine::ToJsonText(GameMngr::LevelSaveData());
    }
};

// The structures' save: their part written into the record, then the slot's JSON.
void BaseSaveJson(benchmark::State& state) {
    BaseSlot slot;
    for (auto _ : state) {
        BuildMngr::instance->SaveAll();
        benchmark::DoNotOptimize(engine::ToJsonText(GameMngr::LevelSaveData()));
    }
    state.counters["json_bytes"] = static_cast<double>(slot.json.size());
}
BENCHMARK(BaseSaveJson)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The structures' load before anything is placed: the slot's JSON read, then every record and
// every box slot checked as the load checks them.
void BaseLoadJsonAndChecks(benchmark::State& state) {
    BaseSlot            slot;
    const ItemDatabase& catalogue = *VDSystem::Find()->database;
    int                 faults    = 0;
    for (auto _ : state) {
        SaveData record;
        if (!engine::OverwriteFromJsonText(record, slot.json)) state.SkipWithError("read failed");
        faults = 0;
        for (const BuildData& saved : record.buildObjs)
            faults += BuildMngr::RecordFault(saved, catalogue) ? 1 : 0;
        for (const ItemDataList& box : record.storageItemList)
            for (const ItemData& row : box.itemsData) {
                std::string why;
                if (row.itemID != -1) faults += Inventory::SavedItem(row, catalogue, why) ? 0 : 1;
            }
        benchmark::DoNotOptimize(record);
    }
    if (faults != 0) state.SkipWithError("the base's own save did not pass its checks");
}
BENCHMARK(BaseLoadJsonAndChecks)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The cipher alone over the same slot's JSON, each way.
void BaseEncipher(benchmark::State& state) {
    BaseSlot           slot;
    const SecretCipher cipher = Cipher();
    for (auto _ : state) benchmark::DoNotOptimize(cipher.Encipher(slot.json));
}
BENCHMARK(BaseEncipher)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BaseDecipher(benchmark::State& state) {
    BaseSlot           slot;
    const SecretCipher cipher = Cipher();
    const std::string  line   = cipher.Encipher(slot.json);
    for (auto _ : state) benchmark::DoNotOptimize(cipher.Decipher(line));
}
BENCHMARK(BaseDecipher)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace
} // namespace vorrowdun

BENCHMARK_MAIN();
