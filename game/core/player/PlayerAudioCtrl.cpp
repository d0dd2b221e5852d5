/*
 * Turns the animation events of the player's model into sounds, footstep dust and calls on
 * PlayerCtrl. OnCreate binds the event names to methods, and OnStart fetches the player, the two
 * speakers and the shared dust objects. CheckSwingSound is the main junction: at the hit moment of
 * a swing it reads the player's state and passes control to SwingBuild, ScoopUp or Action. LieDown
 * and Getup run the two halves of the wake-up as routines of this component.
 */
#include "game/core/player/PlayerAudioCtrl.h"

#include "engine/core/World.h"
#include "game/core/feedback/EffectMngr.h"
#include "game/core/feedback/SoundMngr.h"
#include "game/core/player/PlayerCtrl.h"

namespace vorrowdun {

using PS = PlayerCtrl::PlayerState;

// The strings are the names the messages arrive under, so a renamed event must be changed here as
// well as in the clip.
void PlayerAudioCtrl::OnCreate() {
    // clang-format off
    OnMessage("WalkLeft",        [this] { WalkLeft(); });
    OnMessage("WalkRight",       [this] { WalkRight(); });
    OnMessage("CheckSwingSound", [this] { CheckSwingSound(); });
    OnMessage("EndFishing",      [this] { EndFishing(); });
    OnMessage("DanceSound",      [this] { DanceSound(); });
    OnMessage("LieDown",         [this] { LieDown(); });
    OnMessage("Getup",           [this] { Getup(); });
    // clang-format on
}

void PlayerAudioCtrl::OnStart() {
    if (engine::GameObject* player = engine::FindWithTag("Player"))
        playerCtrl = player->GetComponent<PlayerCtrl>();
    if (SoundMngr::instance) {
        speakerA = SoundMngr::instance->speakers.playerA;
        speakerB = SoundMngr::instance->speakers.playerB;
    }
    // The pool holds six dusts from its start; the steps share exactly those and never grow it.
    if (!EffectMngr::instance) return;
    const auto& pools = EffectMngr::instance->effectPoolList;
    // Index 42 needs a list of at least 43 pools. With a shorter list or an empty entry the dust
    // slots stay empty, and OnFootEffect then skips them.
    if (pools.size() <= static_cast<std::size_t>(kFootDustPool) || !pools[kFootDustPool]) return;
    const auto& dusts = pools[kFootDustPool]->objectPool;
    for (std::size_t i = 0; i < footDust.size() && i < dusts.size(); ++i) footDust[i] = dusts[i];
}

void PlayerAudioCtrl::Play(engine::Ref<engine::Speaker>& speaker, const Clip& clip) {
    if (!speaker) return;
    speaker->SetClip(clip);
    speaker->Play();
}

void PlayerAudioCtrl::OnFootEffect() {
    for (engine::Ref<engine::GameObject>& dust : footDust) {
        if (!dust || dust->ActiveSelf()) continue;
        dust->GetTransform().SetPosition(transform().Position());
        dust->GetTransform().SetRotation(transform().Rotation());
        dust->SetActive(true);
        return;
    }
}

void PlayerAudioCtrl::WalkLeft() {
    Play(speakerA, pcAudio.walk_Left);
    OnFootEffect();
}

void PlayerAudioCtrl::WalkRight() {
    Play(speakerA, pcAudio.walk_Right);
    OnFootEffect();
}

// The hit moment of every swing, by what the player is doing.
void PlayerAudioCtrl::CheckSwingSound() {
    if (!playerCtrl) return;
    PlayerCtrl& player = *playerCtrl;
    // A building swing outranks the player's state: it gives its feedback at the build grid and
    // returns, so the same swing does not also hit a target or scoop.
    if (player.building) {
        SwingSound();
        player.SwingBuild();
        return;
    }
    switch (player.PS) {
    case PS::Fishing:
        if (player.fishing) SwingSound();
        break;
    case PS::ScoopUp:
        player.ScoopUp(); // plays the swing sound itself when it finds no liquid
        break;
    case PS::ActionSwing:
    case PS::Repair:
    case PS::Farming:
        SwingSound();
        player.Action();
        break;
    default:
        SwingSound();
        break;
    }
}

void PlayerAudioCtrl::EndFishing() {
    if (!playerCtrl) return;
    // Only the flag and the state change here. The Fishing routine sees the cleared flag after its
    // current wait and ends itself.
    playerCtrl->fishing = false;
    playerCtrl->PS      = PS::Idle;
}

void PlayerAudioCtrl::DanceSound() {
    Play(speakerA, pcAudio.dance);
}

// The wake-up's routines run here, so hiding the model ends them.
void PlayerAudioCtrl::LieDown() {
    if (!playerCtrl) return;
    // Speed 0 holds the get-up clip on its lying pose. AwakePlayer gives it speed again after its
    // wait, which lets the clip run on to the Getup event.
    if (playerCtrl->animation)
        if (engine::AnimationState* getUp = playerCtrl->animation->State(playerCtrl->ani.getUp_Ani))
            getUp->SetSpeed(0.0f);
    StartRoutine(playerCtrl->AwakePlayer());
}

void PlayerAudioCtrl::Getup() {
    if (playerCtrl) StartRoutine(playerCtrl->GetUpPlayer());
}

// clang-format off
void PlayerAudioCtrl::SwingSound() { Play(speakerA, pcAudio.swing); }
void PlayerAudioCtrl::EatSound()   { Play(speakerA, pcAudio.eat); }
void PlayerAudioCtrl::DrinkSound() { Play(speakerA, pcAudio.drink); }
void PlayerAudioCtrl::DeadSound()  { Play(speakerA, pcAudio.death); }
void PlayerAudioCtrl::HurtSound()  { Play(speakerB, pcAudio.hurt); }
void PlayerAudioCtrl::CoughSound() { Play(speakerB, pcAudio.cough); }
void PlayerAudioCtrl::PooSound()   { Play(speakerB, pcAudio.poo); }
// clang-format on

void PlayerAudioCtrl::PutInWater() {
    if (SoundMngr::instance) SoundMngr::instance->PutInWater();
}

void PlayerAudioCtrl::PutOutWater() {
    if (SoundMngr::instance) SoundMngr::instance->PutOutWater();
}

} // namespace vorrowdun
