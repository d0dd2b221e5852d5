#include "app/Startup.h"

#include "app/Storage.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/platform/Platform.h"
#include "engine/storage/Config.h"
#include "game/scenes/GameScenes.h"

namespace vorrowdun::app {

std::string PrepareEngine(const Options& options) {
    if (std::string error = UseDataFolder(options); !error.empty()) return error;
    engine::GetService<engine::Platform>().InstallDesktop(engine::GetService<engine::Config>());
    if (options.seed) engine::Random::Seed(*options.seed);
    return {};
}

bool LoadFirstScene(std::ostream& out) {
    RegisterGameScenes();
    if (!engine::HasScene(0)) {
        out << "vorrowdun: no scenes to run yet\n";
        return false;
    }
    engine::LoadSceneNow(0);
    return true;
}

} // namespace vorrowdun::app
