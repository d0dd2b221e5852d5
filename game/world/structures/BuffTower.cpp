/*
 * Heals on each Attack the listed structures that are active, then the player. Structures are
 * tracked through the trigger, while the player is found once by tag and measured by distance at
 * each pulse.
 */
#include "game/world/structures/BuffTower.h"

#include "game/core/feedback/SoundMngr.h"
#include "game/core/player/PlayerCtrl.h"
#include "game/data/FindTagged.h"
#include "game/world/structures/BuildItem.h"
#include "game/world/structures/InRange.h"

namespace vorrowdun {

void BuffTower::OnCreate() {
    SkillTowerBase::OnCreate();
    targetTag  = "Structure";
    playerCtrl = TaggedComponent<PlayerCtrl>("Player");
}

void BuffTower::Track(engine::GameObject& thing, bool inside) {
    TrackOnce(buildItemList, thing.GetComponent<BuildItem>(), inside);
}

void BuffTower::ClearList() {
    buildItemList.clear();
}

void BuffTower::Attack() {
    if (SoundMngr* speakers = SoundMngr::instance.Get()) speakers->Play3DSound(speakers->hpUp, Centre());
    PassOver(
        buildItemList,
        [](const engine::Ref<BuildItem>& s) { return s && s->gameObject().ActiveInHierarchy(); },
        [this](BuildItem& structure) { structure.HealPercent(power); });
    // The edge of the range counts as inside. power is a share of the maximum: 0.1 gives a player
    // with an hp_Max of 200 back 20 HP.
    if (playerCtrl && engine::Distance(Centre(), playerCtrl->transform().Position()) <= range)
        playerCtrl->Heal(power * playerCtrl->hp_Max);
}

} // namespace vorrowdun
