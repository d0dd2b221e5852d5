// Runs the game without a window: the headless backends, the game's scenes, frame after frame.
// From the splash it enters a run on the level and character the options name, as the lobby does
// once the player has chosen (past the lobby's locks), and prints one line per event a player
// would notice, then a `summary {json}` line. The player idles, unless an input script drives it.
//
// What it prints, line by line: "stand-ins: …"; "setup: …" when a test setup is used; then
// stamped lines, "[    2.44] " and an event (scene loads, the lobby's choice, the game's
// RunEvents, the game-over freeze) or an input script's "input: …" line; summary lines as asked;
// last, the final summary.
#pragma once

#include "app/Bot.h"
#include "app/InputScript.h"
#include "app/Options.h"
#include "app/Setup.h"
#include "app/Startup.h"
#include "engine/core/Engine.h"

#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <vector>

namespace vorrowdun::app {

// Exit statuses of a headless run.
inline constexpr int kStatusFolder = 1; // the data folder cannot be used
inline constexpr int kStatusScript = 2; // the input script cannot be read, or is malformed
inline constexpr int kStatusFailed = 3; // a step of the input script failed

// One headless run, frame by frame, on its own engine.
class HeadlessRun {
public:
    // Called once the engine is prepared, before the first scene loads (a screenshot run opens
    // its window there); a status other than 0 ends the run with that status, unsummed.
    using BeforeScenes = std::function<int()>;

    HeadlessRun(const Options& options, std::ostream& out, std::ostream& err,
                const BeforeScenes& before = {});
    ~HeadlessRun();
    HeadlessRun(const HeadlessRun&)            = delete;
    HeadlessRun& operator=(const HeadlessRun&) = delete;

    // Runs the next frame; false once the run is over: --seconds or --frames have run, the game
    // or the script quit, a step failed, or the game-over window froze the game with no script
    // left to go on.
    bool Step();
    // Ends the run: the last summary line and the game's quit, once. The program's exit status.
    int Finish();
    // The exit status so far: not 0 once a step of the script has failed.
    [[nodiscard]] int Status() const { return status_; }

private:
    bool End(); // the run is over: false
    void Event(const std::string& line);
    void Print(const std::string& line); // stamped, not an event
    void PrintSummary();
    void Failed();

    const Options&                options_;
    std::ostream&                 out_;
    std::ostream&                 err_;
    std::optional<engine::Engine> engine_;
    std::unique_ptr<ScriptRunner> script_;
    std::unique_ptr<Bot>          bot_;
    std::optional<LobbyChoice>    lobby_;
    std::optional<GiveItems>      gives_;
    std::vector<int>              shownScenes_;
    std::optional<int>            day_;               // the run's day after the last frame
    double                        nextSummary_ = 0.0; // --summary-every S
    std::uint64_t                 frame_       = 0;
    bool                          over_        = false;
    bool                          finished_    = false;
    bool                          frozenShown_ = false;
    bool                          quit_        = false;
    int                           status_      = 0;
};

// A whole run: HeadlessRun until it is over. Returns the program's exit status (see above).
int RunHeadless(const Options& options, std::ostream& out, std::ostream& err);

} // namespace vorrowdun::app
