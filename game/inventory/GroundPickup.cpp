/*
 * A message handler starts one routine, which fixes its speed once, then steps the object towards
 * the player's current place frame by frame and leaves the outcome to the subclass's `Arrive`. The
 * flag `moving` links the two, so that a message repeated during a glide doesn't start a second
 * one.
 */
#include "game/inventory/GroundPickup.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/core/player/PlayerCtrl.h"
#include "game/core/run/VDSystem.h"
#include "game/inventory/DropItemMngr.h"

namespace vorrowdun {

void GroundPickup::OnCreate() {
    VD = VDSystem::Find();
    if (VD) playerTr = VD->playerTr;
    OnMessage("CallMovingEatItem", [this] { CallMovingEatItem(); });
}

// A glide cut short by switching the object off leaves `moving` true, and `CallMovingEatItem`
// would then turn every later message away.
void GroundPickup::OnEnable() {
    moving = false;
}

void GroundPickup::CallMovingEatItem() {
    if (moving || !playerTr || !Accepts()) return;
    StartRoutine("MovingEatItem", MovingEatItem());
}

engine::Routine GroundPickup::MovingEatItem() {
    const float faster = DropItemMngr::instance ? DropItemMngr::instance->addDropItemSpeed : 2.0f;
    speed              = (VD && VD->playerCtrl ? VD->playerCtrl->speed : 0.0f) + faster;
    if (engine::Distance(transform().Position(), playerTr->Position()) >= traceDist) co_return;
    moving = true;
    for (;;) {
        if (!playerTr) co_return;
        const engine::Vector3 to = playerTr->Position();
        distance                 = engine::Distance(transform().Position(), to);
        if (distance < eatDist) {
            moving = false;
            Arrive();
            co_return;
        }
        transform().SetPosition(
            engine::MoveTowards(transform().Position(), to, speed * engine::Time::Delta()));
        co_await engine::NextFrame();
    }
}

} // namespace vorrowdun
