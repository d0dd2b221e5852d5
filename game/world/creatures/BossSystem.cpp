/*
 * Takes a boss fight from the cast at an altar to one of its three ends. StartCastSpell remembers
 * the altar and starts CastingSpell, which either cancels through StopCastSpell or hands over to
 * CallBoss once the bar is full. CallBoss raises calledBoss, and DeathBoss, ForceDestroyAltar and
 * PickUpAltar do nothing unless it is set, so a fight ends once. The altar reference is shared by
 * cast, beams and endings, and each ending clears it before the altar is struck or hidden.
 */
#include "game/world/creatures/BossSystem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/math/Quaternion.h"
#include "game/core/feedback/EffectMngr.h"
#include "game/core/feedback/MessageMngr.h"
#include "game/core/feedback/SoundMngr.h"
#include "game/core/player/JoyStick.h"
#include "game/core/player/PlayerCtrl.h"
#include "game/core/run/RunEvents.h"
#include "game/data/FindTagged.h"
#include "game/inventory/DropItemMngr.h"
#include "game/inventory/UIMngr.h"
#include "game/world/creatures/Altar.h"
#include "game/world/creatures/BossTimer.h"
#include "game/world/creatures/CreatureBase.h"
#include "game/world/creatures/NPCMngr.h"
#include "game/world/naturals/NaturalMngr.h"
#include "game/world/structures/BuildItem.h"

#include <string>
#include <vector>

