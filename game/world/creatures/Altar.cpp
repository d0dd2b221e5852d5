#include "game/world/creatures/Altar.h"

#include "game/core/feedback/MessageMngr.h"
#include "game/meta/rewards/Leaderboard.h"
#include "game/world/creatures/BossSystem.h"
#include "game/world/structures/BuildItem.h"

namespace vorrowdun {

namespace {

constexpr int kNoticeAlreadySummoned = 19;

bool IsCurrent(const engine::GameObject& altar) {
    return BossSystem::instance && BossSystem::instance->curAltarObj.Get() == &altar;
}

} // namespace

void Altar::OnCreate() {
    if (engine::Transform* candles = transform().Find("CandleObj")) candleObj = candles->gameObject();
    effectPoint = transform().Find("EffectPoint");
}

void Altar::OnStart() {
    firstSet = true;
    FirstAltarCheck();
    // A fight restored from the slot has this altar as its own.
    ShowCandles(IsCurrent(gameObject()));
}

void Altar::OnEnable() {
    if (!firstSet) return;
    ShowCandles(false);
    FirstAltarCheck();
}

void Altar::FirstAltarCheck() {
    // The achievement's guard is the game service's to set, once it took the report.
    if (Leaderboard::Achieved(kFirstAltarAchievement)) return;
    if (Leaderboard::instance) Leaderboard::instance->SetAchievement(kFirstAltarAchievement);
}

void Altar::ShowCandles(bool on) const {
    if (candleObj) candleObj->SetActive(on);
}

void Altar::CastSpell() {
    if (!BossSystem::instance) return;
    BossSystem& boss = *BossSystem::instance;
    if (boss.calledBoss) {
        if (MessageMngr::instance) MessageMngr::instance->ShowMessage(kNoticeAlreadySummoned);
    } else if (boss.casting) {
        boss.StopCastSpell();
    } else {
        boss.StartCastSpell(gameObject());
        ShowCandles(true);
    }
}

void Altar::ForceSummoned() {
    ShowCandles(true);
    if (BossSystem::instance) BossSystem::instance->curAltarObj = gameObject();
}

// Taken away (or hidden by the time-out), a standing altar ends the fight it held; destroyed by
// blows, it only stops being the fight's altar. Either way a cast it held is cancelled.
void Altar::OnDisable() {
    BossSystem* boss = BossSystem::instance.Get();
    if (!boss || !IsCurrent(gameObject())) return;
    const BuildItem* structure = gameObject().GetComponent<BuildItem>();
    const bool       standing  = structure && structure->hp > 0.0f;
    if (boss->calledBoss) {
        if (standing)
            boss->PickUpAltar();
        else
            boss->curAltarObj.Reset();
    } else if (boss->casting) {
        boss->StopCastSpell();
        ShowCandles(false);
    }
}

} // namespace vorrowdun
