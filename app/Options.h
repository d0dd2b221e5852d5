// Command-line options of the `vorrowdun` program.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vorrowdun::app {

// The frame time of a run in fixed frames: an exact binary fraction, so runs repeat exactly.
inline constexpr double kHeadlessFrameTime = 1.0 / 64.0;

struct Options {
    bool                         help     = false;
    bool                         headless = false;
    std::optional<std::string>   dataDir;
    std::optional<std::string>   assets; // the game's assets folder, in place of the one it finds
    std::optional<std::uint64_t> seed;
    std::optional<std::uint64_t> frames;     // stop after this many frames
    std::optional<std::string>   screenshot; // a PNG of the window after the last frame
    // The run the lobby enters.
    int                level = 0;           // 0..4
    std::optional<int> character;           // 0..3; a continued run plays its own
    bool               continueRun = false; // continue the level's saved run
    // A headless run.
    double seconds   = 900.0;              // engine time it lasts
    double frameTime = kHeadlessFrameTime; // seconds per frame, 0 < D <= 0.25
};

struct ParseResult {
    Options     options;
    std::string error; // empty when the command line was understood
};

// Parses argv[1..]; an unknown option or a bad value gives a non-empty error.
[[nodiscard]] ParseResult ParseOptions(const std::vector<std::string>& args);

// The text `--help` prints.
[[nodiscard]] std::string UsageText();

} // namespace vorrowdun::app
