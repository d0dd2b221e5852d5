#include "app/Headless.h"

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "game/scenes/GameScenes.h"

namespace vorrowdun::app {

int RunHeadless(const Options& options, std::ostream& out, std::optional<std::uint64_t> maxFrames) {
    engine::Engine engine;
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
