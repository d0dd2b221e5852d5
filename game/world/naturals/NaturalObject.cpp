#include "game/world/naturals/NaturalObject.h"

#include "engine/core/GameObject.h"
#include "game/core/feedback/SoundMngr.h"
#include "game/inventory/DropItemMngr.h"

namespace vorrowdun {

void NaturalObject::Hurt(float damage) {
    hp -= damage;
    if (hp > 0.0f) {
        if (SoundMngr::instance) SoundMngr::instance->NaturalHurt();
        return;
    }
    if (DropItemMngr::instance)
        for (const int id : dropItems) DropItemMngr::instance->DropItem(id);
    gameObject().SetActive(false);
}

} // namespace vorrowdun
