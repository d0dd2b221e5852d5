#include "game/world/structures/BuildMngr.h"

#include "engine/core/Guard.h"
#include "engine/core/World.h"
#include "engine/nav/NavObstacle.h"
#include "engine/physics/Collider.h"
#include "game/core/run/GameMngr.h"
#include "game/data/AssetNames.h"
#include "game/inventory/DropItemMngr.h"
#include "game/world/creatures/Altar.h"
#include "game/world/naturals/NaturalMngr.h"
#include "game/world/naturals/PlantScript.h"
#include "game/world/structures/BuildItem.h"
#include "game/world/structures/SkillTowerBase.h"
#include "game/world/structures/WarmObject.h"

namespace vorrowdun {

engine::Ref<BuildMngr> BuildMngr::instance;

namespace {

constexpr int   kNaturalLayer        = 11;
constexpr int   kStructureLayer      = 15;
constexpr int   kWarmObjectLayer     = 20;
constexpr int   kUntargetedLayer     = 23; // walls and doors
constexpr int   kTorch               = 90;
constexpr float kCampfireWarmth      = 3.0f;
constexpr float kTorchWarmth         = 1.5f;
constexpr float kGeneratorDurability = -2.0f;

bool IsDoor(int id) {
    return id >= 54 && id <= 59;
}

// An object showing `model`, standing on the ground at `point`, with a one-cell box.
engine::GameObject& Placed(const std::string& model, std::string name, engine::Vector3 point, const char* tag,
                           int layer) {
    engine::GameObject& obj = AssetNames::Current().MakeModel(model, std::move(name), nullptr);
    obj.SetTag(tag);
    obj.SetLayer(layer);
    obj.GetTransform().SetPosition(point);
    obj.AddComponent<engine::Collider>(engine::BoxShape({1.0f, 1.0f, 1.0f}, {0.0f, 0.5f, 0.0f}));
    return obj;
}

// A new structure for `item`, with what its kind needs: a campfire warms, a door opens, a
// skill tower casts, an altar summons, a toilet has its seat.
BuildItem& MakeStructure(const Item& item, engine::Vector3 point) {
    const int id = item.itemID;
    const int layer =
        id == 46 ? kWarmObjectLayer : (id >= 54 && id <= 65 ? kUntargetedLayer : kStructureLayer);
    engine::GameObject& obj = Placed(item.itemModel, item.itemName, point, "Structure", layer);
    if (id == 46) obj.AddComponent<WarmObject>().warmPower = kCampfireWarmth;
    if (IsDoor(id)) {
        obj.AddComponent<engine::NavObstacle>();
        engine::Animator& door = obj.AddComponent<engine::Animator>();
        door.AddClip("Structure/DoorOpen", "Open");
        door.AddClip("Structure/DoorClose", "Close");
    }
    if (id >= 78 && id <= 80)
        engine::CreateObject("CenterObj", &obj.GetTransform()).AddComponent<SkillTowerBase>();
    if (id == 82) obj.AddComponent<Altar>();
    if (id == 50) engine::CreateObject("Seat", &obj.GetTransform()); // the toilet's haze rises there
    return obj.AddComponent<BuildItem>();
}

} // namespace

void BuildMngr::OnCreate() {
    if (!instance) instance = this;
}

void BuildMngr::OnStart() {
    maxElec = defaultElecPower;
    curElec = 0.0f;
    if (GameMngr::instance && GameMngr::instance->loadLevel) LoadAll();
}

bool BuildMngr::ConfirmElecPower(float amount) const {
    return amount == 0.0f || maxElec >= curElec + amount;
}

void BuildMngr::OnBuildObject(const Item& item, engine::Vector3 point) {
    if (item.durability == kGeneratorDurability)
        maxElec += item.itemPower;
    else
        curElec += item.elecPower;
    Item own = item;
    if (item.plural && item.itemValue > 1) {
        own           = item.FreshCopy();
        own.itemValue = 1;
        own.curHp     = item.curHp;
    }
    BuildItem* structure = nullptr;
    for (const engine::Ref<BuildItem>& pooled : buildScriptPool)
        if (pooled && !pooled->gameObject().ActiveSelf() && pooled->item.itemID == item.itemID) {
            structure = pooled.Get();
            break;
        }
    if (!structure) {
        structure             = &MakeStructure(item, point);
        structure->buildIndex = static_cast<int>(buildScriptPool.size());
        buildScriptPool.emplace_back(structure);
    }
    structure->item = std::move(own);
    structure->transform().SetPosition(point);
    structure->ReOnEnable();
    structure->gameObject().SetActive(true);
}

void BuildMngr::OffBuildObject(int index) {
    BuildItem* structure = engine::At(buildScriptPool, index, "structure").Get();
    if (!structure) return;
    if (structure->item.durability == kGeneratorDurability)
        maxElec -= structure->item.itemPower;
    else
        curElec -= structure->item.elecPower;
    structure->gameObject().SetActive(false);
}

void BuildMngr::OnPlantObject(int id, engine::Vector3 point, int step) {
    PlantScript* sapling = nullptr;
    for (const engine::Ref<PlantScript>& pooled : plantObjPool)
        if (pooled && !pooled->gameObject().ActiveSelf()) {
            sapling = pooled.Get();
            break;
        }
    if (!sapling) {
        sapling =
            &Placed("ItemOBJ/Plant", "Plant", point, "TorchPlant", kNaturalLayer).AddComponent<PlantScript>();
        plantObjPool.emplace_back(sapling);
    }
    sapling->transform().SetPosition(point);
    sapling->gameObject().SetActive(true);
    sapling->CallChangeToTree(id, step);
}

void BuildMngr::OffPlantObject(engine::GameObject& obj) {
    if (const auto* sapling = obj.GetComponent<PlantScript>(); sapling && DropItemMngr::instance)
        DropItemMngr::instance->DropItem(sapling->outputTreeID);
    obj.SetActive(false);
}

void BuildMngr::OnFlowerObject(int id, engine::Vector3 point) {
    if (NaturalMngr::instance) NaturalMngr::instance->OnTreeObject(id, point);
}

void BuildMngr::OnTorchObject(int /*id*/, engine::Vector3 point) {
    engine::GameObject* torch = nullptr;
    for (const engine::Ref<engine::GameObject>& pooled : torchObjPool)
        if (pooled && !pooled->ActiveSelf()) {
            torch = pooled.Get();
            break;
        }
    if (!torch) {
        torch = &Placed("ItemOBJ/Torch", "Torch", point, "TorchPlant", kWarmObjectLayer);
        torch->AddComponent<WarmObject>().warmPower = kTorchWarmth;
        torchObjPool.emplace_back(torch);
    }
    torch->GetTransform().SetPosition(point);
    torch->SetActive(true);
}

void BuildMngr::DropTorchObject() {
    if (DropItemMngr::instance) DropItemMngr::instance->DropItem(kTorch);
}

void BuildMngr::SaveAll() {
    SaveData& data       = GameMngr::LevelSaveData();
    data.buildObjs       = buildObjs;
    data.storageItemList = storageItemList;
    data.homeIndex       = homeIndex;
    data.altarIndex      = altarIndex;
    data.plantObjs       = plantObjs;
    data.torchObjPos     = torchObjPos;
}

void BuildMngr::LoadAll() {
    const SaveData& data = GameMngr::LevelSaveData();
    buildObjs            = data.buildObjs;
    storageItemList      = data.storageItemList;
    homeIndex            = data.homeIndex;
    altarIndex           = data.altarIndex;
    plantObjs            = data.plantObjs;
    torchObjPos          = data.torchObjPos;
}

} // namespace vorrowdun
