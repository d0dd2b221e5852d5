// The power-down tower: each pulse weakens the blows of every creature in its range: their attack power falls
// by its share for a while. A new pulse starts the while again.
#pragma once

#include "game/world/structures/SkillTowerBase.h"

#include <vector>

namespace vorrowdun {

class CreatureBase;

class AtkPowerNerfTower : public SkillTowerBase {
public:
    std::vector<engine::Ref<CreatureBase>> creatureBaseList;

    void Attack() override;

protected:
    void OnCreate() override;
    void Track(engine::GameObject& thing, bool inside) override;
    void ClearList() override;
};

} // namespace vorrowdun
