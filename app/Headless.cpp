#include "app/Headless.h"

#include "app/Storage.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/platform/Platform.h"
#include "engine/storage/Config.h"
#include "game/scenes/GameScenes.h"

#include <iostream>

namespace vorrowdun::app {

int RunHeadless(const Options& options, std::ostream& out, std::optional<std::uint64_t> maxFrames) {
    engine::Engine engine;
    if (const std::string error = UseDataFolder(options); !error.empty()) {
        std::cerr << "vorrowdun: " << error << '\n';
        return 1;
    }
    // The stand-ins of the phone's services, as the configuration sets them up.
    engine::GetService<engine::Platform>().InstallDesktop(engine::GetService<engine::Config>());
    if (options.seed) engine::Random::Seed(*options.seed);
    RegisterGameScenes();
    if (!engine::HasScene(0)) {
        out << "vorrowdun: no scenes to run yet\n";
        return 0;
    }
    engine::LoadSceneNow(0);
    for (std::uint64_t frame = 0; !engine.QuitRequested() && (!maxFrames || frame < *maxFrames); ++frame) {
        engine.Tick(kHeadlessFrameTime);
    }
    engine.SendApplicationQuit();
    return 0;
}

} // namespace vorrowdun::app
