// The ad network: one application with rewarded interstitial zones. The game configures it,
// requests an ad for a zone, shows the ad it was given, and hears back through events that reach
// every listener at the platform queue's point of a later frame.
#pragma once

#include "engine/core/Callback.h"
#include "engine/platform/RequestLog.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vorrowdun::engine {

struct AdEvent {
    enum class Kind : std::uint8_t {
        Configured    = 0, // the network took the application and its zones
        Delivered     = 1, // an ad for a request is ready to show (`ad`)
        RequestFailed = 2, // no ad for a request
        Opened        = 3,
        Closed        = 4,
        Expiring      = 5, // a delivered ad can no longer be shown
        RewardGranted = 6, // `success`, `rewardName` and `amount` say what was earned
    };
    Kind        kind = Kind::Configured;
    std::string zoneId;
    int         ad      = 0; // the network's number of the ad; 0 when none
    bool        success = false;
    std::string rewardName;
    int         amount = 0;
};

using AdListener = CallbackOf<const AdEvent&>;

class AdNetwork {
public:
    AdNetwork();
    virtual ~AdNetwork() = default;

    virtual void Configure(std::string appId, std::vector<std::string> zoneIds) = 0;
    virtual void Request(std::string zoneId)                                    = 0;
    // Shows an ad the network delivered.
    virtual void Show(int ad) = 0;

    // Each event reaches every listener once, in the order they were added; adding one equal to a
    // listener already there (same owner and operation) adds nothing, and a listener whose owner is
    // gone is dropped.
    void Listen(AdListener listener) { listeners_->Add(std::move(listener)); }
    void StopListening(const AdListener& listener) { listeners_->Remove(listener); }

protected:
    // Sends `event` to the listeners `delaySeconds` of unscaled time from now.
    void Raise(AdEvent event, double delaySeconds);

private:
    // Shared with the events still on their way, which may arrive after the network is replaced.
    std::shared_ptr<CallbackListOf<const AdEvent&>> listeners_;
};

// The desktop stand-in: with `fill` it delivers an ad `delaySeconds` after a request, and once
// shown the ad opens at once, grants its reward after `delaySeconds` and then closes; without
// `fill`, or for a zone it was not configured with, the request fails after `delaySeconds`.
class SimulatedAdNetwork : public AdNetwork {
public:
    static constexpr double kDefaultDelay = 0.5;

    explicit SimulatedAdNetwork(bool fill = true, double delaySeconds = kDefaultDelay);

    void Configure(std::string appId, std::vector<std::string> zoneIds) override;
    void Request(std::string zoneId) override;
    void Show(int ad) override;

private:
    struct Delivered {
        int         ad;
        std::string zoneId;
    };

    bool                     fill_;
    double                   delay_;
    bool                     configured_ = false;
    std::vector<std::string> zones_;
    std::vector<Delivered>   delivered_; // not shown yet
    int                      lastAd_ = 0;
};

// For tests: records every request ("configure <app> <zone>…", "request <zone>", "show <ad>") and
// raises the events the test asks for.
class RecordingAdNetwork : public AdNetwork, public RequestLog {
public:
    void Configure(std::string appId, std::vector<std::string> zoneIds) override;
    void Request(std::string zoneId) override { Record("request " + zoneId); }
    void Show(int ad) override { Record("show " + std::to_string(ad)); }

    // The network answers: delivered at the queue point of a later frame.
    void Answer(AdEvent event, double delaySeconds = 0.0) { Raise(std::move(event), delaySeconds); }
};

} // namespace vorrowdun::engine
