// Command-line options of the `vorrowdun` program.
#pragma once

#include "engine/core/Time.h"
#include "engine/storage/JsonRecord.h"
#include "engine/text/DateTime.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace vorrowdun::app {

// The frame time of a run in fixed frames: an exact binary fraction, so runs repeat exactly.
inline constexpr double kHeadlessFrameTime = 1.0 / 64.0;
// The frame times a headless run accepts: from this up to the longest frame the engine counts.
inline constexpr double kShortestFrame = 0.0001;
inline constexpr double kLongestFrame  = engine::kLongestFrame;

// Items a test setup gives a new run: `count` of catalogue item `id`.
struct Give {
    int id    = 0;
    int count = 1;
};

// A stored setting a test setup writes before the splash: a plain int, float or string, or an
// encrypted one (a `secret`, always text).
struct PrefSetting {
    std::string                           key;
    std::variant<int, float, std::string> value;
    bool                                  secret = false;
};

// A summary line at every morning, or every `seconds` of engine time.
struct SummaryEvery {
    bool   morning = false;
    double seconds = 0.0;
};

struct Options {
    bool                         help        = false;
    bool                         helpDriving = false;
    bool                         headless    = false;
    std::optional<std::string>   dataDir;
    std::optional<std::string>   assets; // the game's assets folder, in place of the one it finds
    std::optional<std::uint64_t> seed;
    std::optional<std::uint64_t> frames;     // stop after this many frames
    std::optional<std::string>   screenshot; // a PNG of the window after the last frame
    // The run the lobby enters.
    int                level      = 0;      // 0..4
    bool               levelGiven = false;  // --level was on the command line
    std::optional<int> character;           // 0..3; a continued run plays its own
    bool               continueRun = false; // continue the level's saved run
    bool               lobby       = false; // headless: stay in the lobby (an input script plays it)

    // The command line names a run (--level, --character or --continue): the window enters it
    // instead of showing the lobby.
    [[nodiscard]] bool NamesRun() const { return levelGiven || character.has_value() || continueRun; }
    // A headless run.
    double                     seconds   = 900.0;              // engine time since launch it lasts
    double                     frameTime = kHeadlessFrameTime; // seconds per frame
    std::optional<std::string> inputScript;                    // the file of an input script
    std::optional<std::string> bot;                            // the bot that plays (Bot::kNames)
    // Test setup (headless runs on a --data-dir only).
    std::vector<Give>                                 gives;
    std::vector<PrefSetting>                          prefs; // in the order given
    std::vector<std::pair<std::string, engine::Json>> config;
    std::optional<engine::LocalDateTime>              now;
    std::optional<SummaryEvery>                       summaryEvery;

    // Whether any test setup option was given.
    [[nodiscard]] bool HasSetup() const {
        return !gives.empty() || !prefs.empty() || !config.empty() || now || summaryEvery;
    }
};

struct ParseResult {
    Options     options;
    std::string error; // empty when the command line was understood
};

// Parses argv[1..]; an unknown option or a bad value gives a non-empty error.
[[nodiscard]] ParseResult ParseOptions(const std::vector<std::string>& args);

// A finite decimal number ("900", "0.25", "1e3"), as options and input scripts write them.
[[nodiscard]] bool ParseNumber(std::string_view text, double& out);

// The text `--help` prints.
[[nodiscard]] std::string UsageText();
// The text `--help-driving` prints: input scripts and the test setup.
[[nodiscard]] std::string DrivingText();

} // namespace vorrowdun::app
