/*
 * Finds the objects that own the colliders in reach and hurts each by its kind. Targets builds the
 * whole list before StrikeAll lands the first blow, and Strike then checks the state of each
 * target at its turn, because an earlier hit may have changed it.
 */
#include "game/world/creatures/WideBlow.h"

#include "game/core/player/PlayerCtrl.h"
#include "game/world/naturals/NaturalObject.h"
#include "game/world/structures/BuildItem.h"

#include <algorithm>

namespace vorrowdun {

namespace {

// The object that takes the blow for a collider: the one holding the player, the structure or
// the plant the collider belongs to; nullptr for anything else.
engine::GameObject* Struck(engine::Collider& collider) {
    engine::GameObject& obj = collider.gameObject();
    engine::Component*  hit = nullptr;
    // The tag picks the kind and the search goes up through the parents, so a collider on a child
    // part leads to the whole object. A tagged collider without such an owner gives nullptr.
    if (obj.CompareTag("Player"))
        hit = obj.GetComponentInParent<PlayerCtrl>();
    else if (obj.CompareTag("Structure"))
        hit = obj.GetComponentInParent<BuildItem>();
    else if (obj.CompareTag("Vegetation"))
        hit = obj.GetComponentInParent<NaturalObject>();
    return hit ? &hit->gameObject() : nullptr;
}

} // namespace

std::vector<engine::Ref<engine::GameObject>>
WideBlow::Targets(const std::vector<engine::Collider*>& colliders) {
    std::vector<engine::Ref<engine::GameObject>> out;
    std::vector<const engine::GameObject*>       seen;
    for (engine::Collider* collider : colliders) {
        engine::GameObject* obj = collider ? Struck(*collider) : nullptr;
        // Compared by owner: two colliders of one wall give one target.
        if (!obj || std::find(seen.begin(), seen.end(), obj) != seen.end()) continue;
        seen.push_back(obj);
        out.emplace_back(obj);
    }
    return out;
}

bool WideBlow::Strike(engine::GameObject& target) const {
    if (!target.ActiveInHierarchy()) return false;
    if (PlayerCtrl* pc = target.GetComponent<PlayerCtrl>()) {
        // False means that no harm was done, here because the player is already dead.
        if (!pc->isLive || pc->hp <= 0.0f) return false;
        pc->HurtFromCreature(player, creatureID);
        return true;
    }
    if (BuildItem* build = target.GetComponent<BuildItem>()) {
        if (build->hp <= 0.0f) return false;
        build->Hurt(structure);
        return true;
    }
    if (NaturalObject* natural = target.GetComponent<NaturalObject>()) {
        if (natural->hp <= 0.0f) return false;
        natural->Hurt(plant);
        return true;
    }
    return false;
}

void WideBlow::StrikeAll(const std::vector<engine::Collider*>& colliders) const {
    // Each reference is resolved at its turn, and an empty one is skipped.
    for (const engine::Ref<engine::GameObject>& target : Targets(colliders))
        if (engine::GameObject* obj = target.Get()) Strike(*obj);
}

} // namespace vorrowdun
