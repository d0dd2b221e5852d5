// Items and coins on the ground: the drop manager throws items from a point with a random force
// and places coin piles, taking both from pools that grow by one whenever every member is out,
// so a drop never fails. What lies on the ground glides to the player and is picked up (see
// DroppedItem and DroppedCoin); none of it is saved.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"
#include "engine/storage/JsonRecord.h"
#include "game/data/Item.h"

#include <string>
#include <vector>

namespace vorrowdun {

class DroppedCoin;
class DroppedItem;
class Inventory;
class ItemDatabase;

class DropItemMngr : public engine::Component {
public:
    static constexpr int kItemPoolStart = 20;
    static constexpr int kCoinPoolStart = 10;

    static engine::Ref<DropItemMngr> instance;

    engine::Ref<Inventory>                       inventory; // tagged "Inventory"
    engine::Ref<ItemDatabase>                    database;  // tagged "ItemDatabase"
    engine::Ref<engine::Transform>               dropPoint; // tagged "BuildAreaPivot"
    int                                          poolLength = 0;
    engine::Ref<engine::GameObject>              itemParentObj; // (scene data)
    std::string                                  itemTemplate;  // the ground item's template (scene data)
    std::vector<engine::Ref<engine::GameObject>> dropItemPool;
    std::vector<engine::Ref<DroppedItem>>        dropItemScriptPool;
    bool                                         successDrop    = false;
    int                                          mobDropItemPer = 7; // in 101
    int                                          coinPoolLength = 0;
    engine::Ref<engine::GameObject>              coinParentObj; // (scene data)
    std::string                                  coinTemplate;  // (scene data)
    std::vector<engine::Ref<DroppedCoin>>        dropCoinScriptPool;
    int             addRandomMin = 0, addRandomMax = 6; // extra coins, max excluded
    float           dropAngle = 40.0f;                  // sideways force range
    engine::Vector2 force{150.0f, 250.0f};              // upward force range
    float           addDropItemSpeed = 2.0f;            // over the player's speed
    // The configuration key "debugKeys": only then does R copy what lies on the ground into the
    // inventory, every frame it is held.
    bool debugKeys = false;

    void DropItem(int id, engine::Vector3 point);
    void DropItem(const std::vector<int>& ids, engine::Vector3 point);
    void DropItem(int id);
    void DropItem(const std::vector<int>& ids);
    // The item itself thrown from `point` (the drop point); always true.
    bool DropItem(Item item, engine::Vector3 point);
    bool DropItem(Item item);
    // The hand slot's item thrown from the drop point; always true.
    bool InvenItemDrop();
    // Each id with the chance `mobDropItemPer` in 101 on its own.
    void RandomDropItem(const std::vector<int>& ids, engine::Vector3 point);
    // A pile worth `amount` plus 0 to 5, placed at `point`.
    void DropCoin(int amount, engine::Vector3 point);
    // The catalogue's own row `id`, not a copy.
    [[nodiscard]] const Item& GetItem(int id) const;
    void                      OffAllDropItem();

    // The x and z of the object tagged "BuildAreaPivot", at height 0.5.
    [[nodiscard]] engine::Vector3 DropPosition() const;

    // For the run summary: what lies on the ground, units by id, and the coin piles; null
    // without a drop manager.
    [[nodiscard]] static engine::Json Summary();

protected:
    void OnCreate() override;
    void OnStart() override;

private:
    DroppedItem& TakeItem();
    DroppedItem& GrowItemPool();
    DroppedCoin& GrowCoinPool(engine::Vector3 at);
};

} // namespace vorrowdun
