// The cost of saving one full slot and of loading all five at start, against the cipher's own
// cost for the same bytes. A full slot: 500 structures, 24 inventory items, 12 storage boxes of
// 12 slots and 300 map positions. Files go to a temporary folder through the game's own writes
// (temporary file, flush to disk, rename).
#include "engine/core/Core.h"
#include "engine/storage/Config.h"
#include "engine/storage/DataFolder.h"
#include "game/core/save/SaveDataMngr.h"
#include "game/core/save/SecretCipher.h"
#include "game/core/save/SlotSaveFile.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>

namespace vorrowdun {
namespace {

// Positions with a few decimals, as the game's world gives them.
engine::Vector3 Spot(int i) {
    return {static_cast<float>(i % 97) * 1.37f - 60.0f, 0.25f * static_cast<float>(i % 5),
            static_cast<float>(i % 89) * 1.61f - 70.0f};
}

SaveData FullSlot(int level) {
    SaveData s;
    s.saved      = true;
    s.levelIndex = level;
    s.time       = 98765.4f;
    s.dayCount   = 57;
    s.totalCoin  = 123456;
    for (int i = 0; i < 500; ++i)
        s.buildObjs.emplace_back(60 + i % 40, Spot(i), 100.0f + static_cast<float>(i) * 0.7f, i % 3, i % 7);
    for (int i = 0; i < 24; ++i)
        s.invenItems.emplace_back(i * 5 % 135, 1 + i % 99, static_cast<float>(i) * 3.3f,
                                  50.0f - static_cast<float>(i));
    for (int b = 0; b < 12; ++b) {
        std::vector<std::array<int, 2>>   ids;
        std::vector<std::array<float, 2>> values;
        for (int slot = 0; slot < 12; ++slot) {
            const bool empty = (b + slot) % 4 == 0;
            ids.push_back({empty ? -1 : (b * 12 + slot) % 135, empty ? 0 : 1 + slot});
            values.push_back({empty ? 0.0f : 12.5f, empty ? 0.0f : 33.3f});
        }
        s.storageItemList.emplace_back(ids, values);
    }
    for (int i = 0; i < 300; ++i) s.mapPositions.push_back(Spot(i * 7));
    s.armorID  = {20, 25};
    s.armorDur = {80.5f, 12.25f};
    return s;
}

// An engine on a fresh temporary data folder, removed afterwards.
class BenchFolder {
public:
    BenchFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "vorrowdun-bench-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
        path_ = pattern;
        if (!engine::GetService<engine::DataFolder>().SetPath(path_))
            throw std::runtime_error("no data folder");
    }
    ~BenchFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }

private:
    engine::Engine        engine_;
    std::filesystem::path path_;
};

SaveDataMngr& Manager() {
    return engine::CreateObject("SaveDataMngr").AddComponent<SaveDataMngr>();
}

SecretCipher Cipher() {
    return SecretCipher(*engine::GetService<engine::Config>().GetString(SaveDataMngr::kKeyConfigName));
}

void Sizes(benchmark::State& state) {
    const std::string json       = engine::ToJsonText(FullSlot(0));
    state.counters["json_bytes"] = static_cast<double>(json.size());
    state.counters["file_bytes"] = static_cast<double>(SlotSaveFile::Format(FullSlot(0), Cipher()).size());
}

// What the game does at a save: JSON, cipher, Base64, temporary file, flush, rename.
void BM_WriteFullSlot(benchmark::State& state) {
    BenchFolder   folder;
    SaveDataMngr& manager   = Manager();
    manager.SaveDataList[0] = FullSlot(0);
    for (auto _ : state) {
        if (!manager.SaveData(0)) state.SkipWithError("save failed");
    }
    Sizes(state);
}
BENCHMARK(BM_WriteFullSlot)->Unit(benchmark::kMillisecond);

// What the game does at start: read, Base64, decipher, JSON, check, for five full slots.
void BM_LoadFiveFullSlots(benchmark::State& state) {
    BenchFolder   folder;
    SaveDataMngr& manager = Manager();
    for (int i = 0; i < 5; ++i) {
        manager.SaveDataList[i] = FullSlot(i);
        if (!manager.SaveData(i)) state.SkipWithError("save failed");
    }
    for (auto _ : state) {
        state.PauseTiming(); // the records as the scene makes them
        for (SaveData& s : manager.SaveDataList) s = SaveData{};
        state.ResumeTiming();
        manager.LoadDataAll();
        benchmark::DoNotOptimize(manager.SaveDataList);
    }
    for (int i = 0; i < 5; ++i) {
        if (!manager.SaveDataList[i].saved) state.SkipWithError("a slot did not load");
    }
    Sizes(state);
}
BENCHMARK(BM_LoadFiveFullSlots)->Unit(benchmark::kMillisecond);

// The floor: the cipher alone over one slot's JSON, each way.
void BM_CipherOnlyEncipher(benchmark::State& state) {
    BenchFolder        folder;
    const SecretCipher cipher = Cipher();
    const std::string  json   = engine::ToJsonText(FullSlot(0));
    for (auto _ : state) benchmark::DoNotOptimize(cipher.Encipher(json));
    Sizes(state);
}
BENCHMARK(BM_CipherOnlyEncipher)->Unit(benchmark::kMillisecond);

void BM_CipherOnlyDecipher(benchmark::State& state) {
    BenchFolder        folder;
    const SecretCipher cipher = Cipher();
    const std::string  line   = cipher.Encipher(engine::ToJsonText(FullSlot(0)));
    for (auto _ : state) benchmark::DoNotOptimize(cipher.Decipher(line));
    Sizes(state);
}
BENCHMARK(BM_CipherOnlyDecipher)->Unit(benchmark::kMillisecond);

// The JSON work alone, each way.
void BM_JsonOnlyWrite(benchmark::State& state) {
    const SaveData record = FullSlot(0);
    for (auto _ : state) benchmark::DoNotOptimize(engine::ToJsonText(record));
}
BENCHMARK(BM_JsonOnlyWrite)->Unit(benchmark::kMillisecond);

void BM_JsonOnlyRead(benchmark::State& state) {
    const std::string json = engine::ToJsonText(FullSlot(0));
    for (auto _ : state) {
        SaveData record;
        if (!engine::OverwriteFromJsonText(record, json)) state.SkipWithError("read failed");
        benchmark::DoNotOptimize(record);
    }
}
BENCHMARK(BM_JsonOnlyRead)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace vorrowdun

BENCHMARK_MAIN();
