#include "app/Headless.h"

#include "app/Startup.h"
#include "app/Summary.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "game/core/run/GameMngr.h"
#include "game/core/run/RunEvents.h"
#include "game/scenes/StandIns.h"

#include <iostream>
#include <string>
#include <vector>

namespace vorrowdun::app {

namespace {

void PrintScenes(std::vector<int>& shown, std::ostream& out, double now) {
    std::vector<int> loaded;
    for (const engine::Scene* scene : engine::Engine::Current().LoadedScenes()) {
        loaded.push_back(scene->BuildIndex());
        bool known = false;
        for (int index : shown) known = known || index == scene->BuildIndex();
        if (!known)
            out << Stamp(now) << "scene " << scene->BuildIndex() << " loaded: " << scene->Name() << '\n';
    }
    shown = std::move(loaded);
}

bool FrozenAtGameOver() {
    return GameMngr::instance && !GameMngr::instance->isPlay && engine::Engine::Current().TimeScale() == 0.0f;
}

} // namespace

int RunHeadless(const Options& options, std::ostream& out) {
    engine::Engine engine;
    if (const std::string error = PrepareEngine(options); !error.empty()) {
        std::cerr << "vorrowdun: " << error << '\n';
        return 1;
    }
    out << StandInsLine(StandInSubsystems()) << '\n';
    engine::GetService<RunEvents>().Listen(
        [&](std::string_view line) { out << Stamp(engine.UnscaledNow()) << line << '\n'; });
    if (!LoadFirstScene(out)) return 0;

    LobbyChoice      lobby(options);
    std::vector<int> shown;
    for (std::uint64_t frame = 0; !engine.QuitRequested() && (!options.frames || frame < *options.frames);
         ++frame) {
        PrintScenes(shown, out, engine.UnscaledNow());
        // The game-over window stops the clock for good: nothing more happens without a player.
        if (FrozenAtGameOver()) {
            out << Stamp(engine.UnscaledNow()) << "the game-over window has frozen the game\n";
            break;
        }
        if (engine.UnscaledNow() + options.frameTime / 2.0 > options.seconds) break;
        lobby.Frame(out, engine.UnscaledNow());
        engine.Tick(options.frameTime);
    }
    out << "summary " << Summary(options).dump() << '\n';
    engine.SendApplicationQuit();
    return 0;
}

} // namespace vorrowdun::app
