/*
 * Shoots at the front of the creature list once per reload until the list is empty. CheckState
 * clears the front of creatures that no longer stand, then Attack aims and fires at index 0.
 */
#include "game/world/structures/WatchTower.h"

#include "engine/core/GameObject.h"
#include "engine/math/Quaternion.h"
#include "game/world/creatures/CreatureBase.h"
#include "game/world/structures/InRange.h"

namespace vorrowdun {

void WatchTower::OnStart() {
    AttackTowerBase::OnStart();
    muzzlePosition = transform().Find(kMuzzlePath);
}

engine::Routine WatchTower::CheckState() {
    attacking = true;
    for (;;) {
        if (creatureBaseList.empty()) {
            attacking = false;
            co_return;
        }
        while (!creatureBaseList.empty()) {
            // Erasing moves the next creature to the front: with two fallen ahead of a living one,
            // both go and the third is shot in the same pass.
            if (Standing(creatureBaseList.front())) {
                Attack(0);
                break;
            }
            creatureBaseList.erase(creatureBaseList.begin());
        }
        // Waited out even when the loop emptied the list, so `attacking` falls one reload later.
        co_await engine::WaitSeconds(reloadTime);
    }
}

void WatchTower::Attack(int index) {
    const CreatureBase& creature = *creatureBaseList.at(static_cast<std::size_t>(index));
    muzzlePosition->SetRotation(
        engine::Quaternion::LookRotation(creature.transform().Position() - transform().Position()));
    Shoot(index, strongSound ? &SoundMngr::towerBulletB : &SoundMngr::towerBulletA);
}

} // namespace vorrowdun
