// The healing tower: each pulse heals every structure in its range by a share of its maximum
// HP, and the player too when standing within the range.
#pragma once

#include "game/world/structures/SkillTowerBase.h"

#include <vector>

namespace vorrowdun {

class BuildItem;
class PlayerCtrl;

class BuffTower : public SkillTowerBase {
public:
    std::vector<engine::Ref<BuildItem>> buildItemList;
    engine::Ref<PlayerCtrl>             playerCtrl;

    void Attack() override;

protected:
    void OnCreate() override;
    void Track(engine::GameObject& thing, bool inside) override;
    void ClearList() override;
};

} // namespace vorrowdun
