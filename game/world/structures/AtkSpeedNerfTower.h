// The speed-down tower: each pulse slows every creature in its range: their attacks, walking and running fall
// by its share for a while. A new pulse starts the while again.
#pragma once

#include "game/world/structures/SkillTowerBase.h"

#include <vector>

namespace vorrowdun {

class CreatureBase;

class AtkSpeedNerfTower : public SkillTowerBase {
public:
    std::vector<engine::Ref<CreatureBase>> creatureBaseList;

    void Attack() override;

protected:
    void OnCreate() override;
    void Track(engine::GameObject& thing, bool inside) override;
    void ClearList() override;
};

} // namespace vorrowdun
