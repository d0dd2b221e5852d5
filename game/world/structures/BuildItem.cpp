#include "game/world/structures/BuildItem.h"

#include "game/core/feedback/SoundMngr.h"
#include "game/inventory/DropItemMngr.h"
#include "game/world/structures/BuildMngr.h"

namespace vorrowdun {

namespace {

constexpr int   kFallenDrop  = 5; // wood, whatever the structure was built from
constexpr float kRepairShare = 0.15f;

void HitSound() {
    if (SoundMngr::instance) SoundMngr::instance->NaturalHurt();
}

void FelledSound() {
    if (SoundMngr::instance) SoundMngr::instance->TreeDeath();
}

} // namespace

void BuildItem::ReOnEnable() {
    hp     = item.curHp;
    keepHp = 100.0f;
}

bool BuildItem::Hurt(float damage) {
    HitSound();
    if (hp <= 0.0f) return true;
    hp -= damage;
    if (hp > 0.0f) return true;
    FelledSound();
    if (DropItemMngr::instance) DropItemMngr::instance->DropItem(kFallenDrop);
    if (BuildMngr::instance) BuildMngr::instance->OffBuildObject(buildIndex);
    return false;
}

void BuildItem::KeepHpHurt(int per) {
    HitSound();
    if (keepHp > 0.0f) keepHp -= static_cast<float>(per);
    if (keepHp > 0.0f) return;
    FelledSound();
    item.curHp = hp;
    if (DropItemMngr::instance && DropItemMngr::instance->DropItem(item) && BuildMngr::instance)
        BuildMngr::instance->OffBuildObject(buildIndex);
}

void BuildItem::RepairBuild() {
    HitSound();
    if (hp < item.hp) hp += kRepairShare * item.hp;
    if (hp >= item.hp) hp = item.hp;
}

} // namespace vorrowdun
