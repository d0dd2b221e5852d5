#include "app/Headless.h"

#include "app/Startup.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/storage/Config.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/JsonRecord.h"
#include "game/core/player/PlayerCtrl.h"
#include "game/core/run/GameMngr.h"
#include "game/core/run/RunEvents.h"
#include "game/core/run/TimeMngr.h"
#include "game/core/run/VDSystem.h"
#include "game/core/save/SaveDataMngr.h"
#include "game/core/save/SlotSaveFile.h"
#include "game/scenes/StandIns.h"

#include <cmath>
#include <iostream>
#include <string>
#include <vector>

namespace vorrowdun::app {

namespace {

// A float as the shortest decimal that reads back as it, in a JSON number; null when not finite.
engine::Json Number(float value) {
    return std::isfinite(value) ? engine::Json(engine::FloatForJson(value)) : engine::Json();
}

// Whether the level's slot file holds a run that can be continued, read from the file itself.
bool SlotFileHoldsSavedRun(int level) {
    const std::optional<std::string> key =
        engine::GetService<engine::Config>().GetString(SaveDataMngr::kKeyConfigName);
    if (!key) return false;
    SaveData record;
    return SlotSaveFile(level).Load(engine::GetService<engine::DataFolder>(), SecretCipher(*key), record) ==
               SlotSaveFile::Outcome::Loaded &&
           record.saved;
}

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

engine::Json Summary(const Options& options) {
    const GameMngr*   run    = GameMngr::instance.Get();
    const VDSystem*   VD     = run ? run->VD.Get() : nullptr;
    const TimeMngr*   clock  = VD ? VD->timeMngr.Get() : nullptr;
    const PlayerCtrl* player = VD ? VD->playerCtrl.Get() : nullptr;
    engine::Json      s;
    s["level"]     = run ? run->levelIndex : options.level;
    s["character"] = run ? engine::Json(run->actorIndex) : engine::Json();
    s["dayCount"]  = run ? engine::Json(run->dayCount) : engine::Json();
    s["time"]      = clock ? Number(clock->curTime) : engine::Json();
    s["isNight"]   = run ? engine::Json(run->isNight) : engine::Json();
    s["isPlay"]    = run ? engine::Json(run->isPlay) : engine::Json();
    s["hp"]        = player ? Number(player->hp) : engine::Json();
    s["heat"]      = player ? Number(player->heat) : engine::Json();
    s["hunger"]    = player ? Number(player->hunger) : engine::Json();
    s["water"]     = player ? Number(player->water) : engine::Json();
    s["poo"]       = player ? Number(player->poo) : engine::Json();
    s["coins"]     = run ? engine::Json(run->secretCoin.GetInt()) : engine::Json();
    s["saved"]     = SlotFileHoldsSavedRun(run ? run->levelIndex : options.level);
    s["standIns"]  = engine::Json::array();
    for (std::string_view part : StandInSubsystems()) s["standIns"].push_back(part);
    return s;
}

} // namespace

int RunHeadless(const Options& options, std::ostream& out) {
    engine::Engine engine;
    if (const std::string error = PrepareEngine(options); !error.empty()) {
        std::cerr << "vorrowdun: " << error << '\n';
        return 1;
    }
    std::string standIns;
    for (std::string_view part : StandInSubsystems())
        standIns += (standIns.empty() ? "" : "; ") + std::string(part);
    out << "stand-ins: " << standIns << '\n';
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