namespace vorrowdun {

namespace {

constexpr int   kCastDustEffect   = 32; // "BrightDust_Decline"
constexpr int   kNoticeSummoned   = 20;
constexpr int   kNoticeBossKilled = 17;
constexpr int   kNoticeTimedOut   = 18;
constexpr float kAltarConsumed    = 10000.0f; // no altar survives it
constexpr int   kBeams            = 3;
constexpr float kBeamGap          = 2.0f;

void Show(const engine::Ref<engine::GameObject>& obj, bool on) {
    if (obj) obj->SetActive(on);
}

// The same call, without an argument, is made when a fight begins and when it ends, so CallBoss
// and EndFight must stay paired.
void BossMusic() {
    if (SoundMngr::instance) SoundMngr::instance->OnOffBossBGSound();
}

void ShowTimer(bool on) {
    if (UIMngr::instance) UIMngr::instance->ShowBossTimer(on);
}

} // namespace

engine::Ref<BossSystem> BossSystem::instance;

void BossSystem::OnCreate() {
    // The first one created stays the shared instance; a later one does not replace it.
    if (!instance) instance = this;
    playerCtrl = TaggedComponent<PlayerCtrl>("Player");
    Show(loadingParentObj, false);
    Show(darkScreen, false);
}

// ---------------------------------------------------------------- the cast

void BossSystem::StartCastSpell(engine::GameObject& altar) {
    curAltarObj = altar;
    if (playerCtrl) {
        playerCtrl->PS = PlayerCtrl::PlayerState::Dance;
        playerCtrl->transform().SetRotation(engine::Quaternion::LookRotation({0.0f, 0.0f, -1.0f}));
    }
    casting = true;
    if (SoundMngr::instance) SoundMngr::instance->CallBossSpellSound();
    // Dust left from an earlier cast is hidden before its reference is overwritten, since nothing
    // else here could reach it afterwards.
    HideDust();
    if (EffectMngr::instance)
        dustEffect = EffectMngr::instance->SetActiveReturnObject(kCastDustEffect, altar.transform());
    StartRoutine("CastingSpell", CastingSpell());
}

void BossSystem::StopCastSpell() {
    // The candles go out while the altar can still be reached; the next step forgets it.
    if (curAltarObj)
        if (Altar* altar = curAltarObj->GetComponent<Altar>()) altar->ShowCandles(false);
    curAltarObj.Reset();
    Show(loadingParentObj, false);
    if (playerCtrl) playerCtrl->PS = PlayerCtrl::PlayerState::Idle;
    casting = false;
    HideDust();
    StopRoutine("CastingSpell");
}

void BossSystem::HideDust() {
    Show(dustEffect, false);
    dustEffect.Reset();
}

engine::Routine BossSystem::CastingSpell() {
    loadingTime = 0.0f;
    if (loadingBarImage) loadingBarImage->SetFillAmount(0.0f);
    Show(loadingParentObj, true);
    for (;;) {
        // The wait comes before the checks, so a cast stopped from elsewhere during the frame is
        // noticed through the flag before anything more is done.
        co_await engine::NextFrame();
        if (!casting) co_return;
        const bool dragged = playerCtrl && playerCtrl->joyStick && playerCtrl->joyStick->draggingJoy;
        // Moving the stick or touching the action button cancels. This is tested before the
        // finished time, so a cancel in the last frame still prevents the boss.
        if (dragged || (playerCtrl && playerCtrl->actBtnTouch)) {
            StopCastSpell();
            co_return;
        }
        // Tested before this frame's time is added, so the full bar is set one frame before the
        // boss is called. Unlike a cancel, this path keeps curAltarObj, which the beams and the
        // endings need.
        if (loadingTime >= castTime) {
            Show(loadingParentObj, false);
            casting = false;
            if (playerCtrl) {
                playerCtrl->PS = PlayerCtrl::PlayerState::Idle;
                if (playerCtrl->animation) playerCtrl->animation->FadeTo(playerCtrl->ani.idle_Ani, 0.2f);
            }
            CallBoss();
            HideDust();
            co_return;
        }
        loadingTime += engine::Time::Delta();
        // With a castTime of 5, 2.5 s of casting fills half the bar.
        if (loadingBarImage) loadingBarImage->SetFillAmount(loadingTime / castTime);
    }
}

// ---------------------------------------------------------------- the fight

void BossSystem::CallBoss() {
    engine::Transform* boss = NPCMngr::instance ? NPCMngr::instance->SpawnFieldBoss() : nullptr;
    // Without a boss nothing of the fight starts: calledBoss stays false, and screen, music and
    // timer are left alone.
    if (!boss) {
        engine::Log::Error("boss fight: the level has no field boss to summon");
        return;
    }
    if (SoundMngr::instance) SoundMngr::instance->CallBossSpellSound();
    if (MessageMngr::instance) MessageMngr::instance->ShowMessage(kNoticeSummoned);
    // Set before the beams' routine starts, because that routine gives up as soon as it finds no
    // fight running.
    calledBoss                   = true;
    const CreatureBase* creature = boss->gameObject().GetComponent<CreatureBase>();
    RunEvents::Report("boss summoned: creature " +
                      std::to_string(creature ? creature->creature.creatureID : -1));
    StartRoutine("BossPositionEffect", BossPositionEffect(engine::Ref<engine::Transform>(boss)));
    Show(darkScreen, true);
    BossMusic();
    ShowTimer(true);
}

engine::Routine BossSystem::BossPositionEffect(engine::Ref<engine::Transform> bossTr) {
    for (int beam = 0; beam < kBeams; ++beam) {
        // The first beam does not wait, so the three come at 0, 2 and 4 s.
        if (beam > 0) co_await engine::WaitSeconds(kBeamGap);
        // The beams start at the altar: none once it is gone.
        const Altar* altar = curAltarObj ? curAltarObj->GetComponent<Altar>() : nullptr;
        // Checked again after each wait, since the fight may have ended or the boss gone in
        // between.
        if (!calledBoss || !altar || !altar->effectPoint || !bossTr) co_return;
        if (EffectMngr::instance)
            EffectMngr::instance->SetActiveObject(bossPosEffectID, *altar->effectPoint, *bossTr, 0.0f);
    }
}

// The timer is left to the callers: DeathBoss and PickUpAltar hide it, while after a timeout
// BossTimer closes its own window.
void BossSystem::EndFight() {
    calledBoss = false;
    Show(darkScreen, false);
    BossMusic();
}

void BossSystem::DeathBoss() {
    if (!calledBoss) return;
    ShowTimer(false);
    // The fight is over before the altar is struck below, so a PickUpAltar set off by its fall
    // would return at its first test.
    EndFight();
    RunEvents::Report("boss fight won");
    if (engine::GameObject* altar = curAltarObj.Get()) {
        if (MessageMngr::instance) MessageMngr::instance->ShowMessage(kNoticeBossKilled);
        // The altar is used up: it falls as any destroyed structure does.
        curAltarObj.Reset();
        if (BuildItem* structure = altar->GetComponent<BuildItem>()) structure->Hurt(kAltarConsumed);
    }
}

void BossSystem::ForceDestroyAltar() {
    if (!calledBoss) return;
    RunEvents::Report("boss fight timed out");
    if (engine::GameObject* altar = curAltarObj.Get()) {
        if (DropItemMngr::instance && NaturalMngr::instance) {
            // The ids are copied into a vector, the form in which DropItem is handed its list.
            const auto& stones = NaturalMngr::instance->meteorIDs;
            DropItemMngr::instance->DropItem(std::vector<int>(stones.begin(), stones.end()),
                                             altar->transform().Position());
        }
        if (MessageMngr::instance) MessageMngr::instance->ShowMessage(kNoticeTimedOut);
        // No longer the fight's altar before it goes, so that its going does not end the fight
        // a second time.
        curAltarObj.Reset();
        altar->SetActive(false);
    }
    if (NPCMngr::instance) NPCMngr::instance->ForceDestroyBoss();
    EndFight();
}

void BossSystem::PickUpAltar() {
    if (!calledBoss) return;
    // Forgetting the altar also stops beams still to come, as BossPositionEffect needs it for
    // their starting point.
    curAltarObj.Reset();
    RunEvents::Report("boss fight ended: altar removed");
    ShowTimer(false);
    if (NPCMngr::instance) NPCMngr::instance->ForceDestroyBoss();
    EndFight();
}

engine::Json BossSystem::Summary() {
    const BossSystem* boss = instance.Get();
    if (!boss) return engine::Json();
    const BossTimer* timer = UIMngr::instance ? UIMngr::instance->bossTimer.Get() : nullptr;
    // Stays null unless the timer's window is showing, so a reader can tell no countdown from one
    // at zero.
    engine::Json     left;
    if (timer && timer->gameObject().ActiveInHierarchy()) left = engine::FloatForJson(timer->curTime);
    return {{"calledBoss", boss->calledBoss}, {"timeRemaining", left}};
}

} // namespace vorrowdun
