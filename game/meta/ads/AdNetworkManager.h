// The ad network's side of the pending rewarded ad: configures the network with the game's
// application and its one rewarded zone, requests an ad when a screen asks for one, shows it as
// soon as it is delivered, and turns the network's events into the pending ad's outcome. Kept
// across scene loads; made once, at launch.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/platform/AdNetwork.h"

#include <string>

namespace vorrowdun {

class AdNetworkManager : public engine::Component {
public:
    // The first copy made; a later copy lives on, never becomes it and hears no events.
    static engine::Ref<AdNetworkManager> instance;

    // The account's identifiers, from the configuration ("adAppId", "adZoneId").
    std::string android_appID;
    std::string android_zoneID;
    // The identifiers in use: empty until Initialize.
    std::string appID;
    std::string zoneID;
    int         ad = 0; // the ad delivered for the current request; 0 while there is none

    // Configures the network and listens to its events (the first frame).
    void Initialize();
    // Asks for an ad of the zone; it is shown once delivered.
    void RequestAd();
    // Shows the delivered ad.
    void ShowAd();

protected:
    void OnCreate() override;
    void OnStart() override;

private:
    void OnAdEvent(const engine::AdEvent& event);
};

} // namespace vorrowdun
