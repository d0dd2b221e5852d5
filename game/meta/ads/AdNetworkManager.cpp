/*
 * Carries one rewarded ad at a time from request to outcome. RequestAd forgets the previous ad and
 * asks for the zone; a Delivered event stores the new ad's number and shows it at once, and later
 * events reach the pending RewardedAdScript as a failure, a close or a success. OnCreate must read
 * the identifiers before Initialize copies them, and only the copy held in instance listens.
 */
#include "game/meta/ads/AdNetworkManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/Platform.h"
#include "engine/storage/Config.h"
#include "game/meta/ads/RewardedAdScript.h"

namespace vorrowdun {

engine::Ref<AdNetworkManager> AdNetworkManager::instance;

namespace {

engine::AdNetwork& Network() {
    return engine::GetService<engine::Platform>().Ads();
}

} // namespace

void AdNetworkManager::OnCreate() {
    if (!instance) instance = this;
    engine::KeepAcrossLoads(gameObject());
    const engine::Config& config = engine::GetService<engine::Config>();
    android_appID                = config.GetString("adAppId").value_or("");
    android_zoneID               = config.GetString("adZoneId").value_or("");
}

void AdNetworkManager::OnStart() {
    Initialize();
}

void AdNetworkManager::Initialize() {
    // A second copy would hear every event once more.
    if (instance != this) return;
    appID  = android_appID;
    zoneID = android_zoneID;
    Network().Listen(engine::AdListener(engine::Ref<engine::Object>(this), "OnAdEvent",
                                        [this](const engine::AdEvent& e) { OnAdEvent(e); }));
    Network().Configure(appID, {zoneID});
}

void AdNetworkManager::RequestAd() {
    // Zeroed before the request, so late events that carry the previous ad's number no longer
    // match and OnAdEvent drops them.
    ad = 0;
    Network().Request(zoneID);
}

void AdNetworkManager::ShowAd() {
    if (ad != 0) Network().Show(ad);
}

void AdNetworkManager::OnAdEvent(const engine::AdEvent& event) {
    using Kind = engine::AdEvent::Kind;
    // Events of another zone, or of an ad before the one requested now, end nothing.
    if (!event.zoneId.empty() && event.zoneId != zoneID) return;
    // With ad at 0 after a new request, a Closed for ad 7 stops here, while an event numbered 0
    // names no ad and passes. Delivered is exempt because it brings the number that ad is about to
    // take.
    if (event.kind != Kind::Delivered && event.ad != 0 && event.ad != ad) return;
    RewardedAdScript* pending = RewardedAdScript::instance.Get();
    switch (event.kind) {
    case Kind::Configured:
    case Kind::Opened:
        break;
    case Kind::Delivered:
        // An ad that comes after its request has ended is not shown.
        if (!pending || !pending->cfPlay) break;
        ad = event.ad;
        ShowAd();
        break;
    case Kind::RequestFailed:
    case Kind::Expiring:
        if (pending) pending->AdFailed();
        break;
    case Kind::Closed:
        if (pending) pending->AdClosed();
        break;
    case Kind::RewardGranted:
        if (!pending) break;
        if (event.success) {
            pending->AdSuccess();
        } else {
            engine::Log::Info("ads: the reward came without success");
            pending->AdFailed();
        }
        break;
    }
}

} // namespace vorrowdun
