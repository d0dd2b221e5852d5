#include "game/scenes/InventoryScene.h"

#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "game/inventory/DropItemMngr.h"
#include "game/inventory/DroppedCoin.h"
#include "game/inventory/DroppedItem.h"

namespace vorrowdun {

namespace {

constexpr const char* kItemTemplate = "Ground/DroppedItem";
constexpr const char* kCoinTemplate = "Ground/DroppedCoin";

int LayerNamed(const char* name) {
    return engine::CurrentPhysics().Layers().Find(name).value_or(0);
}

void AddLook(engine::GameObject& obj, const char* mesh, engine::Color color) {
    obj.AddComponent<engine::MeshFilter>(mesh);
    obj.AddComponent<engine::Renderer>().SetMaterial(engine::Material::Create(obj.Name(), color));
}

// A small body that falls and comes to rest, on the layer the view scan finds ground items on;
// the drop manager gives it the mesh of the item it carries. Made hidden: the pool shows it.
engine::GameObject& BuildDroppedItem() {
    engine::GameObject& obj = engine::CreateObject("DroppedItem");
    obj.SetLayer(LayerNamed("DroppedItem"));
    AddLook(obj, "box", engine::Color(0.9f, 0.9f, 0.6f));
    obj.AddComponent<engine::Collider>(engine::SphereShape(0.25f));
    obj.AddComponent<engine::PhysicsBody>();
    obj.AddComponent<DroppedItem>();
    obj.SetActive(false);
    return obj;
}

// A flat golden pile, a trigger on the coins' layer, placed on the ground. Made hidden.
engine::GameObject& BuildDroppedCoin() {
    engine::GameObject& obj = engine::CreateObject("DroppedCoin");
    obj.SetLayer(LayerNamed("Coin"));
    engine::GameObject& pile = engine::CreateObject("Pile", &obj.GetTransform());
    pile.GetTransform().SetLocalPosition({0.0f, 0.05f, 0.0f});
    pile.GetTransform().SetLocalScale({0.4f, 0.1f, 0.4f});
    AddLook(pile, "cylinder", engine::Color(0.95f, 0.8f, 0.2f));
    engine::Collider& collider =
        obj.AddComponent<engine::Collider>(engine::SphereShape(0.3f, {0.0f, 0.1f, 0.0f}));
    collider.SetTrigger(true);
    obj.AddComponent<DroppedCoin>();
    obj.SetActive(false);
    return obj;
}

} // namespace

void RegisterGroundTemplates() {
    engine::RegisterTemplate(kItemTemplate, BuildDroppedItem);
    engine::RegisterTemplate(kCoinTemplate, BuildDroppedCoin);
}

engine::GameObject& BuildDropItemMngr() {
    engine::GameObject& obj   = engine::CreateObject("DropItemMngr");
    DropItemMngr&       drops = obj.AddComponent<DropItemMngr>();
    drops.itemTemplate        = kItemTemplate;
    drops.coinTemplate        = kCoinTemplate;
    drops.itemParentObj       = engine::CreateObject("DroppedItems", &obj.GetTransform());
    drops.coinParentObj       = engine::CreateObject("DroppedCoins", &obj.GetTransform());
    return obj;
}

} // namespace vorrowdun
