#include "game/world/creatures/CreatureBase.h"

#include "engine/core/GameObject.h"

namespace vorrowdun {

bool CreatureBase::Hurt(float damage) {
    if (hp <= 0.0f) return false;
    hp -= damage;
    if (hp > 0.0f) return true;
    hp = 0.0f;
    gameObject().SetActive(false);
    return false;
}

} // namespace vorrowdun
