/*
 * Turns calls on an ad network into events that reach listeners through the platform queue, not
 * from inside the call itself. The simulated network answers each request with a delivery or a
 * failure, and holds a filled ad in `delivered_` until it is shown. The recorder notes its calls
 * as text and raises nothing in response to them.
 */
#include "engine/platform/AdNetwork.h"

#include "engine/core/Log.h"
#include "engine/platform/PlatformQueue.h"

#include <algorithm>

namespace vorrowdun::engine {

namespace {

std::string_view KindName(AdEvent::Kind kind) {
    // Indexed by the enum's value, so the order must match AdEvent::Kind and a new kind needs a
    // name here.
    static constexpr std::string_view kNames[] = {"configured", "delivered", "request failed", "opened",
                                                  "closed",     "expiring",  "reward granted"};
    return kNames[static_cast<std::size_t>(kind)];
}

} // namespace

AdNetwork::AdNetwork() : listeners_(std::make_shared<CallbackListOf<const AdEvent&>>()) {}

void AdNetwork::Raise(AdEvent event, double delaySeconds) {
    std::string what = "ad event " + std::string(KindName(event.kind));
    // The list is read when the callback runs, so a listener added during the delay hears the
    // event and one removed by then does not.
    PostToPlatformQueue(delaySeconds, std::move(what),
                        [listeners = listeners_, event = std::move(event)] { listeners->Invoke(event); });
}

// ---------------------------------------------------------------- simulated

SimulatedAdNetwork::SimulatedAdNetwork(bool fill, double delaySeconds) : fill_(fill), delay_(delaySeconds) {}

// The identifiers are account values: the log names how many zones there are, not which.
void SimulatedAdNetwork::Configure(std::string /*appId*/, std::vector<std::string> zoneIds) {
    zones_      = std::move(zoneIds);
    configured_ = true;
    Log::Info("ads: configured with " + std::to_string(zones_.size()) + " zone(s)");
    Raise({AdEvent::Kind::Configured, {}, 0, false, {}, 0}, delay_);
}

void SimulatedAdNetwork::Request(std::string zoneId) {
    const bool known = configured_ && std::find(zones_.begin(), zones_.end(), zoneId) != zones_.end();
    if (!fill_ || !known) {
        Log::Info(known ? "ads: request, no ad to fill it" : "ads: request for a zone not configured");
        Raise({AdEvent::Kind::RequestFailed, std::move(zoneId), 0, false, {}, 0}, delay_);
        return;
    }
    // Counting from 1 leaves 0 free to mean no ad.
    const int ad = ++lastAd_;
    Log::Info("ads: request, ad " + std::to_string(ad) + " on its way");
    // Copies the zone before the next line moves it away. The ad can be shown from here on, even
    // before its Delivered event arrives.
    delivered_.push_back({ad, zoneId});
    Raise({AdEvent::Kind::Delivered, std::move(zoneId), ad, false, {}, 0}, delay_);
}

void SimulatedAdNetwork::Show(int ad) {
    const auto it =
        std::find_if(delivered_.begin(), delivered_.end(), [&](const auto& d) { return d.ad == ad; });
    if (it == delivered_.end()) {
        Log::Warn("ads: there is no ad " + std::to_string(ad) + " to show");
        return;
    }
    // Copied because the erase destroys the entry, and three events still need the zone. With the
    // entry gone, showing the same ad again only logs a warning.
    const std::string zone = it->zoneId;
    delivered_.erase(it);
    Log::Info("ads: showing ad " + std::to_string(ad));
    Raise({AdEvent::Kind::Opened, zone, ad, false, {}, 0}, 0.0);
    // With the default delay, Opened is due at 0 and the other two at 0.5 seconds, the reward
    // posted ahead of Closed.
    Raise({AdEvent::Kind::RewardGranted, zone, ad, true, "reward", 1}, delay_);
    Raise({AdEvent::Kind::Closed, zone, ad, false, {}, 0}, delay_);
}

// ---------------------------------------------------------------- recorder

void RecordingAdNetwork::Configure(std::string appId, std::vector<std::string> zoneIds) {
    // App `a` with zones `x` and `y` is recorded as "configure a x y", zones in the order given.
    std::string line = "configure " + appId;
    for (const std::string& zone : zoneIds) line += " " + zone;
    Record(std::move(line));
}

} // namespace vorrowdun::engine
