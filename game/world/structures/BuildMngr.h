// The structures the player placed, with their pools, the electricity budget, saplings, torches,
// storage boxes, the home tent and the boss's altar.
// Stand-in until the structures subsystem lands: what the player places stands in pools reused
// by item id, with the electricity budget, and is saved and placed again with the run. A storage
// box's contents and a purifier's water are not kept yet: those a loaded run brought are saved
// back as they came.
#pragma once

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"
#include "game/core/save/BuildData.h"
#include "game/core/save/ItemDataList.h"
#include "game/data/Item.h"

#include <vector>

namespace vorrowdun {

class BuildItem;
class PlantScript;

class BuildMngr : public engine::Component {
public:
    static engine::Ref<BuildMngr> instance;

    std::vector<engine::Ref<BuildItem>>          buildScriptPool; // placed structures, index = buildIndex
    std::vector<engine::Ref<PlantScript>>        plantObjPool;
    std::vector<engine::Ref<engine::GameObject>> torchObjPool;
    engine::Ref<engine::Animator>                elecTextAni; // the electricity counter (scene data)
    float                                        defaultElecPower = 20.0f;
    float                                        maxElec = 0.0f, curElec = 0.0f;
    bool                                         bankOpen = true; // whether placed banks are open

    // True when `amount` is 0 or the budget holds the load plus `amount`.
    [[nodiscard]] bool ConfirmElecPower(float amount) const;
    // Places a structure of `item` at `point`: a generator raises the budget, anything else adds
    // its load; a hidden structure of the same item id is reused, else one is made. A stack's
    // structure gets an item of its own with count 1.
    void OnBuildObject(const Item& item, engine::Vector3 point);
    // Removes the structure at pool index `index`, giving its electricity back.
    void OffBuildObject(int index);
    // A sapling growing into tree `id` from growth step `step`.
    void OnPlantObject(int id, engine::Vector3 point, int step);
    // The sapling's item goes to the ground and the sapling is hidden.
    void OffPlantObject(engine::GameObject& obj);
    // A planted flower stands as natural object `id`.
    void OnFlowerObject(int id, engine::Vector3 point);
    void OnTorchObject(int id, engine::Vector3 point);
    // One torch item to the ground (the caller hides the torch).
    void DropTorchObject();
    // Opens or closes every placed bank; for now only the state is kept, the banks show no sign.
    void CallAllOpenBank(bool open) { bankOpen = open; }
    // The end of a snow: campfires and torches start melting the ice near them again.
    // (No warm object melts ice yet: nothing to do.)
    void ReMeltWarmObject() {}

    // Writes the shown structures in pool order (with the boxes' contents, the home tent and the
    // boss's altar by their place among them), the saplings and the torches into the level's
    // record.
    void SaveAll();
    // A loaded run: the structures with their HP, the home tent, the saplings and the torches as
    // saved.
    void LoadAll();

protected:
    void OnCreate() override;
    void OnStart() override;

private:
    // What a structure restored from the slot brought beyond its place and HP, by pool index.
    struct Carried {
        int          numA = 0, numB = 0; // a purifier's dirty and clean water
        ItemDataList box;                // a storage box's contents
    };
    std::vector<Carried> carried_;
};

} // namespace vorrowdun
