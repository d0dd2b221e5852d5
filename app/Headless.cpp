#include "app/Headless.h"

#include "app/Startup.h"
#include "engine/core/Engine.h"

#include <iostream>

namespace vorrowdun::app {

int RunHeadless(const Options& options, std::ostream& out, std::optional<std::uint64_t> maxFrames) {
    engine::Engine engine;
    if (const std::string error = PrepareEngine(options); !error.empty()) {
        std::cerr << "vorrowdun: " << error << '\n';
        return 1;
    }
    if (!LoadFirstScene(out)) return 0;
    for (std::uint64_t frame = 0; !engine.QuitRequested() && (!maxFrames || frame < *maxFrames); ++frame) {
        engine.Tick(kHeadlessFrameTime);
    }
    engine.SendApplicationQuit();
    return 0;
}

} // namespace vorrowdun::app
