/*
 * Turns a touch of the target's own collider into damage and counts the flight in steps. Showing
 * the object resets the count and starts the PathUpdate of the concrete class, which can call
 * Advance and TargetShown as it goes. A touch runs through OnTriggerEnter to HitTarget, and only a
 * hit that counts reaches Finish.
 */
#include "game/world/structures/ProjectileBase.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "game/core/player/PlayerCtrl.h"
#include "game/world/creatures/CreatureBase.h"
#include "game/world/naturals/NaturalObject.h"
#include "game/world/structures/BuildItem.h"

namespace vorrowdun {

void ProjectileBase::OnCreate() {
    trail = gameObject().GetComponentInChildren<engine::TrailRenderer>(true);
}

void ProjectileBase::OnEnable() {
    distance = 0.0f;
    StartRoutine("PathUpdate", PathUpdate());
}

engine::Routine ProjectileBase::PathUpdate() {
    co_return;
}

void ProjectileBase::SetValue(engine::Transform& tg, float power) {
    target       = tg;
    damageAmount = power;
}

bool ProjectileBase::TargetShown() const {
    return target && target->gameObject().ActiveInHierarchy();
}

void ProjectileBase::Advance(float step) {
    transform().Translate(transform().Forward() * step);
    distance += step;
}

void ProjectileBase::Finish() {
    if (trail) trail->Clear();
    target.Reset();
    gameObject().SetActive(false);
}

void ProjectileBase::OnTriggerEnter(engine::Collider& other) {
    // Finish forgets the target, so a further touch in the same flight stops at this test and
    // cannot hurt twice.
    if (!target || &other.gameObject() != &target->gameObject()) return;
    if (HitTarget(other.gameObject())) Finish();
}

bool ProjectileBase::HitTarget(engine::GameObject& hit) const {
    if (enemy) {
        if (hit.CompareTag("Player")) {
            // A tagged object without the component still counts as hit: the projectile ends there
            // and hurts nothing.
            if (PlayerCtrl* player = hit.GetComponent<PlayerCtrl>())
                player->Hurt(damageAmount * kPlayerFactor, true);
            return true;
        }
        if (hit.CompareTag("Structure")) {
            // The collider may sit on a child of the structure. With the default damage of 5 a
            // structure takes 5 * 2.5 = 12.5.
            if (BuildItem* structure = hit.GetComponentInParent<BuildItem>())
                structure->Hurt(damageAmount * kStructureFactor);
            return true;
        }
        if (hit.CompareTag("Vegetation")) {
            if (NaturalObject* tree = hit.GetComponent<NaturalObject>())
                tree->HurtFromNPC(damageAmount * kTreeFactor);
            return true;
        }
        return false;
    }
    if (!hit.CompareTag("Creature")) return false;
    // With `attackable` off the creature keeps its health, but the flight still ends on it.
    if (attackable)
        if (CreatureBase* creature = hit.GetComponent<CreatureBase>()) creature->Hurt(damageAmount);
    return true;
}

} // namespace vorrowdun
