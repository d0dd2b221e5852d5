/*
 * Hands an ad's outcome to the run when the game-over screen waits for it, then clears the pending
 * kind.
 */
#include "game/meta/rewards/RewardedAdScript.h"

#include "engine/core/World.h"
#include "game/core/run/GameMngr.h"

namespace vorrowdun {

engine::Ref<RewardedAdScript> RewardedAdScript::instance;

void RewardedAdScript::OnCreate() {
    if (!instance) instance = this;
    engine::KeepAcrossLoads(gameObject());
}

void RewardedAdScript::AdSuccess() {
    if (adState == AdState::GameOver && GameMngr::instance) GameMngr::instance->SuccessAd_GameOver();
    // Cleared for the other kinds too; a second report finds None and reaches no handler.
    adState = AdState::None;
}

void RewardedAdScript::AdFailed() {
    if (adState == AdState::GameOver && GameMngr::instance) GameMngr::instance->FailAd_GameOver();
    adState = AdState::None;
}

} // namespace vorrowdun
