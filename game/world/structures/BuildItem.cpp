/*
 * Holds the HP of one placed structure and shows it through a bar and a change of material.
 * OnCreate collects the renderers and their normal materials, and ReOnEnable resets HP, counter,
 * bar and look from item, so item has to be set before it is called. Hurt and KeepHpHurt are the
 * two ways out of the world: both drop something and then hand buildIndex to the manager, which
 * hides the object.
 */
#include "game/world/structures/BuildItem.h"

#include "engine/anim/Animator.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavObstacle.h"
#include "engine/physics/Collider.h"
#include "game/core/feedback/SoundMngr.h"
#include "game/core/run/GameMngr.h"
#include "game/core/run/RunEvents.h"
#include "game/inventory/DropItemMngr.h"
#include "game/world/naturals/NaturalMngr.h"
#include "game/world/structures/BuildMngr.h"

#include <string>

namespace vorrowdun {

namespace {

constexpr int   kFallenDrop  = 5; // wood, whatever the structure was built from
constexpr float kRepairShare = 0.15f;
constexpr float kFullCounter = 100.0f;

void HitSound() {
    if (SoundMngr::instance) SoundMngr::instance->NaturalHurt();
}

void FelledSound() {
    if (SoundMngr::instance) SoundMngr::instance->TreeDeath();
}

std::string Id(const Item& item) {
    return std::to_string(item.itemID);
}

// The look of a hit: the bright material the natural objects flash with.
std::shared_ptr<engine::Material> FlashMaterial() {
    return NaturalMngr::instance ? NaturalMngr::instance->naturalBrightMTL : nullptr;
}

} // namespace

void BuildItem::OnCreate() {
    engine::Transform& root = transform();
    if (engine::Transform* model = root.Find("Model"))
        meshRender = model->gameObject().GetComponent<engine::Renderer>();
    if (!meshRender) meshRender = gameObject().GetComponent<engine::Renderer>();
    if (engine::Transform* center = root.Find("CenterObj")) {
        // Added even when the renderer is null, so that child i keeps its normal material at
        // normal_[i + 1].
        meshRenderChild.emplace_back(center->gameObject().GetComponent<engine::Renderer>());
        if (engine::Transform* moving = center->Find("MovingObj"))
            meshRenderChild.emplace_back(moving->gameObject().GetComponent<engine::Renderer>());
    }
    if (engine::Transform* bar = root.Find("Canvas_HpBar")) {
        hpBarObj = bar->gameObject();
        if (engine::Transform* gauge = bar->Find("HpGauge"))
            hpBarImg = gauge->gameObject().GetComponent<engine::Image>();
        hpBarObj->SetActive(false);
    }
    // Null entries are pushed as well: SetLook reads materials[0] and materials[i + 1] without a
    // size check and skips the nulls.
    normal_.push_back(meshRender ? meshRender->GetMaterial() : nullptr);
    for (const engine::Ref<engine::Renderer>& child : meshRenderChild)
        normal_.push_back(child ? child->GetMaterial() : nullptr);
}

void BuildItem::OnEnable() {
    ReOnEnable();
}

void BuildItem::ReOnEnable() {
    hp     = item.curHp;
    keepHp = kFullCounter;
    // An item with no maximum HP leaves the bar alone, which also avoids a division by zero.
    if (item.hp > 0.0f) SetBar(item.curHp / item.hp, hp < item.hp);
    SetLook(normal_);
}

void BuildItem::SetBar(float fill, bool shown) const {
    if (!hpBarObj) return;
    if (hpBarImg) hpBarImg->SetFillAmount(fill);
    hpBarObj->SetActive(shown);
}

void BuildItem::SetLook(const std::vector<std::shared_ptr<engine::Material>>& materials) const {
    if (meshRender && materials[0]) meshRender->SetMaterial(materials[0]);
    for (std::size_t i = 0; i < meshRenderChild.size(); ++i)
        if (meshRenderChild[i] && materials[i + 1]) meshRenderChild[i]->SetMaterial(materials[i + 1]);
}

void BuildItem::SetLook(const std::shared_ptr<engine::Material>& material) const {
    if (meshRender) meshRender->SetMaterial(material);
    for (const engine::Ref<engine::Renderer>& child : meshRenderChild)
        if (child) child->SetMaterial(material);
}

bool BuildItem::Hurt(float damage) {
    HitSound();
    // A structure that is already down answers true, so the drop and the removal below happen for
    // one blow only.
    if (hp <= 0.0f) return true;
    hp -= damage;
    SetBar(hp / item.hp, true);
    StartRoutine("ChangeMaterial", ChangeMaterial());
    if (hp > 0.0f) return true;
    FelledSound();
    RunEvents::Report("structure item " + Id(item) + " fell");
    if (DropItemMngr::instance)
        DropItemMngr::instance->DropItem(kFallenDrop,
                                         transform().Position() + engine::Vector3{0.0f, 1.0f, 0.0f});
    if (BuildMngr::instance) BuildMngr::instance->OffBuildObject(buildIndex);
    return false;
}

engine::Routine BuildItem::ChangeMaterial() {
    // Without a bright material the look simply stays normal for the wait.
    if (std::shared_ptr<engine::Material> bright = FlashMaterial()) SetLook(bright);
    if (GameMngr::instance)
        co_await GameMngr::instance->delay15Sec;
    else
        co_await engine::WaitSeconds(0.15f);
    SetLook(normal_);
}

void BuildItem::KeepHpHurt(int per) {
    HitSound();
    // With per at 30 the counter goes 100, 70, 40, 10, -20, so the fourth hit dismantles.
    if (keepHp > 0.0f) keepHp -= static_cast<float>(per);
    if (keepHp > 0.0f) return;
    FelledSound();
    // Written before the drop, so that the item on the ground carries the HP the structure had
    // left.
    item.curHp   = hp;
    const int id = item.itemID;
    // The structure is hidden only when the drop succeeds. If it fails, the structure stays with
    // its counter at or below 0, and the next hit tries again.
    if (DropItemMngr::instance && DropItemMngr::instance->DropItem(item)) {
        RunEvents::Report("dismantled item " + std::to_string(id));
        if (BuildMngr::instance) BuildMngr::instance->OffBuildObject(buildIndex);
    }
}

void BuildItem::RepairBuild() {
    HitSound();
    if (hp < item.hp) {
        // This can overshoot: 180 of 200 becomes 210, which the block below brings back to 200.
        hp += kRepairShare * item.hp;
        if (hpBarImg) hpBarImg->SetFillAmount(hp / item.hp);
        // Inside the test for missing HP, so only the hit that completes the repair is reported,
        // not later hits on a full structure.
        if (hp >= item.hp) RunEvents::Report("repaired item " + Id(item));
    }
    if (hp >= item.hp) {
        hp = item.hp;
        SetBar(1.0f, false);
    }
}

void BuildItem::HealPercent(float power) {
    hp += item.hp * power;
    if (hp >= item.hp) {
        hp = item.hp;
        SetBar(1.0f, false);
    } else if (hpBarImg) {
        // Healing updates the fill but does not show a hidden bar.
        hpBarImg->SetFillAmount(hp / item.hp);
    }
}

void BuildItem::ForceSetHP(float value) {
    hp = value;
    if (value < item.hp) SetBar(hp / item.hp, true);
}

// A door that goes away open is closed again, so that it comes back closed.
void BuildItem::OnDisable() {
    if (buildType != BuildType::Door) return;
    auto* collider = gameObject().GetComponent<engine::Collider>();
    // An open door is one whose collider is a trigger; a closed one needs nothing done.
    if (!collider || !collider->Trigger()) return;
    collider->SetTrigger(false);
    if (auto* obstacle = gameObject().GetComponent<engine::NavObstacle>()) obstacle->SetEnabled(true);
    if (auto* animator = gameObject().GetComponentInChildren<engine::Animator>(true)) animator->Play("Close");
}

} // namespace vorrowdun
