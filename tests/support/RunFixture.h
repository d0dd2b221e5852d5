// A launch of the game on a temporary data folder, with test key strings and recording phone
// services: through the splash and the lobby into a run, as the program does. Restart() is a new
// launch on the same folder; events() holds the lines a player would notice.
#pragma once

#include "engine/core/Core.h"
#include "engine/platform/Platform.h"
#include "engine/text/DateTime.h"
#include "game/core/save/SaveData.h"
#include "support/TempFolder.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vorrowdun {
class GameMngr;
class MapMngr;
class PlayerCtrl;
class TimeMngr;
class BalanceMngr;
} // namespace vorrowdun

namespace vorrowdun::testing {

class RunFixture {
public:
    static constexpr std::string_view kSlotKey     = "TestKey0123456789AB";
    static constexpr std::string_view kSettingsKey = "TestSettingsKey01234";
    static constexpr double           kFrame       = 0.25;

    RunFixture();
    ~RunFixture();

    // A new launch on the same folder, up to the lobby.
    void Restart();
    // From the lobby: the lobby stores the choice and the run is entered; returns once the game
    // scene has started.
    void StartRun(int level = 0, int actor = 0, bool loadSaved = false);
    // From the lobby, with the choice already stored by the test: the loading scene and on.
    void EnterStoredRun();
    // Frames until the player can move: at once on a loaded run, after the wake-up on a new one
    // (about 4 s, invulnerable).
    void AwaitWakeUp(double dt = kFrame);
    // A new run with its player awake.
    PlayerCtrl& StartAwake(int level = 0, int actor = 0);
    // No creature walks the map and no night brings zombies: for tests of what the creatures
    // have no part in, whose idle player would otherwise meet them. The pools are emptied and
    // the population's routines stopped; the creatures made so far stay hidden.
    void Depopulate();
    // Frames of `dt` for `seconds` of engine time.
    void Run(double seconds, double dt = kFrame);
    // Frames until the run's clock has counted `seconds`.
    void RunUntil(float runSeconds, double dt = kFrame);
    void Frame(double dt = kFrame);

    // A saved run of `level` at the start of day 1 with full gauges (a character of 150).
    [[nodiscard]] static SaveData SavedRun(int level);
    // A slot file as the game writes it; takes effect at the next launch.
    void PutSlot(int index, const SaveData& record) const;
    // The record the slot file holds now (a fresh record when it has none).
    [[nodiscard]] SaveData ReadSlot(int index) const;

    [[nodiscard]] GameMngr&       Game() const;
    [[nodiscard]] PlayerCtrl&     Player() const;
    [[nodiscard]] TimeMngr&       Clock() const;
    [[nodiscard]] BalanceMngr&    Balance() const;
    [[nodiscard]] MapMngr&        Map() const;
    [[nodiscard]] engine::Engine& TheEngine() { return *engine_; }

    // The lines a player would notice, since the last launch.
    [[nodiscard]] const std::vector<std::string>& Events() const { return events_; }
    [[nodiscard]] bool                            Saw(std::string_view part) const;
    // How many of those lines begin with `prefix`.
    [[nodiscard]] int Count(std::string_view prefix) const;
    // How many times notice `id` came up.
    [[nodiscard]] int Notices(int id) const { return Count("notice " + std::to_string(id) + ":"); }

    // The local clock every later launch starts with (the machine's while none is set).
    std::optional<engine::LocalDateTime> launchTime;

    engine::LogCapture            log;
    TempFolder                    temp;
    engine::RecordingHost*        host  = nullptr;
    engine::RecordingGameService* games = nullptr;
    engine::RecordingApp*         app   = nullptr;
    engine::RecordingAdNetwork*   ads   = nullptr;

private:
    std::optional<engine::Engine> engine_;
    std::vector<std::string>      events_;
};

} // namespace vorrowdun::testing
