// A launch of the game for a benchmark: a fresh data folder, an engine with the game's scenes,
// through the splash to the lobby, quiet; a run is entered from there as the lobby would.
#pragma once

#include "engine/core/Core.h"

#include <filesystem>
#include <optional>

namespace vorrowdun::bench {

class BenchLaunch {
public:
    static constexpr double kFrame = 1.0 / 64.0;

    BenchLaunch();
    ~BenchLaunch();
    BenchLaunch(const BenchLaunch&)            = delete;
    BenchLaunch& operator=(const BenchLaunch&) = delete;

    // The lobby's choice of a new run of `level`; the run starts in the frames that follow.
    void EnterRun(int level);
    void Tick() { engine_->Tick(kFrame); }
    void Tick(double dt) { engine_->Tick(dt); }

private:
    engine::LogCapture            quiet_; // made first, gone last: the engine's lines stay off stderr
    std::filesystem::path         folder_;
    std::optional<engine::Engine> engine_;
};

} // namespace vorrowdun::bench
