/*
 * Runs one cast as three routines that share two flags: `possible` gates the next cast and
 * `attacking` keeps the pulses going. Working lowers the first and raises the second, WorkTimer
 * ends the pulses, and CoolDown makes the tower ready again. What a pulse does and which things it
 * reaches is left to the derived kinds, through Attack, Track and ClearList.
 */
#include "game/world/structures/SkillTowerBase.h"

#include "game/core/feedback/EffectMngr.h"
#include "game/core/run/RunEvents.h"
#include "game/world/structures/BuildItem.h"
#include "game/world/structures/InRange.h"

#include <string>

namespace vorrowdun {

void SkillTowerBase::OnCreate() {
    if (engine::Transform* sign = transform().Find(kSignPath)) coolTimeSignObj = sign->gameObject();
}

void SkillTowerBase::OnStart() {
    if (const BuildItem* structure = gameObject().GetComponentInParent<BuildItem>()) {
        power = structure->item.itemPower;
        range = structure->item.itemRange;
    }
    workTime = 30.0f;
    SizeRange(transform(), range);
    reloadTime = 2.0f;
    // Counted from the cast, not from the end of the work: 2 * 30 = 60 s, so the tower rests for
    // 30 s after its last pulses.
    coolTime   = 2.0f * workTime;
}

void SkillTowerBase::OnEnable() {
    if (coolTimeSignObj) coolTimeSignObj->SetActive(true);
    attacking = false;
    // A tower shown again is ready at once, whatever was left of its cool-down.
    possible  = true;
    ClearList();
}

void SkillTowerBase::OnDisable() {
    possible = false;
    // An effect still playing is hidden along with the tower instead of lasting out its work time.
    if (effect && effect->ActiveSelf()) effect->SetActive(false);
    effect.Reset();
}

void SkillTowerBase::CastSkill() {
    if (!possible) return;
    if (const BuildItem* structure = gameObject().GetComponentInParent<BuildItem>())
        RunEvents::Report("cast item " + std::to_string(structure->item.itemID));
    if (EffectMngr* effects = EffectMngr::instance.Get())
        effect = effects->SetActiveReturnObject(skillEffectID, transform(), workTime);
    // The work timer starts first, so that at the end of the work time it stops the pulses
    // before a pulse due in the same frame is sent.
    StartRoutine(WorkTimer());
    StartRoutine(CoolDown());
    StartRoutine(Working());
}

void SkillTowerBase::Attack() {}

engine::Routine SkillTowerBase::Working() {
    possible  = false;
    attacking = true;
    while (attacking) {
        // The first pulse goes out without a wait. With 30 s of work and 2 s between pulses they
        // fall at about 0, 2, 4 and so on to 28 s, fifteen at most.
        Attack();
        co_await engine::WaitSeconds(reloadTime);
    }
}

engine::Routine SkillTowerBase::WorkTimer() {
    co_await engine::WaitSeconds(workTime);
    attacking = false;
}

engine::Routine SkillTowerBase::CoolDown() {
    if (coolTimeSignObj) coolTimeSignObj->SetActive(false);
    co_await engine::WaitSeconds(coolTime);
    if (coolTimeSignObj) coolTimeSignObj->SetActive(true);
    if (EffectMngr* effects = EffectMngr::instance.Get()) effects->SetActiveObject(kReadyEffect, transform());
    possible = true;
}

engine::Vector3 SkillTowerBase::Centre() {
    return RangeCentre(transform());
}

void SkillTowerBase::OnTriggerEnter(engine::Collider& other) {
    if (other.gameObject().CompareTag(targetTag)) Track(other.gameObject(), true);
}

void SkillTowerBase::OnTriggerExit(engine::Collider& other) {
    if (other.gameObject().CompareTag(targetTag)) Track(other.gameObject(), false);
}

} // namespace vorrowdun
