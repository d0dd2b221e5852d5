// The cost of reading files of many keys from the data folder at start: prefs.json and
// config.json of 40,000 to 700,000 keys, read in full, and one of 1,000,000 keys (about 20 MB),
// which is refused unread by the size limit. Files go to a temporary folder on the disk.
#include "engine/core/Core.h"
#include "engine/storage/Config.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/JsonRecord.h"
#include "engine/storage/SettingsStore.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace vorrowdun {
namespace {

namespace fs = std::filesystem;

// A temporary folder, removed afterwards.
class BenchFolder {
public:
    BenchFolder() {
        std::string pattern = (fs::temp_directory_path() / "vorrowdun-bench-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
        path_ = pattern;
    }
    ~BenchFolder() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    [[nodiscard]] const fs::path& Path() const { return path_; }
    void                          Put(const std::string& name, const std::string& text) const {
                                 std::ofstream(path_ / name, std::ios::binary) << text;
    }

private:
    fs::path path_;
};

// {"ints":{"Key...":n,...}} with `keys` keys in no order, as a hostile or huge file holds them.
std::string ManyKeys(long keys, const char* section) {
    std::string text = std::string("{\"") + section + "\":{";
    for (long i = 0; i < keys; ++i) {
        if (i > 0) text += ',';
        text += "\"Key" + std::to_string(i * 7919 % keys) + "\":" + std::to_string(i);
    }
    return text + "}}";
}

void BM_ReadSettingsOfManyKeys(benchmark::State& state) {
    BenchFolder       folder;
    const std::string text = ManyKeys(state.range(0), "ints");
    folder.Put("prefs.json", text);
    bool read = false;
    for (auto _ : state) {
        engine::Engine engine;
        if (!engine::GetService<engine::DataFolder>().SetPath(folder.Path()))
            state.SkipWithError("no folder");
        read = engine::GetService<engine::SettingsStore>().HasKey("Key0");
        state.PauseTiming();
        if (!read) folder.Put("prefs.json", text); // it was set aside: the next round reads it again
        state.ResumeTiming();
    }
    state.counters["bytes"] = static_cast<double>(text.size());
    state.counters["read"]  = read ? 1 : 0;
}
BENCHMARK(BM_ReadSettingsOfManyKeys)
    ->Arg(40000)
    ->Arg(100000)
    ->Arg(700000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_ReadConfigurationOfManyKeys(benchmark::State& state) {
    BenchFolder       folder;
    const std::string text = ManyKeys(state.range(0), "k");
    folder.Put("config.json", text);
    bool read = false;
    for (auto _ : state) {
        engine::Engine engine;
        if (!engine::GetService<engine::DataFolder>().SetPath(folder.Path()))
            state.SkipWithError("no folder");
        read = engine::GetService<engine::Config>().Has("k");
    }
    state.counters["bytes"] = static_cast<double>(text.size());
    state.counters["read"]  = read ? 1 : 0;
}
BENCHMARK(BM_ReadConfigurationOfManyKeys)
    ->Arg(40000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

} // namespace
} // namespace vorrowdun

BENCHMARK_MAIN();
