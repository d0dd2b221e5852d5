/*
 * Starts a whole game in a temporary folder of its own and ticks up to ten frames until the lobby
 * exists, because EnterRun goes through the lobby's instance.
 */
#include "support/BenchLaunch.h"

#include "engine/storage/DataFolder.h"
#include "game/meta/lobby/LobbyManager.h"
#include "game/scenes/GameScenes.h"

#include <stdexcept>
#include <string>
#include <unistd.h>

namespace vorrowdun::bench {

namespace {
int launches = 0;
} // namespace

BenchLaunch::BenchLaunch()
    : folder_(std::filesystem::temp_directory_path() /
              ("vd_bench_" + std::to_string(::getpid()) + "_" + std::to_string(launches++))) {
    std::filesystem::create_directories(folder_);
    engine_.emplace();
    (void)engine::GetService<engine::DataFolder>().SetPath(folder_);
    RegisterGameScenes();
    engine::LoadSceneNow(0);
    for (int i = 0; i < 10 && !LobbyManager::instance; ++i) Tick();
    if (!LobbyManager::instance) throw std::runtime_error("the lobby did not open");
}

BenchLaunch::~BenchLaunch() {
    // The engine is destroyed before its data folder is deleted, so its shutdown still finds the
    // folder in place.
    engine_.reset();
    std::filesystem::remove_all(folder_);
}

void BenchLaunch::EnterRun(int level) {
    LobbyManager::instance->EnterRun(level, 0, false);
}

} // namespace vorrowdun::bench
