// Every creature of a run: the pools of day animals, the field boss, the event animal, the
// zombies of the night waves, the faction warriors and the lured monsters. It brings dead animals
// back, shows the event animal now and then, sends each night's wave at the player and refills
// it while the night lasts, kills the zombies at morning and makes them stronger every five days,
// places the boss and the warriors, and keeps the boss fight in the slot.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector.h"
#include "engine/render/Material.h"
#include "engine/storage/JsonRecord.h"
#include "game/core/run/BalanceMngr.h"

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace vorrowdun {

class Creature;
class CreatureBase;
class CreatureDatabase;
class VDSystem;

class NPCMngr : public engine::Component {
public:
    static constexpr int   kEventAnimalID = 22;
    static constexpr int   kSearchTries   = 1000; // draws before a ground search gives up
    static constexpr float kFarFromPlayer = 10.0f;
    static constexpr float kFactionSpread = 5.0f;

    static engine::Ref<NPCMngr> instance;

    engine::Ref<VDSystem>           VD;
    engine::Ref<CreatureDatabase>   crtDatabase; // on the same object
    engine::Ref<engine::Transform>  playerTr;
    engine::Ref<engine::GameObject> animalParentObj, zombieParentObj, mobParentObj,
        factionParentObj; // (scene data)
    float                                          checkheight = 5.0f;
    std::vector<std::shared_ptr<engine::Material>> BrightMTLGroup; // (scene data) hit flash by MTLIndex
    float                                          zombiePowerPer = 1.0f;
    int                                            powerUpDate    = 5;
    float                                          powerUpValue   = 0.2f;
    std::vector<BalanceMngr::IdAndAmount>          animalAmount;
    std::vector<BalanceMngr::ZombieNight>          zombieAmount;
    int                                            fieldBossIndex   = -1; // in animalObjPool
    int                                            eventAnimalIndex = -1;
    std::vector<engine::Ref<engine::GameObject>>   animalObjPool; // day animals, the boss, the event animal
    std::vector<engine::Ref<CreatureBase>>         zombieScriptPool;
    std::vector<engine::Ref<CreatureBase>>         mobScriptPool;
    std::vector<engine::Ref<CreatureBase>>         factionScripPool;
    float                                          aniGenTime   = 20.0f; // a dead animal comes back
    float                                          mobSpawnTime = 0.5f;  // between two zombies of a wave
    float                                          mobGenTime   = 3.0f;  // a killed zombie comes back
    int                                            mapSize      = 0;
    std::array<std::array<int, 2>, 8>              limitDis{}; // the spawn ring around the player
    engine::Vector2                                nextEventTime{300.0f, 600.0f};
    engine::Vector2                                waitGrowlSound{10.0f, 25.0f};
    int                                            bloodEffectID = 28; // "Blood_Red"
    std::map<int, int>                             killed;             // creature id: how many died of blows

    // Nightfall, and a loaded run at night: the night's wave (the routine "NightSpawnZombie").
    void SpawnZBCoroutineStart();
    // Morning: every zombie dies, the wave stops, and every fifth day the zombies grow stronger.
    void SpawnZBCoroutineStop();
    // The boss fight into the level's record: whether it is on, and where the boss stands.
    void SaveAll();
    // A loaded run: the surviving warriors, a boss fight in progress with its altar, the
    // zombies' strength of the saved day. Every record from the slot is checked first.
    void LoadAll();
    // The faction flag stands at `pos`: its warriors take their places around it.
    void AllSpawnFaction(engine::Vector3 pos);
    // Writes the living warriors into the level's record (asked by the naturals' save).
    void ReturnFactionAmount();
    // A warrior or the flag was hit: every warrior not yet after the player goes for it.
    void StartTracingAllFaction();
    // A day animal went back to its pool: it comes back far from the player after a while.
    void SpawnAnimalObj(int index);
    // The boss fight begins: the field boss far from the player; none when it was never made.
    engine::Transform* SpawnFieldBoss();
    // The field boss died: the fight ends and the run is saved.
    void DeathFieldBoss();
    // The fight ended without the boss's death: it vanishes.
    void ForceDestroyBoss();
    // The event animal died or vanished: it comes again after a while.
    void DeathEventAnimal();
    // A lure calls a monster of creature `id`: a pooled one where it stands, else a new one.
    void SpawnMonster(int id);
    // A killed zombie back in its pool: released again a little later while the night lasts.
    engine::Routine SpawnZombie(int index);
    void            SpawnZombieObj(int index);
    void            AddScore(int score);

    // The points creatures are placed at: a point of the ring around the player inside the map
    // (else 10 in front of the player); a free ground point far from the player; one anywhere;
    // one within `dis` of `curPos`. The ground searches give none after kSearchTries draws.
    [[nodiscard]] engine::Vector3                SearchPosNearPC() const;
    [[nodiscard]] std::optional<engine::Vector3> SearchPosFarPC() const;
    [[nodiscard]] std::optional<engine::Vector3> SearchEmptyPos() const;
    [[nodiscard]] std::optional<engine::Vector3> SearchEmptyPos(engine::Vector3 curPos, float dis) const;

    // The zombies' strength on day `day`: the level's first value, more every powerUpDate days.
    [[nodiscard]] float ZombiePowerOfDay(int day) const;
    // A creature died of a blow: counted, and the line a player would notice.
    void CountKilled(const Creature& creature);
    // For the run summary: who is out now by kind, who was killed, how strong the zombies are;
    // null without a manager.
    [[nodiscard]] static engine::Json Summary();

protected:
    void OnCreate() override;
    void OnStart() override;

private:
    // A creature of row `id` made at `pos` under `parent`, inactive, with its own copy of the row
    // and index `index`; nullptr when the row has no template (logged).
    CreatureBase* MakeCreature(int id, engine::Vector3 pos, engine::GameObject* parent, int index);
    void          CreateFirstAnimalObj();
    void          CreateFirstZombieObj();
    void          CreateFactionObj();
    void          AddAnimalObj(int id);
    void          AddZombieObj(int id);
    void          AddMonsterObj(int id);
    void          AddFactionObj(int id);
    void          AllZombieKill();
    // Moves `creature` to `pos` and shows it (a creature given none is left where it is, hidden).
    static bool Release(engine::GameObject& creature, const std::optional<engine::Vector3>& pos,
                        const char* what);
    // A ground point: whole-number draws over the map, the first "DIRT" below; with `farOnly`,
    // only one whose ground lies more than kFarFromPlayer from the player.
    [[nodiscard]] std::optional<engine::Vector3> SearchGround(bool farOnly) const;
    [[nodiscard]] bool                           InsideMap(float x, float z) const;

    engine::Routine NightSpawnZombie();
    engine::Routine SpawnAnimal(int index);
    engine::Routine WaitAndSpawnEventAnimal();
    engine::Routine ZombiePowerUp();
};

} // namespace vorrowdun
