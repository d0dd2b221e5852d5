/*
 * Holds the single pending rewarded ad and brings it to an outcome. CallShowAd marks it pending
 * and hands the request to AdNetworkManager, whose events come back as AdSuccess, AdFailed or
 * AdClosed; OnFrame supplies the failure when those events leave the ad undecided for too long.
 * Both outcomes meet in End, which counts, runs the handler chosen by adState and clears. While
 * cfPlay is false, outcomes run no handler and OnFrame does nothing.
 */
#include "game/meta/ads/RewardedAdScript.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/PlatformQueue.h"
#include "game/core/run/GameMngr.h"
#include "game/core/run/RunEvents.h"
#include "game/inventory/AnvilWindow.h"
#include "game/inventory/BankSystem.h"
#include "game/inventory/UIMngr.h"
#include "game/meta/ads/AdNetworkManager.h"
#include "game/meta/lobby/LoadLevelWindow.h"
#include "game/meta/lobby/LobbyManager.h"
#include "game/meta/rewards/RubyPurse.h"
#include "game/world/naturals/NaturalMngr.h"

#include <string>

namespace vorrowdun {

engine::Ref<RewardedAdScript> RewardedAdScript::instance;

namespace {

using AdState = RewardedAdScript::AdState;

double UnscaledNow() {
    return engine::Engine::Current().UnscaledNow();
}

LoadLevelWindow* LoadWindow() {
    // Null both without a lobby and when the lobby has no such window, so one test in RunHandler
    // covers both.
    return LobbyManager::instance ? LobbyManager::instance->loadLevelWindow.Get() : nullptr;
}

// The handler of the screen of `state` for the outcome, only while that screen is there.
void RunHandler(AdState state, bool success) {
    // The screen is looked up now rather than kept from the request, since this object outlives
    // scene loads and the screen may not. Only a Ruby reward survives a missing screen; any other
    // success is then counted but pays nothing.
    switch (state) {
    case AdState::GetRuby:
        if (LobbyManager* lobby = LobbyManager::instance.Get()) {
            success ? lobby->ShowGetRubyWindow() : lobby->FailAd_GetRuby();
        } else if (success) {
            // The shop is gone, but the ad was watched: its Ruby goes to the stored purse.
            RubyPurse::Pay(LobbyManager::RandomRubyAmount());
        }
        break;
    case AdState::LoadLevel:
        if (LoadLevelWindow* window = LoadWindow())
            success ? window->RemoveLoadCoolTime() : window->FailAd_LoadLevel();
        break;
    case AdState::GameOver:
        if (GameMngr* run = GameMngr::instance.Get())
            success ? run->SuccessAd_GameOver() : run->FailAd_GameOver();
        break;
    case AdState::Anvil:
        if (AnvilWindow* anvil = UIMngr::instance ? UIMngr::instance->anvilWindow.Get() : nullptr)
            success ? anvil->SuccessAd_Anvil() : anvil->FailAd_Anvil();
        break;
    case AdState::Bank:
        if (BankSystem* bank = UIMngr::instance ? UIMngr::instance->bankSystem.Get() : nullptr)
            success ? bank->SuccessAd_Bank() : bank->FailAd_Bank();
        break;
    case AdState::Billboard:
        if (NaturalMngr* naturals = NaturalMngr::instance.Get())
            success ? naturals->SuccessAd_Billboard() : naturals->FailAd_Billboard();
        break;
    case AdState::None:
        break;
    }
}

} // namespace

std::string_view RewardedAdScript::StateName(AdState state) {
    switch (state) {
    case AdState::None:
        return "None";
    case AdState::GetRuby:
        return "GetRuby";
    case AdState::LoadLevel:
        return "LoadLevel";
    case AdState::GameOver:
        return "GameOver";
    case AdState::Anvil:
        return "Anvil";
    case AdState::Bank:
        return "Bank";
    case AdState::Billboard:
        return "Billboard";
    }
    // Reached only by a value outside the enumeration, such as one made by a cast.
    return "None";
}

void RewardedAdScript::OnCreate() {
    if (!instance) instance = this;
    engine::KeepAcrossLoads(gameObject());
    Clear();
}

void RewardedAdScript::CallShowAd(AdState state) {
    if (state == AdState::None) return;
    if (cfPlay) {
        engine::Log::Warn("ads: an ad was asked for while one is pending; the pending one fails first");
        // This runs the old screen's handler and clears the state, so it must come before the new
        // state is written below; afterwards it would fail the new request instead.
        AdFailed();
    }
    // The pending state is complete before RequestAd is called, so an answer that arrives during
    // that call already finds the right screen.
    cfPlay       = true;
    adState      = state;
    requestedAt_ = UnscaledNow();
    closedAt_.reset();
    RunEvents::Report("ad requested: " + std::string(StateName(state)));
    if (AdNetworkManager::instance) {
        AdNetworkManager::instance->RequestAd();
    } else {
        // Nothing could ever answer: the failure arrives as any answer would, at a later frame.
        engine::Log::Warn("ads: there is no ad network manager; the ad fails");
        // The queued call holds a Ref and tests it, because this object may be gone by the time it
        // runs.
        engine::PostToPlatformQueue(0.0, "ad without a network", [ads = engine::Ref<RewardedAdScript>(this)] {
            if (ads) ads->AdFailed();
        });
    }
}

void RewardedAdScript::AdSuccess() {
    End(true);
}

void RewardedAdScript::AdFailed() {
    End(false);
}

void RewardedAdScript::End(bool success) {
    // A second outcome for the same ad, such as a close event's failure after its reward, finds
    // cfPlay false and reaches only Clear, so nothing is counted or paid twice.
    if (cfPlay) {
        const AdState state = adState;
        ++(success ? succeeded : failed);
        RunEvents::Report(std::string(success ? "ad succeeded: " : "ad failed: ") +
                          std::string(StateName(state)));
        RunHandler(state, success);
    }
    Clear();
}

void RewardedAdScript::AdClosed() {
    // Only the first close sets the time; a repeated one cannot push the grace period further out.
    if (cfPlay && !closedAt_) closedAt_ = UnscaledNow();
}

void RewardedAdScript::OnFrame() {
    if (!cfPlay) return;
    const double now = UnscaledNow();
    // Requested at 100 and closed at 130, an ad without a reward fails in the first frame at or
    // after 132. Never closed, it fails in the first at or after 160, and a close at 159 does not
    // move that limit.
    if (closedAt_ && now - *closedAt_ >= kCloseGrace) {
        engine::Log::Info("ads: the ad was closed without a reward");
        AdFailed();
    } else if (now - requestedAt_ >= kTimeout) {
        engine::Log::Info("ads: no outcome for the pending ad in time");
        AdFailed();
    }
}

// The request time may stay stale, since it is read only while cfPlay is true and CallShowAd sets
// both together. The two counters are kept, as they run since launch.
void RewardedAdScript::Clear() {
    cfPlay  = false;
    adState = AdState::None;
    closedAt_.reset();
}

engine::Json RewardedAdScript::Summary() {
    const RewardedAdScript* ads = instance.Get();
    if (!ads) return engine::Json();
    engine::Json s;
    s["pending"]   = ads->cfPlay ? engine::Json(StateName(ads->adState)) : engine::Json();
    s["succeeded"] = ads->succeeded;
    s["failed"]    = ads->failed;
    return s;
}

} // namespace vorrowdun
