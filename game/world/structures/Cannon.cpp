/*
 * Turns the turret and fires it from one routine, CheckState, that runs each frame over
 * creatureBaseList. Two counters pace it: turning waits for firePauseTime, the shot for
 * reloadTime, and Attack sets both back to zero. The routine ends once it finds the list empty and
 * clears attacking on its way out.
 */
#include "game/world/structures/Cannon.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/world/creatures/CreatureBase.h"
#include "game/world/structures/InRange.h"

#include <algorithm>

namespace vorrowdun {

void Cannon::OnStart() {
    AttackTowerBase::OnStart();
    muzzlePosition  = transform().Find(kMuzzlePath);
    cannon          = transform().Find(kTurretPath);
    reloadTimeCount = 0.0f;
    nextTurnCount   = 0.0f;
}

void Cannon::OnDisable() {
    reloadTimeCount = 0.0f;
    nextTurnCount   = 0.0f;
}

void Cannon::CalculateAimPosition(engine::Vector3 position) {
    // Needs the turret to exist; CheckState tests cannon before it calls this.
    desiredRotation = engine::Quaternion::LookRotation(position - cannon->Position());
}

engine::Routine Cannon::CheckState() {
    attacking       = true;
    // Counting starts at zero, so the first shot comes only after a full reload.
    reloadTimeCount = 0.0f;
    nextTurnCount   = 0.0f;
    for (;;) {
        const float dt = engine::Time::Delta();
        reloadTimeCount += dt;
        nextTurnCount += dt;
        if (creatureBaseList.empty()) {
            attacking = false;
            co_return;
        }
        // While the reload is not over every living creature gets a step of the turn, in list
        // order; the shot goes to the first living one.
        for (std::size_t i = 0; i < creatureBaseList.size();) {
            if (!Standing(creatureBaseList[i])) {
                creatureBaseList.erase(creatureBaseList.begin() + static_cast<std::ptrdiff_t>(i));
                continue;
            }
            if (nextTurnCount >= firePauseTime && cannon) {
                CalculateAimPosition(creatureBaseList[i]->transform().Position());
                // With a frame of 0.02 s and turnSpeed 5 the weight is 0.1, a tenth of the turn
                // still left; from 0.2 s on it stays at 1, which lands exactly on the wish.
                cannon->SetRotation(engine::Quaternion::Lerp(cannon->Rotation(), desiredRotation,
                                                             std::min(dt * turnSpeed, 1.0f)));
            }
            if (reloadTimeCount >= reloadTime) {
                Attack(static_cast<int>(i));
                // At most one shot a frame; creatures further down the list wait for the next
                // frame.
                break;
            }
            ++i;
        }
        co_await engine::NextFrame{};
    }
}

void Cannon::Attack(int index) {
    Shoot(index, strongSound ? &SoundMngr::cannonBulletB : &SoundMngr::cannonBulletA);
    reloadTimeCount = 0.0f;
    nextTurnCount   = 0.0f;
}

} // namespace vorrowdun
