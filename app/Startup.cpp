/*
 * Takes a fresh engine from the parsed options to the run they name. Preparation comes first and
 * returns the first problem as text; only then can the scenes be registered and the first one
 * loaded. From there the lobby choice is asked before every frame, does nothing until the lobby is
 * open, and enters one run.
 */
#include "app/Startup.h"

#include "app/Setup.h"
#include "app/Storage.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/platform/Platform.h"
#include "engine/render/Resources.h"
#include "engine/storage/Config.h"
#include "game/core/save/SaveDataMngr.h"
#include "game/meta/host/SendMsgAndroidUtil.h"
#include "game/meta/lobby/LobbyManager.h"
#include "game/scenes/GameScenes.h"

#include <cstdio>

namespace vorrowdun::app {

// The order matters. The data folder is set before the test setup stores settings, and the setup
// comes before the platform services, which read the configuration it may override. A failure
// returns at once, so without an assets folder the data folder is neither created nor locked.
std::string PrepareEngine(const Options& options, bool headless) {
    if (std::string error = UseAssetFolder(options); !error.empty()) return error;
    if (std::string error = UseDataFolder(options); !error.empty()) return error;
    // Before anything reads the configuration or the settings.
    ApplySetup(options, headless);
    // A broken manifest file stops the game here, with the file named, rather than leaving every
    // later lookup to fail on its own.
    try {
        (void)engine::Resources::Shipped();
    } catch (const engine::ManifestError& e) {
        return std::string("the game's resource list cannot be read: ") + e.what();
    }
    engine::GetService<engine::Platform>().InstallDesktop(engine::GetService<engine::Config>(),
                                                          SendMsgAndroidUtil::RewardRoute());
    // Seeded last, so nothing drawn in the steps above can shift the run's sequence.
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

namespace {

// Indexed by level, 0 to 4, and the next table by character, 0 to 3; both must cover the ranges
// the options accept.
constexpr const char* kLevelNames[] = {"Forest", "Desert", "Winter", "Lava", "Easy"};
constexpr const char* kActorNames[] = {"Cube", "Cubic", "SuperGrandpa", "CuteGiant"};
constexpr int         kLobbyScene   = 1;

// What the lobby's load card checks: a saved record of this level.
const SaveData* SavedRun(int level) {
    if (!SaveDataMngr::instance) return nullptr;
    const SaveData& record = SaveDataMngr::instance->SaveDataList.at(static_cast<std::size_t>(level));
    // A record with level index -1 fits any slot: for level 2, both -1 and 2 pass and 3 does not.
    // The pointer leads into the save list itself, not to a copy.
    return record.saved && (record.levelIndex == -1 || record.levelIndex == level) ? &record : nullptr;
}

} // namespace

std::string Stamp(double seconds) {
    char text[32];
    // The number is padded to eight characters, so columns line up up to 99999.99; longer times
    // widen the field.
    std::snprintf(text, sizeof text, "[%8.2f] ", seconds);
    return text;
}

void LobbyChoice::Frame(const Report& report) {
    if (entered_ || engine::ActiveSceneIndex() != kLobbyScene || !LobbyManager::instance) return;
    // Latched before entering, so coming back to the lobby later does not start a second run.
    entered_            = true;
    const int level     = options_.level;
    bool      loadSaved = false;
    int       actor     = options_.character.value_or(0);
    if (options_.continueRun) {
        if (const SaveData* saved = SavedRun(level)) {
            loadSaved = true;
            // The save decides the character here, whatever --character says.
            actor     = saved->actorIndex;
        } else {
            report("no saved run on level " + std::to_string(level) + " (" + kLevelNames[level] +
                   "): a new run starts");
        }
    }
    std::string line = std::string("lobby: its locks bypassed, ") + (loadSaved ? "continuing" : "starting") +
                       " level " + std::to_string(level) + " (" + kLevelNames[level] + ")";
    // Only a new run names its character, so the table is indexed by the option's value and never
    // by one read from a save.
    if (!loadSaved) line += " with character " + std::to_string(actor) + " (" + kActorNames[actor] + ")";
    report(line);
    LobbyManager::instance->EnterRun(level, actor, loadSaved);
}

} // namespace vorrowdun::app
