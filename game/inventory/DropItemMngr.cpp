/*
 * Throws items and places coin piles in the world, using pooled objects. The item overloads that
 * take ids or lists end in the one that takes an item and a point, which picks a pool member,
 * dresses it, switches it on and pushes it. Being inactive is what marks a member as free, so
 * hiding a ground item or pile returns it to its pool. Pools grow when no free member is found,
 * and OnStart fills them to their starting sizes.
 */
#include "game/inventory/DropItemMngr.h"

#include "engine/core/Engine.h"
#include "engine/core/Guard.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Renderer.h"
#include "engine/storage/Config.h"
#include "game/data/FindTagged.h"
#include "game/data/ItemDatabase.h"
#include "game/inventory/DroppedCoin.h"
#include "game/inventory/DroppedItem.h"
#include "game/inventory/Inventory.h"

#include <map>
#include <stdexcept>
#include <string>
#include <utility>

namespace vorrowdun {

engine::Ref<DropItemMngr> DropItemMngr::instance;

void DropItemMngr::OnCreate() {
    if (!instance) instance = this;
    inventory = TaggedComponent<Inventory>("Inventory");
    database  = TaggedComponent<ItemDatabase>("ItemDatabase");
    if (engine::GameObject* pivot = engine::FindWithTag("BuildAreaPivot")) dropPoint = pivot->GetTransform();
    debugKeys = engine::GetService<engine::Config>().GetBool("debugKeys").value_or(false);
}

void DropItemMngr::OnStart() {
    // Drops asked for before this (a loaded run's start) have grown the pools already.
    while (poolLength < kItemPoolStart) GrowItemPool();
    while (coinPoolLength < kCoinPoolStart) GrowCoinPool(DropPosition());
}

// Without a pivot, drops come out above the world origin, at the same height of 0.5.
engine::Vector3 DropItemMngr::DropPosition() const {
    if (!dropPoint) return {0.0f, 0.5f, 0.0f};
    const engine::Vector3 p = dropPoint->Position();
    return {p.x, 0.5f, p.z};
}

// ---------------------------------------------------------------- pools

DroppedItem& DropItemMngr::GrowItemPool() {
    engine::GameObject* obj    = engine::Instantiate(itemTemplate, DropPosition(), {},
                                                  itemParentObj ? &itemParentObj->GetTransform() : nullptr);
    DroppedItem*        ground = obj ? obj->GetComponent<DroppedItem>() : nullptr;
    if (!ground)
        throw std::logic_error("drops: the ground-item template \"" + itemTemplate +
                               "\" makes no ground item");
    // Hidden before it joins the pool, so that it counts as free.
    obj->SetActive(false);
    // Takes the old length as index, so the first member gets 0 and the index matches its place in
    // both lists.
    ground->index = poolLength++;
    dropItemPool.emplace_back(obj);
    dropItemScriptPool.emplace_back(ground);
    return *ground;
}

// The member is not reserved: until the caller switches it on, another call would return the same
// one.
DroppedItem& DropItemMngr::TakeItem() {
    for (const engine::Ref<DroppedItem>& ground : dropItemScriptPool)
        if (ground && !ground->gameObject().ActiveSelf()) return *ground;
    return GrowItemPool();
}

DroppedCoin& DropItemMngr::GrowCoinPool(engine::Vector3 at) {
    engine::GameObject* obj =
        engine::Instantiate(coinTemplate, at, {}, coinParentObj ? &coinParentObj->GetTransform() : nullptr);
    DroppedCoin* pile = obj ? obj->GetComponent<DroppedCoin>() : nullptr;
    if (!pile) throw std::logic_error("drops: the coin template \"" + coinTemplate + "\" makes no coin pile");
    obj->SetActive(false);
    pile->index = coinPoolLength++;
    dropCoinScriptPool.emplace_back(pile);
    return *pile;
}

// ---------------------------------------------------------------- items

bool DropItemMngr::DropItem(Item item, engine::Vector3 point) {
    DroppedItem& ground = TakeItem();
    // Its own look, set while it is still hidden (a new pool member has not found its parts yet).
    if (auto* mesh = ground.gameObject().GetComponent<engine::MeshFilter>(); mesh && database)
        mesh->SetMesh(engine::At(database->itemsMesh, item.itemID, "item mesh"));
    // Moved after the mesh lookup has read the id, and before SetActive, since
    // DroppedItem::OnEnable picks scale and rotation from the item's type.
    ground.item = std::move(item);
    ground.transform().SetPosition(point);
    ground.gameObject().SetActive(true);
    // Pushed after activation: OnEnable makes the body non-kinematic again, and a new member finds
    // its rigidbody in OnCreate.
    if (ground.rigidbody) {
        const float x = engine::Random::FloatInRange(-dropAngle, dropAngle);
        const float y = engine::Random::FloatInRange(force.x, force.y);
        const float z = engine::Random::FloatInRange(-dropAngle, dropAngle);
        ground.rigidbody->AddForce({x, y, z}, engine::ForceKind::Acceleration);
    }
    successDrop = true;
    return true;
}

bool DropItemMngr::DropItem(Item item) {
    return DropItem(std::move(item), DropPosition());
}

void DropItemMngr::DropItem(int id, engine::Vector3 point) {
    // The catalogue row is copied, so changes to the item on the ground leave the catalogue alone.
    if (!database) throw std::logic_error("drops: no item catalogue");
    (void)DropItem(database->ItemAt(id)->FreshCopy(), point);
}

void DropItemMngr::DropItem(int id) {
    DropItem(id, DropPosition());
}

void DropItemMngr::DropItem(const std::vector<int>& ids, engine::Vector3 point) {
    for (const int id : ids) DropItem(id, point);
}

void DropItemMngr::DropItem(const std::vector<int>& ids) {
    DropItem(ids, DropPosition());
}

bool DropItemMngr::InvenItemDrop() {
    if (inventory) (void)DropItem(inventory->HandItem());
    return true;
}

void DropItemMngr::RandomDropItem(const std::vector<int>& ids, engine::Vector3 point) {
    // Each id gets its own roll from 0 to 100; at the default 7 the rolls 0 to 6 drop it, so a
    // list can give several items or none.
    for (const int id : ids)
        if (engine::Random::IntInRange(0, 101) < mobDropItemPer) DropItem(id, point);
}

const Item& DropItemMngr::GetItem(int id) const {
    if (!database) throw std::logic_error("drops: no item catalogue");
    return *database->ItemAt(id);
}

// Hides everything without going through Arrive, so nothing is picked up or credited here.
void DropItemMngr::OffAllDropItem() {
    for (const engine::Ref<engine::GameObject>& obj : dropItemPool)
        if (obj) obj->SetActive(false);
    for (const engine::Ref<DroppedCoin>& pile : dropCoinScriptPool)
        if (pile) pile->gameObject().SetActive(false);
}

// ---------------------------------------------------------------- coins

void DropItemMngr::DropCoin(int amount, engine::Vector3 point) {
    // The extra is 0 to 5 at the defaults, as the maximum is excluded: an amount of 10 becomes 10
    // to 15.
    const int extra = engine::Random::IntInRange(addRandomMin, addRandomMax);
    for (const engine::Ref<DroppedCoin>& pile : dropCoinScriptPool)
        if (pile && !pile->gameObject().ActiveSelf()) {
            pile->transform().SetPosition(point);
            pile->coinAmount = amount + extra;
            pile->gameObject().SetActive(true);
            return;
        }
    // A pile from GrowCoinPool comes back hidden, so its amount is set before it appears, as for a
    // reused one.
    DroppedCoin& pile = GrowCoinPool(point);
    pile.coinAmount   = amount + extra;
    pile.gameObject().SetActive(true);
}

// ---------------------------------------------------------------- summary

engine::Json DropItemMngr::Summary() {
    const DropItemMngr* drops = instance.Get();
    if (!drops) return engine::Json();
    std::map<int, int> units;
    // Counts active members alone, since a hidden one can still hold its last item; 3 units and 2
    // units of item 90 add up to 5 under the key "90".
    for (const engine::Ref<DroppedItem>& ground : drops->dropItemScriptPool)
        if (ground && ground->gameObject().ActiveSelf()) units[ground->item.itemID] += ground->item.itemValue;
    engine::Json items = engine::Json::object();
    for (const auto& [id, count] : units) items[std::to_string(id)] = count;
    int piles = 0, coins = 0;
    for (const engine::Ref<DroppedCoin>& pile : drops->dropCoinScriptPool)
        if (pile && pile->gameObject().ActiveSelf()) {
            ++piles;
            coins += pile->coinAmount;
        }
    return {{"items", std::move(items)}, {"coinPiles", piles}, {"coins", coins}};
}

} // namespace vorrowdun
