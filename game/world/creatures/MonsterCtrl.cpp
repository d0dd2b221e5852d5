/*
 * Drives a zombie or lured monster through two loops that run side by side while it lives. The
 * scan loop picks a nearby tree or structure; the state loop measures the distance to that, else
 * to the player, and walks, runs or plays the attack clip. The clip's event then calls Attack,
 * which lands the blow and drops a target that is gone. The loops and Attack share nearTreeTarget,
 * nearBuildTr and firstBuildObj, and at most one of the first two is meant to be set, with the
 * tree checked first.
 */
#include "game/world/creatures/MonsterCtrl.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/math/Quaternion.h"
#include "game/core/feedback/EffectMngr.h"
#include "game/world/creatures/NPCMngr.h"
#include "game/world/creatures/WideBlow.h"
#include "game/world/naturals/NaturalObject.h"
#include "game/world/structures/BuildItem.h"
#include "game/world/structures/BuildMngr.h"

namespace vorrowdun {

namespace {

// clang-format off
constexpr struct { int creatureID; int effectID; } kAttackEffects[] = {
    {MonsterCtrl::kThrower, 37}, // "Bullet_Candy", thrown
    {MonsterCtrl::kBomber,  38}, // "Explode_Boomber"
};
// clang-format on
constexpr int   kDustEffect = 12; // "Dust_Small", every other creature's
constexpr float kDeathDelay = 4.0f;

void ShowEffect(int id, engine::Transform& at) {
    if (EffectMngr::instance) EffectMngr::instance->SetActiveObject(id, at);
}

} // namespace

// ---------------------------------------------------------------- lifecycle

void MonsterCtrl::Strengthen() {
    // Scales from the row's values, not the current ones, so repeated calls don't compound: maxHp
    // 100 at power 1.5 gives 150 each time. Lured monsters keep what the base class gave them.
    if (!IsZombie()) return;
    const float power = NPCMngr::instance ? NPCMngr::instance->zombiePowerPer : 1.0f;
    hp                = creature.maxHp * power;
    atkPower          = creature.atkPower * power;
}

void MonsterCtrl::OnStart() {
    // The base class goes first, so that the scaled values of Strengthen are the last ones
    // written. The creature's row must be set by now, since its id chooses the effect and the
    // hand.
    CreatureBase::OnStart();
    atkEffectID = kDustEffect;
    for (const auto& row : kAttackEffects)
        if (row.creatureID == creature.creatureID) atkEffectID = row.effectID;
    if (creature.creatureID == kThrower) handPosition = transform().Find(kHandPath);
    Strengthen();
    target = playerTr;
    if (playerTr) SetDestination(playerTr->Position());
}

void MonsterCtrl::OnEnable() {
    CreatureBase::OnEnable();
    Strengthen();
}

void MonsterCtrl::OnDisable() {
    CreatureBase::OnDisable();
    // A pooled creature is used again, so the provoked flag and the turning must not carry over
    // into its next life.
    beginTracing = false;
    StopRotation();
}

// ---------------------------------------------------------------- the chase

void MonsterCtrl::SetTarget() {
    beginTracing = true;
    // The draws 0 to 7 of the eleven go for the player, 8 to 10 for a structure. When no structure
    // can be chosen, the player is the target after all.
    if (engine::Random::IntInRange(0, kReleaseDraws) < kPlayerBelow) {
        // Going for the player leaves the structure of an earlier life as it was.
        target = playerTr;
    } else {
        firstBuildObj = BuildMngr::instance ? BuildMngr::instance->ChoiceBuild() : nullptr;
        if (firstBuildObj) {
            firstBuildTr = firstBuildObj->GetTransform();
            target       = firstBuildTr;
        } else {
            firstBuildTr.Reset();
            target = playerTr;
        }
    }
    if (target) SetDestination(target->Position());
}

void MonsterCtrl::BackToPlayer() {
    target = playerTr;
    if (playerTr) SetDestination(playerTr->Position());
}

engine::Routine MonsterCtrl::CheckCreatureState() {
    while (isLive) {
        // The order tree, structure, player is the same as in AimPoint and Attack, so that the
        // distance, the facing and the blow concern one target. A structure picked at release
        // isn't measured here: it can be struck only after the scan has taken it as nearBuildTr.
        if (nearTreeTarget) {
            distance = engine::Distance(nearTreeTarget->GetTransform().Position(), Position());
        } else if (nearBuildTr) {
            distance = engine::Distance(nearBuildTr->Position(), Position());
        } else {
            distance = engine::Distance(PlayerPosition(), Position());
            // Fallen too far behind the player, with nothing of its own to go for: it catches up.
            if (distance > creature.limitWaypointDist && !firstBuildObj && NPCMngr::instance) {
                // The agent is off during the jump so that it doesn't hold the creature to its old
                // place on the navigation mesh. The distance is then measured again, because the
                // old value would choose the wrong gait below.
                if (agent) agent->SetEnabled(false);
                transform().SetPosition(NPCMngr::instance->SearchPosNearPC());
                if (agent) agent->SetEnabled(true);
                BackToPlayer();
                distance = engine::Distance(PlayerPosition(), Position());
            }
        }
        // With atkDist 2 and traceDist 10, a distance of 1.5 attacks, 6 runs and 15 walks. This
        // branch only plays the clip; the damage comes from the clip's event.
        if (distance <= creature.atkDist) {
            StartRotation();
            SetCulling(engine::AnimationCulling::Always); // its blow lands off screen too
            creatureState = CreatureState::Attack;
            CrossFade(ani.attack_Ani, 0.2f);
            co_await delayFrame07;
            continue;
        }
        if (distance <= creature.traceDist) {
            SetAgentSpeed(runSpeed);
            SetWalkClipSpeed(runSpeed * walkAniSpeed);
            StartRotation();
        } else {
            SetAgentSpeed(walkSpeed);
            SetWalkClipSpeed(walkSpeed * walkAniSpeed);
            StopRotation();
        }
        creatureState = CreatureState::Trace;
        // The structure picked at release leads until the scan finds something nearer at hand;
        // once inactive it is passed over.
        if (firstBuildObj && firstBuildObj->ActiveInHierarchy()) {
            target = firstBuildTr;
        } else if (nearTreeTarget) {
            target = nearTreeTarget->GetTransform();
        } else if (nearBuildTr) {
            target = nearBuildTr;
        } else {
            target = playerTr;
        }
        // Out of reach of the player, it stops asking for a way there.
        const bool playerOutOfReach =
            target == playerTr && agent && agent->PathStatus() == engine::NavPathStatus::Partial;
        if (target && !playerOutOfReach) SetDestination(target->Position());
        CrossFade(ani.walk_Ani, 0.2f);
        co_await delayFrame1;
    }
}

engine::Vector3 MonsterCtrl::AimPoint() const {
    return nearTreeTarget ? nearTreeTarget->GetTransform().Position() : CreatureBase::AimPoint();
}

// ---------------------------------------------------------------- the scan

void MonsterCtrl::SearchFirstTower() {
    // Takes the first tower in the scan's order, not the nearest. Other structures are ignored,
    // and with no tower tempTargetObj stays empty as the caller left it.
    for (engine::Collider* collider : targetsInViewRadius) {
        engine::GameObject& obj = collider->gameObject();
        if (!obj.CompareTag("Structure")) continue;
        const BuildItem* build = obj.GetComponentInParent<BuildItem>();
        if (!build) continue;
        if (build->buildType == BuildType::Attack || build->buildType == BuildType::BuffTower ||
            build->buildType == BuildType::NerfTower) {
            tempTargetObj = obj;
            return;
        }
    }
}

engine::Routine MonsterCtrl::FindBuildTarget() {
    while (isLive) {
        // A structure or tree once taken is kept until a blow finds it gone.
        if (creatureState != CreatureState::Attack && !nearBuildTr && !nearTreeTarget) {
            tempDist = 1000.0f;
            tempTargetObj.Reset();
            ScanAround(creature.findRange);
            if (targetsInViewRadius.empty()) {
                nearBuildTr.Reset();
            } else {
                if (firstTower)
                    SearchFirstTower();
                else if (agent && !agent->Enabled())
                    SearchNearTarget();
                else if (agent && agent->PathStatus() == engine::NavPathStatus::Partial)
                    SearchNearTargetWithTree(); // blocked: the player's own trees are in the way
                else
                    SearchNearTarget();
                engine::GameObject* found = tempTargetObj.Get();
                if (!found) {
                    nearBuildTr.Reset();
                    nearTreeTarget.Reset();
                } else {
                    // Any find ends the trip to the structure picked at release. If the find is
                    // the player, neither tag below matches and the state loop heads for the
                    // player.
                    firstBuildObj.Reset();
                    firstBuildTr.Reset();
                    if (found->CompareTag("Structure")) {
                        nearBuildTr     = found->GetTransform();
                        nearBuildScript = found->GetComponentInParent<BuildItem>();
                        nearTreeTarget.Reset();
                    } else if (found->CompareTag("Vegetation")) {
                        nearTreeTarget = found;
                        nearBuildTr.Reset();
                    }
                }
            }
            targetsInViewRadius.clear();
        }
        co_await delayFrame1;
    }
}

// ---------------------------------------------------------------- blows

void MonsterCtrl::Throw(engine::Transform& at, float power) const {
    // Creatures without a hand found in the model throw from their own position.
    engine::Transform* hand = handPosition ? handPosition.Get() : &transform();
    if (EffectMngr::instance) EffectMngr::instance->SetActiveObject(atkEffectID, *hand, at, power);
}

void MonsterCtrl::Attack() {
    // The clip's event can still arrive after death, and a dead creature must not strike.
    if (!isLive) return;
    if (creature.doWide) {
        StartRoutine("WideAttack", WideAttack());
        ShowEffect(atkEffectID, transform());
        if (creature.creatureID == kBomber) ForceDeath(); // it dies in its own blast
        return;
    }
    if (creature.creatureID == kThrower) {
        if (nearTreeTarget) {
            if (nearTreeTarget->ActiveInHierarchy()) {
                Throw(nearTreeTarget->GetTransform(), atkPower * kThrowAtTree);
            } else {
                nearTreeTarget.Reset();
                BackToPlayer();
            }
        } else if (nearBuildTr && !nearBuildTr->gameObject().ActiveInHierarchy()) {
            nearBuildScript.Reset();
            nearBuildTr.Reset();
            BackToPlayer();
        } else if (nearBuildTr) {
            Throw(*nearBuildTr, atkPower);
        } else if (PlayerAlive() && playerTr) {
            Throw(*playerTr, atkPower); // the stone decides whether it hits
        }
        return;
    }
    if (creature.creatureID == kBulky) ShowEffect(atkEffectID, transform());
    if (nearTreeTarget) {
        NaturalObject* tree = nearTreeTarget->GetComponent<NaturalObject>();
        if (nearTreeTarget->ActiveInHierarchy() && tree) {
            // With atkPower 10 a tree takes 50. A false result means the tree is finished; letting
            // go of it allows the next scan to choose again.
            if (!tree->HurtFromNPC(atkPower * kBlowOnTree)) nearTreeTarget.Reset();
        } else {
            nearTreeTarget.Reset();
            BackToPlayer();
        }
        return;
    }
    if (nearBuildTr) {
        if (!nearBuildTr->gameObject().ActiveInHierarchy() || !nearBuildScript) {
            nearBuildScript.Reset();
            nearBuildTr.Reset();
            BackToPlayer();
        } else if (!nearBuildScript->Hurt(atkPower)) {
            nearBuildScript.Reset();
            nearBuildTr.Reset();
        }
        return;
    }
    // The reach is measured again because the player may have stepped away between the start of
    // the clip and its event.
    if (PlayerAlive() && engine::Distance(PlayerPosition(), Position()) <= creature.atkDist)
        HurtPlayer(atkPower);
}

engine::Routine MonsterCtrl::WideAttack() {
    // With atkDist 2 and atkPower 10 the blast reaches 4 and deals 10 to the player, 100 to
    // structures and 80 to plants.
    ScanAround(creature.atkDist * kBlastReach);
    WideBlow blow;
    blow.player                                                = atkPower;
    blow.structure                                             = atkPower * kBlastOnStructure;
    blow.plant                                                 = atkPower * kBlastOnPlant;
    blow.creatureID                                            = creature.creatureID;
    // The targets are held as references and the shared scan list is emptied before the first
    // wait, as other scans may refill it meanwhile. A target that disappears between hits then
    // reads as null and is skipped.
    const std::vector<engine::Ref<engine::GameObject>> targets = WideBlow::Targets(targetsInViewRadius);
    targetsInViewRadius.clear();
    for (const engine::Ref<engine::GameObject>& each : targets)
        if (engine::GameObject* obj = each.Get(); obj && blow.Strike(*obj))
            co_await engine::WaitSeconds(0.01f);
}

bool MonsterCtrl::Hurt(float damage) {
    // A blow on a creature already without HP stops here, so that Death and its drops can't happen
    // twice.
    if (hp <= 0.0f) return false;
    if (TakeBlow(damage, 0.2f)) return true;
    Death();
    return false;
}

// This hides the base class's Death, which isn't virtual: a call through a CreatureBase pointer or
// reference would run the base version instead.
void MonsterCtrl::Death() {
    Die(true, true);
}

engine::Routine MonsterCtrl::PushObjectPool() {
    co_await engine::WaitSeconds(kDeathDelay);
    // The respawn runs on the manager because this object is switched off right after. The index
    // tells it which pool entry to bring back.
    if (IsZombie() && NPCMngr::instance)
        NPCMngr::instance->StartRoutine(NPCMngr::instance->SpawnZombie(index));
    gameObject().SetActive(false);
}

} // namespace vorrowdun
