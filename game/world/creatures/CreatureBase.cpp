/*
 * Gives creatures their common life: set-up, scanning for targets, turning, blows, damage,
 * debuffs, death and the return to the pool. OnCreate looks up the parts once, while OnEnable
 * resets the state for each life and starts the routines. FindBuildTarget keeps nearBuildTr up to
 * date, and both Blow and AimPoint prefer that structure to the player. Damage goes from Hurt
 * through TakeBlow to Die, which clears isLive and so ends the scan. Clip speeds and the agent's
 * speed are held outside the fields and have to be set along with them.
 */
#include "game/world/creatures/CreatureBase.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/core/feedback/EffectMngr.h"
#include "game/core/player/PlayerCtrl.h"
#include "game/core/run/GameMngr.h"
#include "game/core/run/VDSystem.h"
#include "game/inventory/DropItemMngr.h"
#include "game/world/creatures/NPCMngr.h"
#include "game/world/naturals/NaturalObject.h"
#include "game/world/structures/BuildItem.h"

namespace vorrowdun {

namespace {

constexpr float kDeathDelay = 4.0f; // dead, then back into the pool

// The clip layers: death over a hit over an attack over walking and idling.
// clang-format off
constexpr struct { const char* clip; int layer; } kClipLayers[] = {
    {"Dead",   5},
    {"Hurt",   4},
    {"Attack", 3},
    {"Walk",   1},
    {"Idle",   1},
};
// clang-format on

} // namespace

// ---------------------------------------------------------------- lifecycle

void CreatureBase::OnCreate() {
    VD         = VDSystem::Find();
    creatureTr = transform();
    agent      = gameObject().GetComponent<engine::NavAgent>();
    if (engine::GameObject* player = engine::FindWithTag("Player")) playerTr = player->GetTransform();
    if (engine::Transform* model = transform().Find("Model"))
        animation = model->gameObject().GetComponent<engine::Animator>();
    if (engine::Transform* mesh = transform().Find("Model/Mesh3D"))
        meshRender = mesh->gameObject().GetComponent<engine::Renderer>();
    // Kept so that the bright material of a hit can be undone, also when a life ended in the
    // middle of one.
    if (meshRender) oriMaterial_ = meshRender->GetMaterial();
    if (animation) {
        for (const auto& row : kClipLayers) {
            engine::AnimationState* state = animation->State(row.clip);
            if (!state) {
                // A model without its death clip still lives and dies, only without that clip.
                if (std::string_view(row.clip) == "Dead")
                    engine::Log::Warn("creature without a death clip: " + gameObject().Name());
                continue;
            }
            state->SetLayer(row.layer);
        }
    }
    // A sphere is preferred, and a capsule is taken only when there is none. Colliders of other
    // shapes are not chosen, so Die does not switch them off.
    for (engine::Collider* collider : gameObject().GetComponents<engine::Collider>())
        if (collider->Kind() == engine::ShapeKind::Sphere) {
            thisCollider = collider;
            break;
        }
    if (!thisCollider)
        for (engine::Collider* collider : gameObject().GetComponents<engine::Collider>())
            if (collider->Kind() == engine::ShapeKind::Capsule) {
                thisCollider = collider;
                break;
            }
}

void CreatureBase::OnStart() {
    if (meshRender && oriMaterial_) meshRender->SetMaterial(oriMaterial_);
    hp        = creature.maxHp;
    atkPower  = creature.atkPower;
    runSpeed  = creature.runSpeed;
    walkSpeed = creature.walkSpeed;
    SetAttackClipSpeed(creature.atkSpeed);
    nearBuildScript.Reset();
    nearBuildTr.Reset();
    // The agent halts a little inside the attack distance, so that the distance test in Blow can
    // pass once it has arrived.
    if (agent) agent->SetStoppingDistance(creature.atkDist - kAgentStopShort);
}

void CreatureBase::OnEnable() {
    if (meshRender && oriMaterial_) meshRender->SetMaterial(oriMaterial_);
    SetCulling(engine::AnimationCulling::OnlyWhileVisible);
    // Set before the routines start, since FindBuildTarget runs only while it is true.
    isLive = true;
    if (thisCollider) thisCollider->SetEnabled(true);
    StartRoutine("CheckCreatureState", CheckCreatureState());
    creatureState = CreatureState::Idle;
    hp            = creature.maxHp;
    atkPower      = creature.atkPower;
    // A life starts free of the last one's debuffs: a creature slowed or weakened when it died
    // would otherwise keep that in every later life, since the timers that undo them end with it.
    walkSpeed      = creature.walkSpeed;
    runSpeed       = creature.runSpeed;
    atkPowerDown   = false;
    atkSpeedDown   = false;
    powerDownCount = powerDownMaxCount = 0.0f;
    speedDownCount = speedDownMaxCount = 0.0f;
    // The clips keep their own speeds, so resetting the fields above would not undo a slowing of
    // the animation.
    SetAttackClipSpeed(creature.atkSpeed);
    SetWalkClipSpeed(walkSpeed * walkAniSpeed);
    nearBuildScript.Reset();
    nearBuildTr.Reset();
    StartRoutine("FindBuildTarget", FindBuildTarget());
}

void CreatureBase::OnDisable() {
    // The list holds plain pointers to colliders of other objects, which may be gone before the
    // next life.
    targetsInViewRadius.clear();
}

// ---------------------------------------------------------------- helpers

void CreatureBase::CrossFade(const std::string& clip, float seconds) const {
    if (animation) animation->FadeTo(clip, seconds);
}

void CreatureBase::BlendFull(const std::string& clip) const {
    if (animation) animation->Blend(clip);
}

void CreatureBase::SetAgentSpeed(float speed) const {
    if (agent) agent->SetSpeed(speed);
}

void CreatureBase::SetWalkClipSpeed(float speed) const {
    if (!animation) return;
    if (engine::AnimationState* walk = animation->State(ani.walk_Ani)) walk->SetSpeed(speed);
}

void CreatureBase::SetAttackClipSpeed(float speed) const {
    if (!animation) return;
    if (engine::AnimationState* attack = animation->State(ani.attack_Ani)) attack->SetSpeed(speed);
}

void CreatureBase::SetCulling(engine::AnimationCulling culling) const {
    if (animation) animation->SetCulling(culling);
}

void CreatureBase::SetDestination(engine::Vector3 point) const {
    if (agent) agent->SetDestination(point);
}

bool CreatureBase::PlayerAlive() const {
    return VD && VD->playerCtrl && VD->playerCtrl->isLive;
}

void CreatureBase::HurtPlayer(float damage) const {
    if (VD && VD->playerCtrl) VD->playerCtrl->HurtFromCreature(damage, creature.creatureID);
}

engine::Vector3 CreatureBase::PlayerPosition() const {
    return playerTr ? playerTr->Position() : engine::Vector3{};
}

void CreatureBase::ScanAround(float radius) {
    targetsInViewRadius = engine::QuerySphere(Position(), radius, targetMask);
}

void CreatureBase::BloodEffect() const {
    // 28 is the fallback when no manager is there to name the effect.
    const int effect = NPCMngr::instance ? NPCMngr::instance->bloodEffectID : 28;
    if (EffectMngr::instance) EffectMngr::instance->SetActiveObject(effect, transform());
}

// ---------------------------------------------------------------- turning

void CreatureBase::StartRotation() {
    // A second call while turning changes nothing, so callers may repeat it freely.
    if (updateRotation) return;
    updateRotation = true;
    StartRoutine("RotateTowards", RotateTowards());
}

void CreatureBase::StopRotation() {
    // Only the flag is cleared; RotateTowards sees it when it next wakes and ends by itself.
    updateRotation = false;
}

engine::Routine CreatureBase::RotateTowards() {
    while (updateRotation) {
        direction = (AimPoint() - Position()).Normalized();
        // Height is left out so that the creature turns without tilting. A target straight above
        // or below leaves no heading, and then the rotation stays as it is. Otherwise each frame
        // covers a share of the remaining angle: with a rotationSpeed of 5 and a frame of 0.02 s,
        // a tenth.
        const engine::Vector3 flat{direction.x, 0.0f, direction.z};
        if (flat.x != 0.0f || flat.z != 0.0f)
            transform().SetRotation(engine::Quaternion::Slerp(transform().Rotation(),
                                                              engine::Quaternion::LookRotation(flat),
                                                              engine::Time::Delta() * rotationSpeed));
        co_await engine::NextFrame();
    }
}

// ---------------------------------------------------------------- the base behaviour

engine::Routine CreatureBase::CheckCreatureState() {
    // The base decides nothing: its routine ends after one frame.
    co_await engine::NextFrame();
}

void CreatureBase::Attack() {
    Blow(1.0f);
}

// structureTimes raises the damage to structures only. With an atkPower of 10 and a factor of 2, a
// structure takes 20 and the player 10.
void CreatureBase::Blow(float structureTimes) {
    if (nearBuildTr) {
        // A structure is hit wherever it stands; one gone or felled lets the creature go.
        if (!nearBuildTr->gameObject().ActiveInHierarchy() || !nearBuildScript ||
            !nearBuildScript->Hurt(atkPower * structureTimes)) {
            // Both references go together, and the next blow is then aimed at the player unless a
            // scan has found another structure.
            nearBuildTr.Reset();
            nearBuildScript.Reset();
        }
        // A blow at a structure never also reaches the player, even if that structure has just
        // fallen.
        return;
    }
    if (!PlayerAlive()) return;
    // Measured anew when the blow lands, so a player who has stepped out of reach since the attack
    // began is not hurt.
    distance = engine::Distance(PlayerPosition(), Position());
    if (distance <= creature.atkDist) HurtPlayer(atkPower);
}

engine::Vector3 CreatureBase::AimPoint() const {
    return nearBuildTr ? nearBuildTr->Position() : PlayerPosition();
}

bool CreatureBase::Hurt(float damage) {
    // A creature already at zero is not killed twice, which would repeat its drops and its count
    // as a kill.
    if (hp <= 0.0f) return false;
    // True means it lives on. With 30 hp, a blow of 20 leaves 10 and returns true; another of 20
    // brings it to zero, runs Death and returns false.
    if (TakeBlow(damage, 0.0f)) return true;
    Death();
    return false;
}

// Applies the hit but does not kill: on false the caller has to start the death. A fade above zero
// crossfades to the hurt clip over that time, while zero blends it in.
bool CreatureBase::TakeBlow(float damage, float fade) {
    BloodEffect();
    creatureState = CreatureState::Hurt;
    if (fade > 0.0f)
        CrossFade(ani.hurt_Ani, fade);
    else
        BlendFull(ani.hurt_Ani);
    StartRoutine("ChangeMaterial", ChangeMaterial());
    hp -= damage;
    if (hp > 0.0f) return true;
    // Held at zero, so hp does not stay negative after a blow larger than what was left.
    hp = 0.0f;
    return false;
}

engine::Routine CreatureBase::ChangeMaterial() {
    const NPCMngr* mngr = NPCMngr::instance.Get();
    if (meshRender && mngr) {
        const auto& bright = mngr->BrightMTLGroup;
        // An index outside the group leaves the material as it is; the wait and the restoring
        // below still run.
        if (creature.MTLIndex >= 0 && static_cast<std::size_t>(creature.MTLIndex) < bright.size())
            meshRender->SetMaterial(bright[static_cast<std::size_t>(creature.MTLIndex)]);
    }
    if (GameMngr::instance)
        co_await GameMngr::instance->delay15Sec;
    else
        co_await engine::WaitSeconds(0.15f);
    if (meshRender && oriMaterial_) meshRender->SetMaterial(oriMaterial_);
}

// The one path for all deaths here. drops decides about items, coins and the kill count together,
// so a forced death gives none of them; randomDrops only chooses how the items are dropped.
void CreatureBase::Die(bool drops, bool randomDrops) {
    if (agent) agent->Stop();
    StopRotation();
    // Ends the scan and the growl, both of which loop on this flag.
    isLive        = false;
    creatureState = CreatureState::Death;
    BlendFull(ani.dead_Ani);
    // The body stays in the scene until it is pooled, but this collider no longer takes part in
    // collisions.
    if (thisCollider) thisCollider->SetEnabled(false);
    if (drops) {
        // Read once for both drops: items appear one unit above this point, coins at the point
        // itself.
        const engine::Vector3 at = Position();
        if (DropItemMngr* ground = DropItemMngr::instance.Get()) {
            if (randomDrops)
                ground->RandomDropItem(creature.dropItems, at + engine::Vector3{0.0f, 1.0f, 0.0f});
            else
                ground->DropItem(creature.dropItems, at + engine::Vector3{0.0f, 1.0f, 0.0f});
            ground->DropCoin(creature.score, at);
        }
        if (NPCMngr::instance) NPCMngr::instance->CountKilled(creature);
    }
    StartRoutine("PushObjectPool", PushObjectPool());
}

void CreatureBase::Death() {
    Die(true, false);
}

void CreatureBase::ForceDeath() {
    Die(false, false);
}

engine::Routine CreatureBase::PushObjectPool() {
    co_await engine::WaitSeconds(kDeathDelay);
    if (NPCMngr::instance) NPCMngr::instance->SpawnAnimalObj(index);
    // Last, because switching the object off also ends its routines, this one among them.
    gameObject().SetActive(false);
}

// ---------------------------------------------------------------- debuffs

void CreatureBase::AttackPowerDown(float percent, float time) {
    // A second debuff restarts the clock with its own time but keeps the first strength. After 20
    // % for 5 s, one of 50 % for 3 s arriving at 4 s leaves it at 20 % until about 7 s.
    if (atkPowerDown) {
        powerDownCount    = 0.0f;
        powerDownMaxCount = time;
        return;
    }
    atkPowerDown      = true;
    powerDownMaxCount = time;
    // Taken from the creature's data, not from the current value: a base of 10 with a percent of
    // 0.3 gives 7.
    atkPower          = creature.atkPower - creature.atkPower * percent;
    StartRoutine("PowerDownCount", PowerDownCount());
}

engine::Routine CreatureBase::PowerDownCount() {
    powerDownCount = 0.0f;
    for (;;) {
        co_await engine::NextFrame();
        powerDownCount += engine::Time::Delta();
        if (powerDownCount > powerDownMaxCount) {
            atkPower     = creature.atkPower;
            atkPowerDown = false;
            co_return;
        }
    }
}

void CreatureBase::AttackSpeedDown(float percent, float time) {
    // As with attack power, a repeat renews the time and ignores the new percent, so slowings do
    // not add up.
    if (atkSpeedDown) {
        speedDownCount    = 0.0f;
        speedDownMaxCount = time;
        return;
    }
    atkSpeedDown = true;
    // percent is a fraction: 0.4 turns an attack speed of 1 into 0.6, and the same share is taken
    // from walking and running.
    SetAttackClipSpeed(creature.atkSpeed - creature.atkSpeed * percent);
    walkSpeed = creature.walkSpeed - creature.walkSpeed * percent;
    runSpeed  = creature.runSpeed - creature.runSpeed * percent;
    SetWalkClipSpeed(runSpeed * walkAniSpeed);
    // The agent was given its speed as a number and does not follow the field, so it is told
    // directly.
    SetAgentSpeed(runSpeed);
    speedDownMaxCount = time;
    StartRoutine("SpeedDownCount", SpeedDownCount());
}

engine::Routine CreatureBase::SpeedDownCount() {
    speedDownCount = 0.0f;
    while (atkSpeedDown) {
        co_await engine::NextFrame();
        speedDownCount += engine::Time::Delta();
        if (speedDownCount >= speedDownMaxCount) {
            walkSpeed = creature.walkSpeed;
            runSpeed  = creature.runSpeed;
            SetAttackClipSpeed(1.0f); // the attack speed of every row
            // Clearing the flag ends the loop and lets a new slowing take effect in full.
            atkSpeedDown = false;
        }
    }
}

// ---------------------------------------------------------------- the scan

void CreatureBase::Search(bool withTrees) {
    // The result is left in tempTargetObj and tempDist, which the caller must reset first, as only
    // something nearer than tempDist is taken.
    const engine::Vector3 here = Position();
    for (engine::Collider* collider : targetsInViewRadius) {
        engine::GameObject& obj  = collider->gameObject();
        bool                fits = obj.CompareTag("Structure") || obj.CompareTag("Player");
        if (!fits && withTrees && obj.CompareTag("Vegetation")) {
            // Of the vegetation, only what the user created counts as a target.
            const NaturalObject* tree = obj.GetComponent<NaturalObject>();
            fits                      = tree && tree->userCreated;
        }
        if (!fits) continue;
        dstToTarget = engine::Distance(obj.GetTransform().Position(), here);
        // At equal distances the first one found is kept.
        if (dstToTarget < tempDist) {
            tempDist      = dstToTarget;
            tempTargetObj = obj;
        }
    }
}

void CreatureBase::SearchNearTarget() {
    Search(false);
}

void CreatureBase::SearchNearTargetWithTree() {
    Search(true);
}

engine::Routine CreatureBase::FindBuildTarget() {
    while (isLive) {
        // No scan during an attack, so the structure being struck is not exchanged before the blow
        // lands.
        if (creatureState != CreatureState::Attack && !goBack) {
            // Each scan starts from a large distance; one left from the last scan would hide
            // targets that are farther away.
            tempDist = 1000.0f;
            tempTargetObj.Reset();
            ScanAround(creature.findRange);
            if (targetsInViewRadius.empty()) {
                // Clearing the transform is enough: Blow and AimPoint test it first and turn to
                // the player without it.
                nearBuildTr.Reset();
            } else {
                SearchNearTarget();
                engine::GameObject* found = tempTargetObj.Get();
                if (!found) {
                    nearBuildTr.Reset();
                } else if (found->CompareTag("Structure")) {
                    nearBuildTr     = found->GetTransform();
                    nearBuildScript = found->GetComponent<BuildItem>();
                    // Only the first find sends the creature on its way. While beginTracing is
                    // set, later scans still change which structure is hit, but not the
                    // destination.
                    if (creature.firstPcAtk && !beginTracing) {
                        target = nearBuildTr;
                        SetDestination(nearBuildTr->Position());
                        beginTracing = true;
                    }
                } else if (found->CompareTag("Player") && creature.firstPcAtk && !beginTracing) {
                    StartTracing();
                }
            }
            // Emptied before the wait, so that no collider pointer is kept while its object may
            // disappear.
            targetsInViewRadius.clear();
        }
        co_await delayFrame1;
    }
}

} // namespace vorrowdun
