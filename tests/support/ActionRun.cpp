/*
 * Stages tests of the player's actions by writing straight to the game's own managers and to the
 * running world. The constructor starts the run, empties the map and lets one frame pass; the
 * other methods then add objects to that world or act on the player. Aim and Hit set off their
 * effects directly, without the view scan or the swing clip, while Press and Release go through
 * the simulated finger. Natural lets a frame pass itself, so whatever was placed before it moves
 * on by 1/64 s.
 */
#include "support/ActionRun.h"

#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "engine/math/Quaternion.h"
#include "engine/nav/NavAgent.h"
#include "engine/physics/Collider.h"
#include "game/core/feedback/EffectMngr.h"
#include "game/core/player/Btn_Action.h"
#include "game/core/player/PlayerAudioCtrl.h"
#include "game/core/player/PlayerCtrl.h"
#include "game/core/run/VDSystem.h"
#include "game/data/CreatureDatabase.h"
#include "game/data/ItemDatabase.h"
#include "game/inventory/Inventory.h"
#include "game/world/creatures/CreatureBase.h"
#include "game/world/creatures/NPCMngr.h"
#include "game/world/environment/Lava.h"
#include "game/world/environment/WaterAndIce.h"
#include "game/world/naturals/NaturalMngr.h"
#include "game/world/naturals/NaturalObject.h"
#include "game/world/structures/BuildItem.h"
#include "game/world/structures/BuildMngr.h"
#include "support/Naturals.h"
#include "support/Structures.h"

namespace vorrowdun::testing {

namespace {

// A box standing on the ground at `at`, `size` over it (and `sunk` of it below).
engine::GameObject& Thing(const char* name, const char* tag, int layer, engine::Vector3 at,
                          engine::Vector3 size = engine::Vector3::One(), float sunk = 0.0f) {
    engine::GameObject& obj = engine::CreateObject(name);
    obj.SetTag(tag);
    obj.SetLayer(layer);
    obj.GetTransform().SetPosition(at);
    // The centre is raised by half the height less the sunk part, so `at` is a point on the ground
    // and not the middle of the box. A pool 2.6 high and sunk by 0.5 has its centre at 0.8 and
    // reaches from -0.5 to 2.1.
    obj.AddComponent<engine::Collider>(engine::BoxShape(size, {0.0f, size.y * 0.5f - sunk, 0.0f}));
    return obj;
}

// A pig: it fights only when hit.
constexpr int kStandingAnimal = 3;

// A pool as the maps have them: 2.6 high, its top 2.1 over the ground.
constexpr engine::Vector3 kPoolSize{2.0f, 2.6f, 2.0f};
constexpr float           kPoolSunk = 0.5f;

} // namespace

ActionRun::ActionRun(int level) {
    PlayerCtrl& player = run.StartAwake(level, 0);
    run.Depopulate();
    player.transform().SetPosition({});
    // The model looks along the player's negative forward axis: at world +z.
    player.transform().SetRotation(engine::Quaternion::LookRotation({0.0f, 0.0f, -1.0f}));
    // An empty map: what a test puts in front of the player is all there is.
    ClearNaturals();
    Frames(1);
}

PlayerCtrl& ActionRun::Player() const {
    return run.Player();
}

Inventory& ActionRun::Bag() const {
    return *Inventory::instance;
}

Item& ActionRun::Hold(int id, int count) {
    Inventory& bag  = Bag();
    // The selected slot itself, so the Item returned is the one in the bag; a later Hold with the
    // same slot selected overwrites it.
    Item&      slot = bag.Items[static_cast<std::size_t>(bag.selectActSlotIndex)];
    // Emptied first, so that with a negative id nothing of the former item stays in the hand.
    slot            = Item();
    if (id >= 0) {
        slot           = VDSystem::Find()->database->ItemAt(id)->FreshCopy();
        slot.itemValue = count;
    }
    bag.btn_Action->SetActButton();
    return slot;
}

NaturalObject& ActionRun::Natural(int naturalID, engine::Vector3 at, float hp) {
    NaturalObject& natural = PlaceNatural(naturalID, at);
    Frames(1); // its first frame gives it its row's HP
    natural.hp = hp;
    return natural;
}

CreatureBase& ActionRun::Creature(engine::Vector3 at, float hp) {
    NPCMngr&                     population = *NPCMngr::instance;
    // The full name is needed because inside this class Creature means the method.
    const ::vorrowdun::Creature& row        = population.crtDatabase->CreatureAt(kStandingAnimal);
    engine::GameObject*          obj        = engine::Instantiate(row.creatureModel, at);
    if (!obj) throw std::logic_error("no creature template");
    CreatureBase& creature  = *obj->GetComponent<CreatureBase>();
    creature.creature       = row;
    // Set after the row is assigned; the other way round the row's own value would replace `hp`.
    creature.creature.maxHp = hp;
    // The size before the insertion, so index equals the place in the pool: with 12 animals there
    // already, it is 12.
    creature.index          = static_cast<int>(population.animalObjPool.size());
    population.animalObjPool.emplace_back(obj);
    obj->GetComponent<engine::NavAgent>()->SetEnabled(false); // it stands where it is put
    // Shown last, with row, HP, index and agent already settled.
    obj->SetActive(true);
    return creature;
}

BuildItem& ActionRun::Structure(int itemID, engine::Vector3 at) {
    return PlaceStructure(itemID, at);
}

WaterAndIce& ActionRun::Water(engine::Vector3 at, float amount) {
    engine::GameObject& obj   = Thing("Water", "WATER", 12, at, kPoolSize, kPoolSunk);
    WaterAndIce&        water = obj.AddComponent<WaterAndIce>();
    // Maximum and current amount start equal, so the pool is full.
    water.maxAmount = water.curAmount = amount;
    water.waterTr                     = engine::CreateObject("Height", &obj.GetTransform()).GetTransform();
    return water;
}

Lava& ActionRun::LavaPool(engine::Vector3 at, float amount) {
    Lava& lava     = Thing("Lava", "LAVA", 10, at, kPoolSize, kPoolSunk).AddComponent<Lava>();
    lava.maxAmount = lava.curAmount = amount;
    return lava;
}

void ActionRun::Aim(engine::GameObject& target) {
    Player().targetObj = target;
}

void ActionRun::Hit() {
    Player().playerAudioCtrl->CheckSwingSound();
}

void ActionRun::Press() {
    finger.Press("Canvas/ActionButton");
}

void ActionRun::Release() {
    finger.Release();
}

void ActionRun::Frames(int n, double dt) {
    for (int i = 0; i < n; ++i) run.Frame(dt);
}

int ActionRun::EffectsShown(int id) {
    int n = 0;
    // An id past the end of the list throws std::out_of_range; empty places in the pool count as
    // not shown.
    for (const auto& instance :
         EffectMngr::instance->effectPoolList.at(static_cast<std::size_t>(id))->objectPool)
        n += instance && instance->ActiveSelf() ? 1 : 0;
    return n;
}

} // namespace vorrowdun::testing
