// The run's keeper of everything the player places: the structures (walls, doors, stations,
// towers, traps, campfires, generators, the altar) in one pool reused by item id, the saplings and
// the torches in their own pools, the electricity budget with its counter on the screen, the
// banks opened and closed together, the Easy level's traps, and the structures' part of the slot
// save with the boxes' contents, the purifiers' water, the home tent and the boss's altar.
#pragma once

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/storage/JsonRecord.h"
#include "engine/ui/Graphic.h"
#include "game/core/save/BuildData.h"
#include "game/data/Item.h"

#include <optional>
#include <string>
#include <vector>

namespace vorrowdun {

class BuildItem;
class ItemDatabase;
class PlantScript;
class VDSystem;

class BuildMngr : public engine::Component {
public:
    static constexpr int kTent     = 45;
    static constexpr int kCampfire = 46;
    static constexpr int kStorage  = 48;
    static constexpr int kPurifier = 49;
    static constexpr int kTrap     = 81;
    static constexpr int kAltar    = 82;
    static constexpr int kSapling  = 0;  // the model every sapling shows
    static constexpr int kTorch    = 90; // the torch item, also the torches' model
    // A random search for free ground gives up after this many draws.
    static constexpr int kSearchTries = 1000;
    static constexpr int kPoolLength  = 10; // saplings and torches made at run start

    static engine::Ref<BuildMngr> instance;

    engine::Ref<VDSystem>                        VD;
    engine::Ref<engine::Transform>               buildParentObj, plantParentObj, torchParentObj; // scene data
    std::vector<engine::Ref<engine::GameObject>> buildObjPool;    // every structure made, in order
    std::vector<engine::Ref<BuildItem>>          buildScriptPool; // index = buildIndex
    std::vector<engine::Ref<PlantScript>>        plantObjPool;
    std::vector<engine::Ref<engine::GameObject>> torchObjPool;
    int                                          plantPoolLength = kPoolLength;
    int                                          torchPoolLength = kPoolLength;
    engine::Ref<engine::Animator>                elecTextAni;   // the counter's animator (scene data)
    engine::Ref<engine::Text>                    elecPowerText; // the counter (scene data)
    std::string                                  slash            = " / ";
    float                                        defaultElecPower = 20.0f;
    float                                        maxElec = 0.0f, curElec = 0.0f;
    int                                          bankID   = 52;
    bool                                         bankOpen = true;             // whether placed banks are open
    engine::Color                                ableColor{1.0f, 1.0f, 1.0f}; // the counter within budget
    engine::Color                                unableColor{0.9f, 0.15f, 0.15f}; // at or over it

    // The player's placement of `item` at `point` (the caller checked the budget): booked, then
    // the first hidden structure of the same item id is shown there, else a new one is made.
    void OnBuildObject(const Item& item, engine::Vector3 point);
    // The upgrade's placement: as OnBuildObject, the structure taking `item` itself.
    engine::GameObject* ReturnOnBuildObject(const Item& item, engine::Transform& point);
    // A new structure for `item` at `point`, not booked.
    void CreateBuildObjPool(const Item& item, engine::Vector3 point);
    // A new structure of a fresh catalogue item `id`, booked; nothing for an id the catalogue lacks.
    BuildItem*          CreateBuildObjPool(int id, engine::Vector3 point);
    engine::GameObject* ReturnCreateBuildObjPool(const Item& item, engine::Vector3 point);
    // Removes the structure at pool index `index`: its electricity share is given back and it is
    // hidden.
    void OffBuildObject(int index);

    // True when `amount` is 0 or the budget holds the load plus `amount`.
    [[nodiscard]] bool ConfirmElecPower(float amount) const;
    // Signed changes of the budget's maximum and load; each redraws the counter (nothing at all
    // for 0).
    void AddMaxElecPower(float amount);
    void AddCurElecPower(float amount);

    // A sapling growing into tree `id` from growth step `step`.
    void OnPlantObject(int id, engine::Vector3 point, int step);
    // The sapling's item goes to the ground at the drop point and the sapling is hidden.
    void OffPlantObject(engine::GameObject& obj);
    // A planted flower stands as natural object `id`.
    void OnFlowerObject(int id, engine::Vector3 point);
    void OnTorchObject(int id, engine::Vector3 point);
    // One torch item to the ground (the caller hides the torch).
    void                DropTorchObject();
    void                CreatePlantPool();
    void                CreateTorchPool();
    PlantScript&        CreatePlantObject();
    engine::GameObject& CreateTorchObject();

    // Opens or closes every placed bank, with the bank's sound.
    void CallAllOpenBank(bool open);
    // Every shown campfire, then every shown torch, starts melting the ice near it again.
    void ReMeltWarmObject();
    // A monster's random structure target: one draw; none when that structure is hidden or a
    // warm object.
    [[nodiscard]] engine::GameObject* ChoiceBuild() const;
    // A random spot of free ground within `dis` of the origin, at whole-number x and z; none when
    // kSearchTries draws found none.
    [[nodiscard]] std::optional<engine::Vector3> SearchEmptyPos(float dis) const;

    // Writes the shown structures in pool order (with the boxes' contents, the purifiers' water,
    // the home tent and the boss's altar by their place among them), the saplings and the
    // torches into the level's record.
    void SaveAll();
    // A loaded run: the structures as saved, each record checked; a record that cannot be what
    // the game writes is skipped with a log line, and the next save leaves it out.
    void LoadAll();
    // The structure a loaded run placed for record `index` of the save's `buildObjs`; none for a
    // record that was skipped, out of range, or on a new run. Other loaders find by it what the
    // save points at by index (the creatures, the boss's altar).
    [[nodiscard]] engine::GameObject* LoadedStructure(int index) const;
    // Why a saved structure record cannot be what the game writes (an item the catalogue lacks
    // or that is no structure, no place, no HP left); none for a record that can be placed.
    [[nodiscard]] static std::optional<std::string> RecordFault(const BuildData&    record,
                                                                const ItemDatabase& catalogue);

    // For the run summary: what stands, the budget, the home tent, the boxes, the purifiers,
    // saplings and torches; null without a manager.
    [[nodiscard]] static engine::Json Summary();

protected:
    void OnCreate() override;
    void OnStart() override;

private:
    // Electricity of placing (+1) or removing (-1) a structure of `item`.
    void Book(const Item& item, float sign);
    void RedrawCounter();
    // The item a new structure of `item` takes: a count-1 copy of a stack, else `item` itself.
    [[nodiscard]] static Item OwnItem(const Item& item);
    BuildItem&                Make(Item item, engine::Vector3 point);
    PlantScript&              MakeSapling();
    engine::GameObject&       MakeTorch();
    // The first hidden structure of item `id`, in pool order.
    [[nodiscard]] BuildItem* Hidden(int id) const;
    void                     Show(BuildItem& structure, Item item, engine::Vector3 point);
    void                     ScatterTraps();
    // One record of the save placed, or a reason why not.
    [[nodiscard]] std::optional<std::string> Restore(const BuildData& record, std::size_t& box,
                                                     BuildItem*& placed);

    std::string                         strBuilder_; // the counter's text, composed in place
    std::vector<engine::Ref<BuildItem>> loaded_;     // index = record index of a loaded run
};

} // namespace vorrowdun
