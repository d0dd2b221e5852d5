// A structure the player placed: its kind, its place in the structures manager's pools, its item
// and HP with the HP bar over it, the white flash of a hit, the counter that dismantling takes
// down, repair and healing, and the closing of an open door that goes away.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Graphic.h"
#include "game/data/Item.h"

#include <memory>
#include <vector>

namespace vorrowdun {

// A structure's kind, set on its model. Towers of the three tower kinds are what creatures that
// go for towers pick first; a door closes when it goes away.
enum class BuildType : int { None = 0, Wall = 1, Attack = 2, BuffTower = 3, NerfTower = 4, Door = 5 };

class BuildItem : public engine::Component {
public:
    BuildType                     buildType  = BuildType::None; // (template data)
    int                           buildIndex = 0;               // in the manager's pools
    float                         hp         = 0.0f;
    float                         keepHp     = 100.0f; // the dismantle counter
    Item                          item;       // item.hp is the maximum HP, item.curHp the HP it is shown with
    engine::Ref<engine::Renderer> meshRender; // the model's renderer
    std::vector<engine::Ref<engine::Renderer>> meshRenderChild; // "CenterObj" and "CenterObj/MovingObj"
    engine::Ref<engine::GameObject>            hpBarObj;        // the child "Canvas_HpBar"
    engine::Ref<engine::Image>                 hpBarImg;        // its child "HpGauge"

    // A blow: true while it still stands (or had fallen already), false for the blow that
    // brings it down, which drops one wood above it and removes it.
    bool Hurt(float damage);
    // One dismantle hit of `per` on the counter of 100; at 0 the structure goes to the ground
    // at the drop point as its item, carrying its HP.
    void KeepHpHurt(int per);
    // One repair hit: 15 % of the maximum HP, never above it.
    void RepairBuild();
    // A healing tower's pulse: `power` of the maximum HP, never above it.
    void HealPercent(float power);
    // A loaded structure's HP.
    void ForceSetHP(float value);
    // HP from the item, a full counter, the bar and the normal look: whenever it is shown, and
    // again once the manager has given it its item.
    void ReOnEnable();

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void SetBar(float fill, bool shown) const;
    void SetLook(const std::vector<std::shared_ptr<engine::Material>>& materials) const;
    void SetLook(const std::shared_ptr<engine::Material>& material) const;
    // The hit flash ("ChangeMaterial"): bright for 0.15 s; each hit starts its own.
    engine::Routine ChangeMaterial();

    // The normal material of each renderer (own first, then the children), taken at creation.
    std::vector<std::shared_ptr<engine::Material>> normal_;
};

} // namespace vorrowdun
