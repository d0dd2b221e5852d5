/*
 * Ties one structure, the home, to a flag in the world, a button on the screen and a compass
 * arrow. OnStart looks up the flag and arrow the scene left empty and hides the button. Both
 * FixHome overloads and ForceSetHome store the home in homeOBJ and bring the flag and button
 * along, and CancelHome takes all of it back. TouchHomeButton starts the ShowCompass routine, and
 * showArrow, shared with CancelHome, keeps a second press from starting another.
 */
#include "game/core/player/HomeSystem.h"

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "game/core/feedback/MessageMngr.h"
#include "game/inventory/UIMngr.h"

namespace vorrowdun {

namespace {

constexpr int kNoHome   = 7;
constexpr int kHomeSet  = 8;
constexpr int kHomeLost = 9;

void Notice(int id) {
    if (MessageMngr::instance) MessageMngr::instance->ShowMessage(id);
}

void SetShown(engine::Ref<engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

} // namespace

void HomeSystem::OnStart() {
    if (engine::GameObject* player = engine::FindWithTag("Player")) playerTr = player->GetTransform();
    SetShown(homeButton, false);
    if (!homeFlag)
        if (engine::Transform* flag = transform().Find("Home_Flag")) homeFlag = flag->gameObject();
    if (!guideArrow)
        if (engine::Transform* arrow = transform().Find("Guide_Arrow")) guideArrow = arrow->gameObject();
    if (guideArrow) guideArrowTr = guideArrow->GetTransform();
    showArrow = false;
}

// With the tent gone meanwhile (destroyed, or taken apart into its pool) the press does nothing.
void HomeSystem::FixHome() {
    engine::GameObject* offered = UIMngr::instance ? UIMngr::instance->nearStructureGO.Get() : nullptr;
    if (!offered || !offered->ActiveInHierarchy()) return;
    engine::GameObject& tent = *offered;
    if (homeOBJ.Get() != &tent) {
        // Read before homeOBJ is assigned, since afterwards it is set in either case. Moving the
        // home from one tent to another gives false, so the flag only changes place and the button
        // is left alone.
        const bool first = !homeOBJ;
        homeOBJ          = tent;
        if (homeFlag) homeFlag->GetTransform().SetPosition(tent.GetTransform().Position());
        if (first) SetShown(homeFlag, true);
        Notice(kHomeSet);
        // Needs no null test: offered can only be set when UIMngr::instance was there.
        UIMngr::instance->ShowHomeWindow();
        if (first) SetShown(homeButton, true);
        return;
    }
    UIMngr::instance->ShowHomeWindow();
    Notice(kHomeSet);
}

void HomeSystem::FixHome(engine::GameObject& tempHome) {
    MarkHome(tempHome);
    Notice(kHomeSet);
}

void HomeSystem::ForceSetHome(engine::GameObject& tempHome) {
    MarkHome(tempHome);
}

void HomeSystem::MarkHome(engine::GameObject& home) {
    homeOBJ = home;
    if (homeFlag) {
        homeFlag->GetTransform().SetPosition(home.GetTransform().Position());
        homeFlag->SetActive(true);
    }
    SetShown(homeButton, true);
}

void HomeSystem::CancelHome() {
    Notice(kHomeLost);
    homeOBJ.Reset();
    SetShown(homeFlag, false);
    // Stopping the routine by name skips its last lines, so the arrow is hidden and showArrow
    // cleared here. With showArrow left true, TouchHomeButton would refuse the compass for the
    // next home.
    if (showArrow) {
        StopRoutine("ShowCompass");
        SetShown(guideArrow, false);
        showArrow = false;
    }
    SetShown(homeButton, false);
}

void HomeSystem::TouchHomeButton() {
    if (!homeOBJ) {
        Notice(kNoHome);
    } else if (!showArrow) {
        StartRoutine("ShowCompass", ShowCompass());
    }
}

engine::Transform* HomeSystem::GetHomePosition() const {
    return homeOBJ ? &homeOBJ->GetTransform() : nullptr;
}

// The arrow stands at the player's feet and points at the flag, which stays where the home was
// when it was set.
engine::Routine HomeSystem::ShowCompass() {
    showArrow      = true;
    arrowTimeCount = 0.0f;
    SetShown(guideArrow, true);
    for (;;) {
        if (!showArrow) co_return;
        // Time is added before the arrow is placed, so the step that reaches showArrowTime hides
        // the arrow without moving it again.
        arrowTimeCount += engine::Time::Delta();
        if (arrowTimeCount >= showArrowTime) break;
        if (guideArrowTr && playerTr && homeFlag) {
            guideArrowTr->SetPosition(playerTr->Position());
            guideArrowTr->LookAt(homeFlag->GetTransform().Position());
        }
        co_await engine::NextFrame();
    }
    SetShown(guideArrow, false);
    showArrow = false;
}

} // namespace vorrowdun
