#include "game/world/structures/BuildMngr.h"

#include "engine/core/Guard.h"
#include "engine/core/World.h"
#include "engine/math/Scalar.h"
#include "engine/nav/NavObstacle.h"
#include "engine/physics/Collider.h"
#include "game/core/player/HomeSystem.h"
#include "game/core/run/GameMngr.h"
#include "game/core/run/VDSystem.h"
#include "game/data/AssetNames.h"
#include "game/data/ItemDatabase.h"
#include "game/inventory/DropItemMngr.h"
#include "game/inventory/UIMngr.h"
#include "game/world/creatures/Altar.h"
#include "game/world/creatures/BossSystem.h"
#include "game/world/naturals/NaturalMngr.h"
#include "game/world/naturals/PlantScript.h"
#include "game/world/structures/BuildItem.h"
#include "game/world/structures/SkillTowerBase.h"
#include "game/world/structures/WarmObject.h"

#include <array>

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
constexpr int   kTent                = 45;
constexpr int   kCampfire            = 46;
constexpr int   kStorage             = 48;
constexpr int   kAltar               = 82;
constexpr int   kStorageSlots        = 12;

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
        id == kCampfire ? kWarmObjectLayer : (id >= 54 && id <= 65 ? kUntargetedLayer : kStructureLayer);
    engine::GameObject& obj = Placed(item.itemModel, item.itemName, point, "Structure", layer);
    if (id == kCampfire) obj.AddComponent<WarmObject>().warmPower = kCampfireWarmth;
    if (Item::IsDoor(id)) {
        obj.AddComponent<engine::NavObstacle>();
        engine::Animator& door = obj.AddComponent<engine::Animator>();
        door.AddClip("Structure/DoorOpen", "Open");
        door.AddClip("Structure/DoorClose", "Close");
    }
    if (id >= 78 && id <= 80)
        engine::CreateObject("CenterObj", &obj.GetTransform()).AddComponent<SkillTowerBase>();
    if (id == kAltar) obj.AddComponent<Altar>();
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
    // The windows manager has restored the bank's day limit by now.
    bankOpen = !UIMngr::instance || UIMngr::instance->bankLimitType == UIMngr::BankLimitType::Open ||
               UIMngr::instance->bankLimitType == UIMngr::BankLimitType::OpenAfterAd;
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
    // A structure placed later in its place brings nothing of the one before.
    if (static_cast<std::size_t>(index) < carried_.size()) carried_[static_cast<std::size_t>(index)] = {};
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
    SaveData& data = GameMngr::LevelSaveData();
    data.buildObjs.clear();
    data.storageItemList.clear();
    data.homeIndex              = -1;
    data.altarIndex             = -1;
    const VDSystem*    registry = VDSystem::Find();
    const HomeSystem*  home     = registry ? registry->homeSystem.Get() : nullptr;
    const BossSystem*  boss     = BossSystem::instance.Get();
    const ItemDataList emptyBox(std::vector<std::array<int, 2>>(kStorageSlots, {-1, 0}),
                                std::vector<std::array<float, 2>>(kStorageSlots, {0.0f, 0.0f}));
    for (std::size_t i = 0; i < buildScriptPool.size(); ++i) {
        const BuildItem* structure = buildScriptPool[i].Get();
        if (!structure || !structure->gameObject().ActiveSelf()) continue;
        const Carried kept = i < carried_.size() ? carried_[i] : Carried{};
        const int     id   = structure->item.itemID;
        const int     at   = static_cast<int>(data.buildObjs.size());
        data.buildObjs.emplace_back(id, structure->transform().Position(), structure->hp, kept.numA,
                                    kept.numB);
        const engine::GameObject* obj = &structure->gameObject();
        if (id == kStorage) data.storageItemList.push_back(kept.box.itemsData.empty() ? emptyBox : kept.box);
        if (id == kTent && home && home->homeOBJ.Get() == obj) data.homeIndex = at;
        if (id == kAltar && boss && boss->curAltarObj.Get() == obj) data.altarIndex = at;
    }
    data.plantObjs.clear();
    for (const engine::Ref<PlantScript>& sapling : plantObjPool)
        if (sapling && sapling->gameObject().ActiveSelf())
            data.plantObjs.emplace_back(sapling->outputTreeID, sapling->transform().Position(),
                                        static_cast<float>(sapling->step));
    data.torchObjPos.clear();
    for (const engine::Ref<engine::GameObject>& torch : torchObjPool)
        if (torch && torch->ActiveSelf()) data.torchObjPos.push_back(torch->GetTransform().Position());
}

// The pool is empty when a loaded run starts, so a structure's pool index is its record's.
void BuildMngr::LoadAll() {
    const SaveData& data     = GameMngr::LevelSaveData();
    const VDSystem* registry = VDSystem::Find();
    if (!registry || !registry->database) return;
    std::size_t box = 0;
    for (const BuildData& record : data.buildObjs) {
        OnBuildObject(registry->database->ItemAt(record.itemID)->FreshCopy(), record.pos);
        BuildItem& structure = *buildScriptPool.back();
        structure.hp         = record.hp;
        Carried kept{record.numA, record.numB, {}};
        if (record.itemID == kStorage) kept.box = engine::At(data.storageItemList, box++, "storage box");
        carried_.resize(buildScriptPool.size());
        carried_.back() = std::move(kept);
        if (record.itemID == kTent && structure.buildIndex == data.homeIndex && registry->homeSystem)
            registry->homeSystem->ForceSetHome(structure.gameObject());
    }
    for (const BuildData& sapling : data.plantObjs)
        OnPlantObject(sapling.itemID, sapling.pos, engine::TruncToInt(sapling.hp));
    for (const engine::Vector3& torch : data.torchObjPos) OnTorchObject(kTorch, torch);
}

} // namespace vorrowdun
