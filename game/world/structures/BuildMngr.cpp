/*
 * Puts structures, saplings and torches into the world, keeps the electricity totals and moves all
 * of this to and from the save. Removed structures are hidden, not destroyed, and a later
 * placement of the same item can reuse them, so a structure's buildIndex stays its position in the
 * pools. Book adds a structure's power when it is placed and OffBuildObject takes it back. SaveAll
 * writes the shown structures in pool order, and the home, the altar and the box contents refer to
 * that order, which LoadAll follows when it rebuilds them.
 */
#include "game/world/structures/BuildMngr.h"

#include "engine/core/Guard.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Template.h"
#include "engine/math/Scalar.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/text/Format.h"
#include "game/core/feedback/SoundMngr.h"
#include "game/core/player/HomeSystem.h"
#include "game/core/run/GameMngr.h"
#include "game/core/run/RunEvents.h"
#include "game/core/run/VDSystem.h"
#include "game/data/ItemDatabase.h"
#include "game/data/NaturalDatabase.h"
#include "game/inventory/Bank.h"
#include "game/inventory/DropItemMngr.h"
#include "game/inventory/Inventory.h"
#include "game/inventory/Purifier.h"
#include "game/inventory/Storage.h"
#include "game/inventory/UIMngr.h"
#include "game/world/creatures/BossSystem.h"
#include "game/world/naturals/NaturalMngr.h"
#include "game/world/naturals/PlantScript.h"
#include "game/world/structures/BuildItem.h"
#include "game/world/structures/WarmObject.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace vorrowdun {

engine::Ref<BuildMngr> BuildMngr::instance;

