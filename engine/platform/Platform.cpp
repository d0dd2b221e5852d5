#include "engine/platform/Platform.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/storage/Config.h"
#include "engine/storage/DataFolder.h"

namespace vorrowdun::engine {

namespace {

double Seconds(const Config& config, std::string_view key, double fallback) {
    const std::optional<int> ms = config.GetInt(key);
    if (!ms) return fallback;
    if (*ms < 0) {
        Log::Warn("platform: " + std::string(key) + " below 0 counts as 0");
        return 0.0;
    }
    // Dividing by 1000.0 keeps the fraction: 250 ms gives 0.25, where integer division would give
    // 0.
    return *ms / 1000.0;
}

} // namespace

// The local game service is given the engine's data folder here, so that service has to be
// available before a Platform is made.
Platform::Platform()
    : app_(std::make_unique<DesktopApp>()), host_(std::make_unique<DesktopHost>()),
      ads_(std::make_unique<SimulatedAdNetwork>()),
      games_(std::make_unique<LocalGameService>(GetService<DataFolder>())),
      share_(std::make_unique<DesktopShare>()) {}

void Platform::InstallDesktop(const Config& config, const HostRewardRoute& hostRoute) {
    auto policy = DesktopHost::RewardPolicy::Grant;
    if (const auto text = config.GetString("desktopHostRewards")) {
        if (const auto parsed = DesktopHost::ParsePolicy(*text)) {
            policy = *parsed;
        } else {
            Log::Warn("platform: desktopHostRewards is not grant, refuse or never; the host grants");
        }
    }
    // Each Install destroys the service that held the slot, so references taken earlier from
    // App(), Host() and the others must not be used after this.
    Install<DesktopApp>();
    Install<DesktopHost>(hostRoute, policy,
                         Seconds(config, "desktopHostRewardDelayMs", DesktopHost::kDefaultDelay));
    Install<SimulatedAdNetwork>(config.GetBool("simulatedAdsFill").value_or(true),
                                Seconds(config, "simulatedAdDelayMs", SimulatedAdNetwork::kDefaultDelay));
    Install<LocalGameService>(GetService<DataFolder>(), config.GetBool("localPlayerSignedIn").value_or(true));
    Install<DesktopShare>();
}

} // namespace vorrowdun::engine
