/*
 * Turns events raised by a creature's animation clips into sounds, blows and seed drops. OnCreate
 * finds the creature and ties each event name to a handler, and the handlers play through Play at
 * the model's position. Separately, OnEnable starts Growl for creatures that growl, which repeats
 * at random intervals until the creature is dead.
 */
#include "game/world/creatures/CreatureAudioCtrl.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "game/core/feedback/SoundMngr.h"
#include "game/inventory/DropItemMngr.h"
#include "game/world/creatures/CreatureBase.h"
#include "game/world/creatures/NPCMngr.h"

namespace vorrowdun {

namespace {

using State = CreatureBase::CreatureState;

} // namespace

void CreatureAudioCtrl::OnCreate() {
    creatureBase = gameObject().GetComponentInParent<CreatureBase>();
    // clang-format off
    OnMessage("AttackOn",     [this] { AttackOn(); });
    // The names must match those of the clips' events exactly, as the text is the only link
    // between them.
    OnMessage("WalkSound",    [this] { WalkSound(); });
    OnMessage("BoomberSound", [this] { BoomberSound(); });
    OnMessage("HurtOn",       [this] { HurtOn(); });
    OnMessage("DeadOn",       [this] { DeadOn(); });
    OnMessage("SeedDrop",     [this] { SeedDrop(); });
    OnMessage("FinishDead",   [this] { FinishDead(); });
    OnMessage("IdleOn",       [this] { IdleOn(); });
    // clang-format on
}

// The creature's own activation has made it alive by now: it comes first, its model after it.
void CreatureAudioCtrl::OnEnable() {
    if (creatureBase && creatureBase->isGrowl) StartRoutine("Growl", Growl());
}

void CreatureAudioCtrl::Play(const Clip& clip) const {
    if (SoundMngr::instance) SoundMngr::instance->Play3DSound(clip, transform().Position());
}

void CreatureAudioCtrl::AttackOn() {
    if (!creatureBase) return;
    creatureBase->Attack();
    Play(crtAudio.attack);
    if (creatureBase->animation)
        creatureBase->animation->SetCulling(engine::AnimationCulling::OnlyWhileVisible);
}

void CreatureAudioCtrl::WalkSound() {
    if (!creatureBase) return;
    const State state = creatureBase->creatureState;
    // The state is checked because a walk clip's event can arrive when the creature has already
    // turned to something else.
    if (state == State::Patrol || state == State::Trace) Play(crtAudio.walk);
}

void CreatureAudioCtrl::BoomberSound() {
    Play(crtAudio.walk);
}

void CreatureAudioCtrl::HurtOn() {
    Play(crtAudio.hurt);
}

void CreatureAudioCtrl::DeadOn() {
    Play(crtAudio.death);
}

void CreatureAudioCtrl::SeedDrop() {
    if (!creatureBase || creatureBase->creature.creatureType != Creature::CreatureType::Animal) return;
    // Of the draws 0 to 9, the values 0, 1 and 2 leave a seed.
    if (engine::Random::IntInRange(0, 10) < 3 && DropItemMngr::instance)
        DropItemMngr::instance->DropItem(kFarmSeed,
                                         transform().Position() + engine::Vector3{0.0f, 1.0f, 0.0f});
}

engine::Routine CreatureAudioCtrl::Growl() {
    while (creatureBase && creatureBase->isLive) {
        // The range used when there is no manager to give one, in seconds.
        engine::Vector2 wait{10.0f, 25.0f};
        if (NPCMngr::instance) wait = NPCMngr::instance->waitGrowlSound;
        co_await engine::WaitSeconds(engine::Random::FloatInRange(wait.x, wait.y));
        // The wait is long enough for the creature to go or die, so both are looked at again. A
        // dead one fails the state test, stays silent, and the loop then ends.
        if (!creatureBase) co_return;
        const State state = creatureBase->creatureState;
        if (state == State::Idle || state == State::Patrol || state == State::Trace) Play(crtAudio.walk);
    }
}

} // namespace vorrowdun