namespace {

constexpr float kGeneratorDurability = -2.0f;
constexpr int   kWarmObjectLayer     = 20;
constexpr int   kEasyLevel           = 4;
constexpr int   kFarmSeed            = 126;  // a seed, but of a farm plot, not of a tree
constexpr float kTrapSpread          = 3.0f; // the Easy traps lie this near the origin
constexpr float kProbeHeight         = 5.5f; // the free-ground ray starts here ...
constexpr float kProbeRay            = 6.0f; // ... and is this long

bool Shown(const engine::Ref<BuildItem>& structure) {
    // Looks at the object's own active flag, the same one Hidden tests, so a pooled structure is
    // either shown or free for reuse.
    return structure && structure->gameObject().ActiveSelf();
}

bool Finite(engine::Vector3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// (x, z) of a place on the ground; a -0 of the cell rounding shows as 0.
std::string Where(engine::Vector3 p) {
    return "(" + engine::FormatGeneral(p.x + 0.0f) + ", " + engine::FormatGeneral(p.z + 0.0f) + ")";
}

} // namespace

void BuildMngr::OnCreate() {
    // The first manager keeps the place; a later one does not replace it.
    if (!instance) instance = this;
}

void BuildMngr::OnStart() {
    VD              = VDSystem::Find();
    plantPoolLength = kPoolLength;
    torchPoolLength = kPoolLength;
    // Both pools are filled before LoadAll, so that saved saplings and torches take hidden objects
    // before the pools have to grow.
    CreatePlantPool();
    CreateTorchPool();
    // The totals are reset before loading because LoadAll books each restored structure on top of
    // them. Resetting afterwards would lose that power.
    maxElec = defaultElecPower;
    curElec = 0.0f;
    RedrawCounter();
    if (GameMngr::instance && GameMngr::instance->loadLevel) {
        LoadAll();
        RedrawCounter();
        // The windows manager has restored the bank's day by now: open, or open again after an ad.
        bankOpen = !UIMngr::instance || static_cast<int>(UIMngr::instance->bankLimitType) <= 1;
        // A loaded run gets no new traps; those still shown when it was saved are among its
        // structure records.
        return;
    }
    bankOpen = true;
    if (GameMngr::instance && GameMngr::instance->levelIndex == kEasyLevel) ScatterTraps();
}

// ---------------------------------------------------------------- electricity

bool BuildMngr::ConfirmElecPower(float amount) const {
    // Using the supply up exactly is allowed: with 8 of 10 in use, 2 more passes and 3 more does
    // not. A demand of 0 passes even when the use is already above the supply.
    return amount == 0.0f || maxElec >= curElec + amount;
}

void BuildMngr::AddMaxElecPower(float amount) {
    if (amount == 0.0f) return;
    maxElec += amount;
    RedrawCounter();
    if (elecTextAni) elecTextAni->SetTrigger("Boing");
}

void BuildMngr::AddCurElecPower(float amount) {
    if (amount == 0.0f) return;
    curElec += amount;
    RedrawCounter();
    if (elecTextAni) elecTextAni->SetTrigger("Boing");
}

void BuildMngr::RedrawCounter() {
    if (!elecPowerText) return;
    strBuilder_.clear();
    strBuilder_ += engine::FormatGeneral(curElec);
    strBuilder_ += slash;
    strBuilder_ += engine::FormatGeneral(maxElec);
    elecPowerText->SetString(strBuilder_);
    // At 10 of 10 the counter already takes the unable colour, since nothing that draws power fits
    // any more.
    elecPowerText->SetColor(maxElec > curElec ? ableColor : unableColor);
}

void BuildMngr::Book(const Item& item, float sign) {
    // A generator, marked by its durability, changes the supply by itemPower; anything else
    // changes the use by elecPower. sign is 1 on placing and -1 on removal, so both calls need the
    // same item values for the totals to come back to where they were.
    if (item.durability == kGeneratorDurability)
        AddMaxElecPower(sign * item.itemPower);
    else
        AddCurElecPower(sign * item.elecPower);
}

// ---------------------------------------------------------------- structures

Item BuildMngr::OwnItem(const Item& item) {
    // A structure stands for one piece of a stack. Placing from a stack of 5 gives it a copy with
    // itemValue 1, so dismantling it returns one piece and not five. The caller's item is left
    // unchanged.
    if (!item.plural || item.itemValue <= 1) return item;
    Item own      = item.FreshCopy();
    own.itemValue = 1;
    // The HP is carried over by hand, so that a damaged item is placed with the HP it had.
    own.curHp     = item.curHp;
    return own;
}

// Finds the first hidden structure of this item, or null. The id has to match because the pooled
// object keeps the model it was made from.
BuildItem* BuildMngr::Hidden(int id) const {
    for (const engine::Ref<BuildItem>& pooled : buildScriptPool)
        if (pooled && !pooled->gameObject().ActiveSelf() && pooled->item.itemID == id) return pooled.Get();
    return nullptr;
}

BuildItem& BuildMngr::Make(Item item, engine::Vector3 point) {
    engine::GameObject* obj = engine::Instantiate(item.itemModel, point, {}, buildParentObj.Get());
    // Thrown before either pool is touched, so a missing model leaves no half-made entry behind.
    if (!obj) throw std::runtime_error("structures: no model \"" + item.itemModel + "\"");
    auto* structure = obj->GetComponent<BuildItem>();
    if (!structure) structure = &obj->AddComponent<BuildItem>();
    structure->item       = std::move(item);
    // The size before the push is the position the structure is about to get. Both pools are
    // appended to together, so this one index serves both, and OffBuildObject depends on it.
    structure->buildIndex = static_cast<int>(buildScriptPool.size());
    buildObjPool.emplace_back(obj);
    buildScriptPool.emplace_back(structure);
    // The component may have been enabled before it had its item, so HP, bar and look are set
    // again from the item now in place.
    structure->ReOnEnable();
    return *structure;
}

// The item goes in first because ReOnEnable and the OnEnable that activation brings both read it.
// The move comes before activation, so the structure does not appear at its old place. buildIndex
// is kept, since the pool position has not changed.
void BuildMngr::Show(BuildItem& structure, Item item, engine::Vector3 point) {
    structure.item = std::move(item);
    structure.transform().SetPosition(point);
    structure.ReOnEnable();
    structure.gameObject().SetActive(true);
}

void BuildMngr::OnBuildObject(const Item& item, engine::Vector3 point) {
    // Booked once whatever the size of the stack, because only one piece is placed.
    Book(item, 1.0f);
    if (BuildItem* reused = Hidden(item.itemID))
        Show(*reused, OwnItem(item), point);
    else
        Make(OwnItem(item), point);
    RunEvents::Report("placed item " + std::to_string(item.itemID) + " at " + Where(point));
}

// Differs from OnBuildObject in that the item is stored as given, without cutting a stack down to
// one piece, nothing is reported, and the caller gets the object.
engine::GameObject* BuildMngr::ReturnOnBuildObject(const Item& item, engine::Transform& point) {
    Book(item, 1.0f);
    if (BuildItem* reused = Hidden(item.itemID)) {
        Show(*reused, item, point.Position());
        return &reused->gameObject();
    }
    return ReturnCreateBuildObjPool(item, point.Position());
}

// Leaves the electricity totals alone, unlike the overload that takes an id.
void BuildMngr::CreateBuildObjPool(const Item& item, engine::Vector3 point) {
    Make(OwnItem(item), point);
}

// Makes a new structure from the catalogue row with this id and does not look for a hidden one to
// reuse. The result is null without a catalogue or when no row has the id.
BuildItem* BuildMngr::CreateBuildObjPool(int id, engine::Vector3 point) {
    const ItemDatabase* database = VD ? VD->database.Get() : nullptr;
    if (!database) return nullptr;
    for (const auto& row : database->items) {
        if (row->itemID != id) continue;
        Item fresh = row->FreshCopy();
        // Booked before the next line moves the item away.
        Book(fresh, 1.0f);
        return &Make(std::move(fresh), point);
    }
    return nullptr;
}

engine::GameObject* BuildMngr::ReturnCreateBuildObjPool(const Item& item, engine::Vector3 point) {
    return &Make(item, point).gameObject();
}

// Takes the structure's power off the totals and hides it; the entry stays in the pools for Hidden
// to find. The power comes off on each call, whether the structure is shown or not, so it has to
// be called once per placement.
void BuildMngr::OffBuildObject(int index) {
    BuildItem* structure = engine::At(buildScriptPool, index, "structure").Get();
    if (!structure) return;
    Book(structure->item, -1.0f);
    structure->gameObject().SetActive(false);
}

// ---------------------------------------------------------------- saplings, flowers, torches

void BuildMngr::CreatePlantPool() {
    for (int i = 0; i < plantPoolLength; ++i) plantObjPool.emplace_back(&MakeSapling());
}

void BuildMngr::CreateTorchPool() {
    for (int i = 0; i < torchPoolLength; ++i) torchObjPool.emplace_back(&MakeTorch());
}

PlantScript& BuildMngr::MakeSapling() {
    const engine::Vector3 at = plantParentObj ? plantParentObj->Position() : engine::Vector3{};
    engine::GameObject* obj = engine::Instantiate(std::string("ItemOBJ/Plant"), at, {}, plantParentObj.Get());
    if (!obj) throw std::runtime_error("structures: no sapling model");
    // A pooled sapling counts as free while it is inactive, so it has to start that way.
    obj->SetActive(false);
    auto* sapling = obj->GetComponent<PlantScript>();
    return sapling ? *sapling : obj->AddComponent<PlantScript>();
}

engine::GameObject& BuildMngr::MakeTorch() {
    const engine::Vector3 at = torchParentObj ? torchParentObj->Position() : engine::Vector3{};
    engine::GameObject* obj = engine::Instantiate(std::string("ItemOBJ/Torch"), at, {}, torchParentObj.Get());
    if (!obj) throw std::runtime_error("structures: no torch model");
    obj->SetActive(false);
    return *obj;
}

// Grows the pool by one and keeps plantPoolLength in step. The new sapling is still hidden;
// OnPlantObject places and shows it.
PlantScript& BuildMngr::CreatePlantObject() {
    PlantScript& sapling = MakeSapling();
    plantObjPool.emplace_back(&sapling);
    ++plantPoolLength;
    return sapling;
}

engine::GameObject& BuildMngr::CreateTorchObject() {
    engine::GameObject& torch = MakeTorch();
    torchObjPool.emplace_back(&torch);
    ++torchPoolLength;
    return torch;
}

void BuildMngr::OnPlantObject(int id, engine::Vector3 point, int step) {
    PlantScript* sapling = nullptr;
    for (const engine::Ref<PlantScript>& pooled : plantObjPool)
        if (pooled && !pooled->gameObject().ActiveSelf()) {
            sapling = pooled.Get();
            break;
        }
    // With no hidden sapling left the pool grows, so planting is not limited by the starting
    // length.
    if (!sapling) sapling = &CreatePlantObject();
    sapling->transform().SetPosition(point);
    sapling->gameObject().SetActive(true);
    sapling->CallChangeToTree(id, step);
}

void BuildMngr::OffPlantObject(engine::GameObject& obj) {
    // outputTreeID is both the tree the sapling grows into and the item dropped here. An object
    // without a PlantScript is hidden and drops nothing.
    if (const auto* sapling = obj.GetComponent<PlantScript>(); sapling && DropItemMngr::instance)
        DropItemMngr::instance->DropItem(sapling->outputTreeID);
    obj.SetActive(false);
}

void BuildMngr::OnFlowerObject(int id, engine::Vector3 point) {
    // Flowers are handed to the naturals manager and have no pool here, so SaveAll does not write
    // them either.
    if (NaturalMngr::instance) NaturalMngr::instance->OnTreeObject(id, point);
}

// The id is ignored because the torches in the pool are all made from the same model.
void BuildMngr::OnTorchObject(int /*id*/, engine::Vector3 point) {
    engine::GameObject* torch = nullptr;
    for (const engine::Ref<engine::GameObject>& pooled : torchObjPool)
        if (pooled && !pooled->ActiveSelf()) {
            torch = pooled.Get();
            break;
        }
    if (!torch) torch = &CreateTorchObject();
    torch->GetTransform().SetPosition(point);
    torch->SetActive(true);
}

void BuildMngr::DropTorchObject() {
    // Drops the item only; hiding the torch object is left to the caller.
    if (DropItemMngr::instance) DropItemMngr::instance->DropItem(kTorch);
}

// ---------------------------------------------------------------- other operations

void BuildMngr::CallAllOpenBank(bool open) {
    // Only banks now shown are switched. bankOpen records the state for the run, and the sound
    // plays once, even when no bank stands.
    for (const engine::Ref<BuildItem>& structure : buildScriptPool)
        if (Shown(structure) && structure->item.itemID == bankID)
            if (auto* bank = structure->gameObject().GetComponent<Bank>()) bank->OpenBank(open);
    bankOpen = open;
    if (SoundMngr::instance)
        SoundMngr::instance->PlayForceSound(open ? SoundMngr::instance->bankOpen
                                                 : SoundMngr::instance->bankClose);
}

void BuildMngr::ReMeltWarmObject() {
    // Campfires are pooled as structures and torches in a pool of their own, hence the two passes.
    // Hidden ones are left as they are.
    for (const engine::Ref<BuildItem>& structure : buildScriptPool)
        if (Shown(structure) && structure->item.itemID == kCampfire)
            if (auto* warm = structure->gameObject().GetComponent<WarmObject>()) warm->StartMelt();
    for (const engine::Ref<engine::GameObject>& torch : torchObjPool)
        if (torch && torch->ActiveSelf())
            if (auto* warm = torch->GetComponent<WarmObject>()) warm->StartMelt();
}

engine::GameObject* BuildMngr::ChoiceBuild() const {
    if (buildObjPool.empty()) return nullptr;
    // One draw over the whole pool, hidden entries included, with no second try. If 4 of 10
    // entries qualify, about 6 calls in 10 return null, so callers have to expect that.
    const int           k   = engine::Random::IntInRange(0, static_cast<int>(buildObjPool.size()));
    engine::GameObject* obj = buildObjPool[static_cast<std::size_t>(k)].Get();
    if (!obj || !obj->ActiveSelf() || obj->Layer() == kWarmObjectLayer) return nullptr;
    return obj;
}

std::optional<engine::Vector3> BuildMngr::SearchEmptyPos(float dis) const {
    for (int i = 0; i < kSearchTries; ++i) {
        // Rounded to whole numbers, so the place found lies on the grid: a draw of 1.7 becomes 2.
        const float x = engine::RoundHalfEven(engine::Random::FloatInRange(-dis, dis));
        const float z = engine::RoundHalfEven(engine::Random::FloatInRange(-dis, dis));
        // The ray runs from 5.5 down to -0.5 and so crosses the ground at height 0. A hit with any
        // tag but "DIRT" rejects the cell, and so does no hit. The place returned has height 0
        // whatever height was hit.
        const std::optional<engine::RayHit> hit =
            engine::CastRay({x, kProbeHeight, z}, {0.0f, -1.0f, 0.0f}, kProbeRay);
        if (hit && hit->tag == "DIRT") return engine::Vector3{x, 0.0f, z};
    }
    return std::nullopt;
}

void BuildMngr::ScatterTraps() {
    // The limit is drawn anew at each test. It is at least 2, so the passes for 0 and 1 run in any
    // case, and each further pass depends on a new draw.
    for (int n = 0; n < engine::Random::IntInRange(2, 5); ++n) {
        const std::optional<engine::Vector3> at = SearchEmptyPos(kTrapSpread);
        if (!at) {
            engine::Log::Warn("structures: no free ground for a trap after " + std::to_string(kSearchTries) +
                              " draws; the trap is not placed");
            // A failed search uses up its pass, so fewer traps may be placed.
            continue;
        }
        CreateBuildObjPool(kTrap, *at);
    }
}

// ---------------------------------------------------------------- save and load

void BuildMngr::SaveAll() {
    SaveData& data = GameMngr::LevelSaveData();
    // The save data may still hold an earlier save, so each list is emptied before it is filled.
    // An index of -1 means no home or no altar.
    data.buildObjs.clear();
    data.storageItemList.clear();
    data.homeIndex         = -1;
    data.altarIndex        = -1;
    const HomeSystem* home = VD ? VD->homeSystem.Get() : nullptr;
    const BossSystem* boss = BossSystem::instance.Get();
    for (const engine::Ref<BuildItem>& ref : buildScriptPool) {
        if (!Shown(ref)) continue;
        const BuildItem&          structure = *ref;
        const engine::GameObject* obj       = &structure.gameObject();
        const int                 id        = structure.item.itemID;
        // This is the position among the records, not in the pool. With a hidden wall, a shown
        // wall and a shown tent in the pool, the tent is record 1 although its pool index is 2.
        const int                 at        = static_cast<int>(data.buildObjs.size());
        const engine::Vector3     pos       = structure.transform().Position();
        if (id == kPurifier) {
            const auto* purifier = obj->GetComponent<Purifier>();
            // Dirty water goes first and clean second; Restore reads them back as numA and numB.
            data.buildObjs.emplace_back(id, pos, structure.hp, purifier ? purifier->dirtyWater : 0,
                                        purifier ? purifier->cleanWater : 0);
        } else {
            data.buildObjs.emplace_back(id, pos, structure.hp);
        }
        if (id == kStorage) {
            const auto* box = obj->GetComponent<Storage>();
            // An entry is pushed even for a box without a Storage component. Contents are matched
            // to boxes by order alone, so a skipped entry would shift those of all later boxes.
            data.storageItemList.push_back(box ? box->SaveAll() : Storage::Rows({}));
        }
        // Compared by object, so another tent that happens to stand is not taken for the home.
        if (id == kTent && home && home->homeOBJ.Get() == obj) data.homeIndex = at;
        if (id == kAltar && boss && boss->curAltarObj.Get() == obj) data.altarIndex = at;
    }
    data.plantObjs.clear();
    // The growth step travels in the record's HP field, and LoadAll turns it back into a whole
    // number.
    for (const engine::Ref<PlantScript>& sapling : plantObjPool)
        if (sapling && sapling->gameObject().ActiveSelf())
            data.plantObjs.emplace_back(sapling->outputTreeID, sapling->transform().Position(),
                                        static_cast<float>(sapling->step));
    data.torchObjPos.clear();
    for (const engine::Ref<engine::GameObject>& torch : torchObjPool)
        if (torch && torch->ActiveSelf()) data.torchObjPos.push_back(torch->GetTransform().Position());
}

// The pool is empty when a loaded run starts; loaded_ remembers which structure each record became.
void BuildMngr::LoadAll() {
    const SaveData& data = GameMngr::LevelSaveData();
    // Sized to the records and not to the structures that succeed: a record left out keeps an
    // empty entry, so the saved home index still points at the right one.
    loaded_.assign(data.buildObjs.size(), {});
    std::size_t box = 0; // the next entry of the boxes' contents
    for (std::size_t i = 0; i < data.buildObjs.size(); ++i) {
        BuildItem* placed = nullptr;
        if (const std::optional<std::string> why = Restore(data.buildObjs[i], box, placed)) {
            engine::Log::Warn("structures: record " + std::to_string(i) + " of the save " + *why +
                              "; it is left out");
            continue;
        }
        loaded_[i] = placed;
    }
    // Restore has moved box past each entry it handed out, so what remains belongs to no storage
    // record.
    if (box < data.storageItemList.size())
        engine::Log::Warn("structures: the save holds " + std::to_string(data.storageItemList.size() - box) +
                          " box contents no storage box takes; they are left out");

    // Has to follow the loop above, because the index is looked up in loaded_.
    if (data.homeIndex != -1) {
        engine::GameObject* tent = LoadedStructure(data.homeIndex);
        HomeSystem*         home = VD ? VD->homeSystem.Get() : nullptr;
        // The test for null comes first, as the home's record may have been left out.
        if (!tent || tent->GetComponent<BuildItem>()->item.itemID != kTent)
            engine::Log::Warn("structures: the save's home " + std::to_string(data.homeIndex) +
                              " is no tent it placed; the run has no home");
        else if (home)
            home->ForceSetHome(*tent);
    }

    const ItemDatabase* database = VD ? VD->database.Get() : nullptr;
    // The saved id is used as a position in the catalogue and is also checked against the size of
    // the naturals' table, so the range tests stand before the lookup.
    for (const BuildData& sapling : data.plantObjs) {
        // A sapling grows into the tree of its own item's id: a sapling item the naturals' table knows.
        const bool known =
            database && sapling.itemID >= 0 && sapling.itemID < static_cast<int>(database->items.size()) &&
            database->items[static_cast<std::size_t>(sapling.itemID)]->itemType == Item::ItemType::Seed &&
            sapling.itemID != kFarmSeed && NaturalDatabase::instance &&
            sapling.itemID < static_cast<int>(NaturalDatabase::instance->naturalObjects.size());
        // A value that is not finite becomes -1, which the step test below rejects. Fractions are
        // cut off, so 1.9 counts as step 1.
        const int step = std::isfinite(sapling.hp) ? engine::TruncToInt(sapling.hp) : -1;
        if (!known || !Finite(sapling.pos) || (step != 0 && step != 1)) {
            engine::Log::Warn("structures: the save holds a sapling of tree " +
                              std::to_string(sapling.itemID) + " at growth step " +
                              engine::FormatGeneral(sapling.hp) + ", which cannot grow; it is left out");
            continue;
        }
        OnPlantObject(sapling.itemID, sapling.pos, step);
    }
    for (const engine::Vector3& torch : data.torchObjPos) {
        if (!Finite(torch)) {
            engine::Log::Warn("structures: the save holds a torch at no place; it is left out");
            continue;
        }
        OnTorchObject(kTorch, torch);
    }
}

// Returns the first reason not to place the record, or nothing when it can be placed. The range
// test has to stay first, because the type test uses the id as an index.
std::optional<std::string> BuildMngr::RecordFault(const BuildData& record, const ItemDatabase& catalogue) {
    const std::string what = "holds item " + std::to_string(record.itemID);
    if (record.itemID < 0 || record.itemID >= static_cast<int>(catalogue.items.size()))
        return what + ", which the catalogue lacks";
    if (catalogue.items[static_cast<std::size_t>(record.itemID)]->itemType != Item::ItemType::Structure)
        return what + ", which is no structure";
    if (!Finite(record.pos)) return what + " at no place";
    // Written as a negated comparison so that NaN fails as well. An infinite value passes here and
    // is cut to the maximum in Restore.
    if (!(record.hp > 0.0f)) return what + " with " + engine::FormatGeneral(record.hp) + " HP";
    return std::nullopt;
}

// Returns why the record was left out, or nothing on success, with placed set to the new
// structure. box is the caller's running position in the box contents and is shared by all records
// of one load.
std::optional<std::string> BuildMngr::Restore(const BuildData& record, std::size_t& box, BuildItem*& placed) {
    const ItemDatabase* database = VD ? VD->database.Get() : nullptr;
    if (!database) return "has no catalogue to look item " + std::to_string(record.itemID) + " up in";
    // A box takes the next contents in the boxes' order, even when it is not placed itself.
    const SaveData&     data     = GameMngr::LevelSaveData();
    const ItemDataList* contents = nullptr;
    // The position moves on before RecordFault can return. If the first of two storage records is
    // rejected, it has still used up entry 0, and the second box gets entry 1 as it should.
    if (record.itemID == kStorage && box < data.storageItemList.size())
        contents = &data.storageItemList[box++];
    if (std::optional<std::string> fault = RecordFault(record, *database)) return fault;
    const std::string what = "holds item " + std::to_string(record.itemID);

    // This also books the structure's power, so a loaded run gets its electricity totals back
    // without saving them.
    placed = CreateBuildObjPool(record.itemID, record.pos);
    if (!placed) return what + ", which could not be placed";
    if (record.hp > placed->item.hp)
        engine::Log::Warn("structures: " + what + " with " + engine::FormatGeneral(record.hp) +
                          " HP, above its " + engine::FormatGeneral(placed->item.hp) +
                          "; it stands at full HP");
    // The new structure starts with its catalogue HP, which this replaces. A record of 150 for a
    // structure with a maximum of 100 gives 100.
    placed->ForceSetHP(std::min(record.hp, placed->item.hp));
    if (record.itemID == kStorage) {
        if (auto* storage = placed->gameObject().GetComponent<Storage>()) {
            // Contents are loaded only when they have exactly kSlotCount slots. Otherwise the box
            // still stands, and the fault costs the contents and not the structure.
            if (!contents)
                engine::Log::Warn("structures: " + what +
                                  ", a storage box with no contents saved; it stands empty");
            else if (contents->itemsData.size() != Storage::kSlotCount)
                engine::Log::Warn("structures: " + what + ", a storage box of " +
                                  std::to_string(contents->itemsData.size()) + " slots; it stands empty");
            else
                storage->LoadAll(*contents, *database);
        }
    }
    if (record.itemID == kPurifier)
        if (auto* purifier = placed->gameObject().GetComponent<Purifier>()) {
            // Clean water is held between 0 and the purifier's limit, while dirty water only has a
            // lower bound: a numB of -3 becomes 0, and a numA of 5 stays 5.
            const int clean = std::clamp(record.numB, 0, purifier->CleanMaxAmount());
            const int dirty = std::max(record.numA, 0);
            if (clean != record.numB || dirty != record.numA)
                engine::Log::Warn("structures: " + what + ", a purifier holding " +
                                  std::to_string(record.numA) + " dirty and " + std::to_string(record.numB) +
                                  " clean water; it holds " + std::to_string(dirty) + " and " +
                                  std::to_string(clean));
            purifier->ForceSetValue(dirty, clean);
        }
    return std::nullopt;
}

engine::GameObject* BuildMngr::LoadedStructure(int index) const {
    // Takes an index into the save's records, not into the pools. The answer is null for an index
    // outside the records and for a record that was left out.
    if (index < 0 || static_cast<std::size_t>(index) >= loaded_.size()) return nullptr;
    BuildItem* structure = loaded_[static_cast<std::size_t>(index)].Get();
    return structure ? &structure->gameObject() : nullptr;
}

// ---------------------------------------------------------------- summary

engine::Json BuildMngr::Summary() {
    BuildMngr* mngr = instance.Get();
    // Without a manager the summary is an empty JSON value and not an object with zeros.
    if (!mngr) return engine::Json();
    const HomeSystem*  home = mngr->VD ? mngr->VD->homeSystem.Get() : nullptr;
    std::map<int, int> byId;
    engine::Json       boxes     = engine::Json::array();
    engine::Json       purifiers = engine::Json::array();
    engine::Json       homeAt;
    int                count = 0;
    for (const engine::Ref<BuildItem>& ref : mngr->buildScriptPool) {
        if (!Shown(ref)) continue;
        const engine::GameObject& obj = ref->gameObject();
        const int                 id  = ref->item.itemID;
        // Read before count goes up, so it is the home's position among the shown structures, the
        // same one SaveAll would write. Without a shown home it stays null.
        if (id == kTent && home && home->homeOBJ.Get() == &obj) homeAt = count;
        ++count;
        ++byId[id];
        // Both the component and the item id have to match, as in SaveAll.
        if (const auto* box = obj.GetComponent<Storage>(); box && id == kStorage)
            boxes.push_back(box->Summary());
        if (const auto* purifier = obj.GetComponent<Purifier>(); purifier && id == kPurifier)
            purifiers.push_back({{"numA", purifier->dirtyWater}, {"numB", purifier->cleanWater}});
    }
    engine::Json ids = engine::Json::object();
    // JSON object keys are strings, so the ids are converted.
    for (const auto& [id, n] : byId) ids[std::to_string(id)] = n;
    int saplings = 0, torches = 0;
    for (const engine::Ref<PlantScript>& sapling : mngr->plantObjPool)
        if (sapling && sapling->gameObject().ActiveSelf()) ++saplings;
    for (const engine::Ref<engine::GameObject>& torch : mngr->torchObjPool)
        if (torch && torch->ActiveSelf()) ++torches;
    engine::Json s;
    s["count"] = count;
    s["byId"]  = std::move(ids);
    s["elec"] = {{"used", engine::FloatForJson(mngr->curElec)}, {"max", engine::FloatForJson(mngr->maxElec)}};
    s["home"] = std::move(homeAt);
    s["boxes"]     = std::move(boxes);
    s["purifiers"] = std::move(purifiers);
    s["saplings"]  = saplings;
    s["torches"]   = torches;
    return s;
}

} // namespace vorrowdun
