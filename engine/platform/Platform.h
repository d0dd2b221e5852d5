// The platform services of one engine: application, host bridge, ad network, game service and
// share chooser. An engine starts with the desktop stand-ins; the program (app/) configures them
// or installs others, and tests install the recorders:
//     auto& host = GetService<Platform>().Install<RecordingHost>();
#pragma once

#include "engine/platform/AdNetwork.h"
#include "engine/platform/AppServices.h"
#include "engine/platform/GameService.h"
#include "engine/platform/HostBridge.h"
#include "engine/platform/ShareChooser.h"

#include <memory>
#include <type_traits>
#include <utility>

namespace vorrowdun::engine {

class Config;

class Platform {
public:
    // The desktop stand-ins with their defaults (a host that answers nothing); the local game
    // service keeps its file in the engine's data folder.
    Platform();

    [[nodiscard]] AppServices&  App() { return *app_; }
    [[nodiscard]] HostBridge&   Host() { return *host_; }
    [[nodiscard]] AdNetwork&    Ads() { return *ads_; }
    [[nodiscard]] GameService&  Games() { return *games_; }
    [[nodiscard]] ShareChooser& Share() { return *share_; }

    // Puts `service` in the place of its kind and returns it.
    template <class T> T&             Install(std::unique_ptr<T> service);
    template <class T, class... A> T& Install(A&&... args) {
        return Install(std::make_unique<T>(std::forward<A>(args)...));
    }

    // Installs the desktop stand-ins as the configuration sets them up; the host answers reward
    // requests along the game's `hostRoute`:
    //   "desktopHostRewards"        "grant" (default), "refuse" or "never"
    //   "desktopHostRewardDelayMs"  how long the host takes to answer a reward request
    //   "simulatedAdsFill"          whether the simulated network has ads (default true)
    //   "simulatedAdDelayMs"        how long it takes to deliver and to reward
    //   "localPlayerSignedIn"       whether the local game service has a signed-in player
    void InstallDesktop(const Config& config, const HostRewardRoute& hostRoute);

private:
    std::unique_ptr<AppServices>  app_;
    std::unique_ptr<HostBridge>   host_;
    std::unique_ptr<AdNetwork>    ads_;
    std::unique_ptr<GameService>  games_;
    std::unique_ptr<ShareChooser> share_;
};

template <class T> T& Platform::Install(std::unique_ptr<T> service) {
    static_assert(std::is_base_of_v<AppServices, T> + std::is_base_of_v<HostBridge, T> +
                          std::is_base_of_v<AdNetwork, T> + std::is_base_of_v<GameService, T> +
                          std::is_base_of_v<ShareChooser, T> ==
                      1,
                  "a platform service implements exactly one kind");
    T& installed = *service;
    if constexpr (std::is_base_of_v<AppServices, T>) app_ = std::move(service);
    if constexpr (std::is_base_of_v<HostBridge, T>) host_ = std::move(service);
    if constexpr (std::is_base_of_v<AdNetwork, T>) ads_ = std::move(service);
    if constexpr (std::is_base_of_v<GameService, T>) games_ = std::move(service);
    if constexpr (std::is_base_of_v<ShareChooser, T>) share_ = std::move(service);
    return installed;
}

} // namespace vorrowdun::engine
