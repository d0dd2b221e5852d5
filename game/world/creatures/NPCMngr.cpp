/*
 * Fills pools of creatures at the start of a run, then brings them out by placing and activating a
 * pooled object instead of making a new one; only a lured monster may still be made later.
 * OnCreate copies the balance values first, because OnStart's pool filling and the point searches
 * read those copies. A creature is known by its index in its pool, which stays valid since nothing
 * here removes an entry. Night waves, returns after death and the event animal run as routines
 * that wait and then check the run's state again. The boss and the event animal share the animals'
 * pool and are found by their stored indices.
 */
#include "game/world/creatures/NPCMngr.h"

#include "engine/core/Guard.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/text/Format.h"
#include "game/core/feedback/EffectMngr.h"
#include "game/core/feedback/SoundMngr.h"
#include "game/core/run/GameMngr.h"
#include "game/core/run/RunEvents.h"
#include "game/core/run/VDSystem.h"
#include "game/data/CreatureDatabase.h"
#include "game/world/creatures/BossSystem.h"
#include "game/world/creatures/CreatureBase.h"
#include "game/world/structures/BuildItem.h"
#include "game/world/structures/BuildMngr.h"

#include <cmath>
#include <string>

namespace vorrowdun {

engine::Ref<NPCMngr> NPCMngr::instance;

namespace {

using Type = Creature::CreatureType;

// With checkheight at its default of 5, a ray of 6 goes from y = 5 down to y = -1, so ground at
// height 0 is reached with one unit to spare.
constexpr float kRayLength     = 6.0f;
constexpr float kFallbackAhead = 10.0f; // no ring point inside the map: this far along +z
constexpr int   kVanishEffect  = 30;    // "Star_Vanish"

// The zombies' spawn ring: offsets (x, z) from the player.
// clang-format off
constexpr std::array<std::array<int, 2>, 8> kSpawnRing = {{
    {0, -15}, {16, -11}, {20, 0}, {16, 11}, {0, 15}, {-16, 11}, {-20, 0}, {-16, -11},
}};
// clang-format on

std::string CreatureName(int id) {
    return "creature " + std::to_string(id);
}

} // namespace

// ---------------------------------------------------------------- start

void NPCMngr::OnCreate() {
    // The first manager keeps the place; a later one does not replace it while it lives.
    if (!instance) instance = this;
    VD          = VDSystem::Find();
    crtDatabase = gameObject().GetComponent<CreatureDatabase>();
    if (engine::GameObject* player = engine::FindWithTag("Player")) playerTr = player->GetTransform();
    // Without the balance data the amounts stay empty and mapSize stays 0, so no day animals or
    // zombies are pooled and InsideMap refuses every point.
    if (VD && VD->balanceMngr) {
        animalAmount = VD->balanceMngr->animalAmount;
        zombieAmount = VD->balanceMngr->zombieAmount;
        mapSize      = VD->balanceMngr->mapSize;
    }
    // Set here in code, so values these three fields had before OnCreate do not last.
    aniGenTime   = 20.0f;
    mobSpawnTime = 0.5f;
    mobGenTime   = 3.0f;
}

void NPCMngr::OnStart() {
    // Must come before the zombies are made: SearchPosNearPC reads limitDis, and its default of
    // all zeros would put every ring point on the player.
    limitDis = kSpawnRing;
    CreateFirstAnimalObj();
    CreateFirstZombieObj();
    StartRoutine("WaitAndSpawnEventAnimal", WaitAndSpawnEventAnimal());
    GameMngr* run = GameMngr::instance.Get();
    // A loaded run gets its warriors and the zombies' strength from LoadAll, so the full set of
    // warriors is made only for a new run. LoadAll follows the animal pool because it needs
    // fieldBossIndex, and it sets the strength before a night wave starts.
    if (run && run->loadLevel) {
        LoadAll();
        if (run->isNight) SpawnZBCoroutineStart();
    } else {
        CreateFactionObj();
        if (VD && VD->balanceMngr) zombiePowerPer = VD->balanceMngr->firstZombiePowerPer;
    }
}

// ---------------------------------------------------------------- pools

CreatureBase* NPCMngr::MakeCreature(int id, engine::Vector3 pos, engine::GameObject* parent, int index) {
    if (!crtDatabase) return nullptr;
    const Creature&     row = crtDatabase->CreatureAt(id);
    engine::GameObject* obj = engine::Instantiate(row.creatureModel, pos, engine::Quaternion::Identity(),
                                                  parent ? &parent->GetTransform() : nullptr);
    if (!obj) return nullptr;
    // Hidden before the behaviour is looked for, so a model without one does not stay in view
    // either.
    obj->SetActive(false);
    CreatureBase* creature = obj->GetComponent<CreatureBase>();
    if (!creature) {
        engine::Log::Warn(CreatureName(id) + ": its model \"" + row.creatureModel + "\" has no behaviour");
        return nullptr;
    }
    creature->creature = row;
    // Callers pass the pool's size as it is before they append, so the creature must be appended
    // right after this returns. In a pool of 4 the new creature gets index 4, its own position.
    creature->index    = index;
    return creature;
}

bool NPCMngr::Release(engine::GameObject& creature, const std::optional<engine::Vector3>& pos,
                      const char* what) {
    // The reason goes to the log and the creature keeps both its place and its hidden state; the
    // caller learns of it from the result.
    if (!pos) {
        engine::Log::Warn(std::string("no free ground for ") + what + " (" + creature.Name() +
                          "): it is not released");
        return false;
    }
    // Placed before it is shown, so it does not appear at its old place first.
    creature.GetTransform().SetPosition(*pos);
    creature.SetActive(true);
    return true;
}

// Needs crtDatabase to be set; CreateFirstAnimalObj checks it once for all its calls.
void NPCMngr::AddAnimalObj(int id) {
    const Creature&                      row = crtDatabase->CreatureAt(id);
    // A row with firstPcAtk set starts far from the player; any other may start on any free
    // ground.
    const std::optional<engine::Vector3> pos = row.firstPcAtk ? SearchPosFarPC() : SearchEmptyPos();
    // Made even when the search found nothing: it then stands at the origin, hidden, and still
    // takes its place in the pool.
    CreatureBase* animal = MakeCreature(id, pos.value_or(engine::Vector3{}), animalParentObj.Get(),
                                        static_cast<int>(animalObjPool.size()));
    if (!animal) return;
    animalObjPool.emplace_back(animal->gameObject());
    // The boss and the event animal are only remembered by index and stay hidden. SpawnFieldBoss
    // or LoadAll shows the boss, and WaitAndSpawnEventAnimal shows the event animal.
    if (row.creatureType == Type::FieldBoss) {
        fieldBossIndex = animal->index;
    } else if (row.creatureType == Type::Event) {
        eventAnimalIndex = animal->index;
    } else {
        Release(animal->gameObject(), pos, "an animal");
    }
}

void NPCMngr::AddZombieObj(int id) {
    // The point is provisional: the zombie stays hidden, and NightSpawnZombie or SpawnZombie
    // places it anew when it is released.
    if (CreatureBase* zombie = MakeCreature(id, SearchPosNearPC(), zombieParentObj.Get(),
                                            static_cast<int>(zombieScriptPool.size())))
        zombieScriptPool.emplace_back(zombie);
}

void NPCMngr::AddMonsterObj(int id) {
    if (CreatureBase* monster =
            MakeCreature(id, SearchPosNearPC(), mobParentObj.Get(), static_cast<int>(mobScriptPool.size()))) {
        mobScriptPool.emplace_back(monster);
        // Unlike the zombies, a new monster is shown at once, since it is made at the moment it is
        // called.
        monster->gameObject().SetActive(true);
    }
}

void NPCMngr::AddFactionObj(int id) {
    // Warriors are made hidden at the origin and get their real places in AllSpawnFaction.
    if (CreatureBase* warrior =
            MakeCreature(id, {}, factionParentObj.Get(), static_cast<int>(factionScripPool.size())))
        factionScripPool.emplace_back(warrior);
}

void NPCMngr::CreateFirstAnimalObj() {
    if (!crtDatabase) return;
    // A row holds an id and an amount: {3, 4} makes four creatures of id 3.
    for (const BalanceMngr::IdAndAmount& row : animalAmount)
        for (int i = 0; i < row[1]; ++i) AddAnimalObj(row[0]);
    // Without balance data no boss is made; fieldBossIndex then stays -1, and the boss methods
    // that use it return early.
    if (VD && VD->balanceMngr) AddAnimalObj(VD->balanceMngr->fieldBossID);
    AddAnimalObj(kEventAnimalID);
}

// The night of day 20 asks for the most of every kind: the pool never grows during a night.
void NPCMngr::CreateFirstZombieObj() {
    // The empty list is ruled out first because back() on an empty vector is undefined.
    if (!crtDatabase || zombieAmount.empty()) return;
    for (const BalanceMngr::IdAndAmount& entry : zombieAmount.back())
        for (int i = 0; i < entry[1]; ++i) AddZombieObj(entry[0]);
}

void NPCMngr::CreateFactionObj() {
    if (!crtDatabase || !VD || !VD->balanceMngr) return;
    for (const int id : VD->balanceMngr->factionIDs) AddFactionObj(id);
}

// ---------------------------------------------------------------- the night

void NPCMngr::SpawnZBCoroutineStart() {
    // Started under a name so that SpawnZBCoroutineStop can end a wave that is still releasing
    // zombies.
    StartRoutine("NightSpawnZombie", NightSpawnZombie());
}

void NPCMngr::SpawnZBCoroutineStop() {
    // Both steps run without a wait between them, so the wave cannot release another zombie after
    // the kill.
    AllZombieKill();
    StopRoutine("NightSpawnZombie");
    const int day = GameMngr::instance ? GameMngr::instance->dayCount : 1;
    // With powerUpDate at 5 this holds on days 6, 11, 16 and so on; day 1 also leaves a remainder
    // of 1 and is therefore excluded. powerUpDate must not be 0, as it divides here and in
    // ZombiePowerOfDay.
    if (day != 1 && day % powerUpDate == 1) StartRoutine("ZombiePowerUp", ZombiePowerUp());
}

engine::Routine NPCMngr::NightSpawnZombie() {
    const GameMngr* run = GameMngr::instance.Get();
    if (!run || !VD || !VD->balanceMngr) co_return;
    const int                      day      = run->dayCount;
    // Day and wave are held by value for the routine's whole life, since it sleeps between
    // releases and goes on reading them afterwards.
    const BalanceMngr::ZombieNight wave     = VD->balanceMngr->ZombieWaveOfDay(day);
    int                            released = 0;
    for (const BalanceMngr::IdAndAmount& entry : wave)
        for (int n = 0; n < entry[1]; ++n) {
            // The pool is searched from its start for every zombie, so one that went back into the
            // pool during an earlier wait can be taken again.
            CreatureBase* zombie = nullptr;
            for (const engine::Ref<CreatureBase>& pooled : zombieScriptPool)
                if (pooled && !pooled->gameObject().ActiveSelf() && pooled->creature.creatureID == entry[0]) {
                    zombie = pooled.Get();
                    break;
                }
            if (!zombie) continue; // all of that kind are out: skipped at once
            zombie->transform().SetPosition(SearchPosNearPC());
            zombie->gameObject().SetActive(true);
            zombie->SetTarget();
            ++released;
            // Waits only after a real release: 20 released zombies take about 10 seconds at 0.5
            // each.
            co_await engine::WaitSeconds(mobSpawnTime);
        }
    // Reached only when the wave runs to its end, and it counts the zombies released, which may be
    // fewer than the wave asked for.
    RunEvents::Report("night wave on day " + std::to_string(day) + ": " + std::to_string(released) +
                      " zombies");
}

engine::Routine NPCMngr::SpawnZombie(int index) {
    co_await engine::WaitSeconds(mobGenTime);
    // Night is tested after the wait, because morning may come during it and SpawnZBCoroutineStop
    // stops only the wave's routine.
    if (!GameMngr::instance || !GameMngr::instance->isNight) co_return;
    CreatureBase* zombie = engine::At(zombieScriptPool, index, "zombie").Get();
    if (!zombie) co_return;
    zombie->transform().SetPosition(SearchPosNearPC());
    zombie->gameObject().SetActive(true);
    zombie->SetTarget();
}

void NPCMngr::SpawnZombieObj(int index) {
    // Started without a name, so stopping the wave leaves it waiting; SpawnZombie's own night test
    // decides whether the zombie returns.
    StartRoutine(SpawnZombie(index));
}

void NPCMngr::AllZombieKill() {
    // Zombies still hidden in the pool are passed over, so ForceDeath reaches only those that are
    // out.
    for (const engine::Ref<CreatureBase>& zombie : zombieScriptPool)
        if (zombie && zombie->gameObject().ActiveSelf()) zombie->ForceDeath();
}

float NPCMngr::ZombiePowerOfDay(int day) const {
    const float first = VD && VD->balanceMngr ? VD->balanceMngr->firstZombiePowerPer : 1.0f;
    // The division is between whole numbers, so strength rises in steps: from a first value of
    // 1.0, days 1 to 5 give 1.0, day 6 gives 1.2 and day 11 gives 1.4. It is worked out from the
    // day and not added up, so a loaded run gets the same value as one played through.
    return first + powerUpValue * static_cast<float>((day - 1) / powerUpDate);
}

engine::Routine NPCMngr::ZombiePowerUp() {
    // The new strength holds at once; only the howl and the report come a second later.
    zombiePowerPer = ZombiePowerOfDay(GameMngr::instance ? GameMngr::instance->dayCount : 1);
    co_await engine::WaitSeconds(1.0f);
    if (SoundMngr::instance) SoundMngr::instance->WolfHowlSound();
    RunEvents::Report("zombies grow stronger: " + engine::FormatGeneral(zombiePowerPer));
}

// ---------------------------------------------------------------- the day

void NPCMngr::SpawnAnimalObj(int index) {
    StartRoutine(SpawnAnimal(index));
}

engine::Routine NPCMngr::SpawnAnimal(int index) {
    co_await engine::WaitSeconds(aniGenTime);
    // The same pooled animal is placed again, so its index stays the same through every return.
    if (engine::GameObject* animal = engine::At(animalObjPool, index, "animal").Get())
        Release(*animal, SearchPosFarPC(), "an animal");
}

// One turn of a cycle: it shows the animal at most once and ends, and DeathEventAnimal starts the
// next wait.
engine::Routine NPCMngr::WaitAndSpawnEventAnimal() {
    // With the default nextEventTime the wait is a random time between 300 and 600 seconds.
    co_await engine::WaitSeconds(engine::Random::FloatInRange(nextEventTime.x, nextEventTime.y));
    // Checked after the wait, since play may have ended meanwhile; an index below 0 means no event
    // animal was made.
    if (!GameMngr::instance || !GameMngr::instance->isPlay || eventAnimalIndex < 0) co_return;
    if (engine::GameObject* animal = engine::At(animalObjPool, eventAnimalIndex, "event animal").Get())
        Release(*animal, SearchEmptyPos(), "the event animal");
}

void NPCMngr::DeathEventAnimal() {
    StartRoutine("WaitAndSpawnEventAnimal", WaitAndSpawnEventAnimal());
}

void NPCMngr::SpawnMonster(int id) {
    // The pool grows only when no hidden monster of this id is left: with two of a kind both out,
    // the next call makes a third.
    for (const engine::Ref<CreatureBase>& monster : mobScriptPool)
        if (monster && !monster->gameObject().ActiveSelf() && monster->creature.creatureID == id) {
            monster->gameObject().SetActive(true);
            return;
        }
    AddMonsterObj(id);
}

void NPCMngr::AddScore(int score) {
    (void)score; // the coin icon's flight belongs to the windows manager, which has none yet
}

// ---------------------------------------------------------------- the boss and the warriors

engine::Transform* NPCMngr::SpawnFieldBoss() {
    if (fieldBossIndex < 0) return nullptr;
    engine::GameObject* boss = engine::At(animalObjPool, fieldBossIndex, "field boss").Get();
    if (!boss) return nullptr;
    // Release is not used here because it would keep the boss hidden when no ground is found; this
    // way the boss appears in either case and the caller gets its transform.
    if (const std::optional<engine::Vector3> pos = SearchPosFarPC())
        boss->GetTransform().SetPosition(*pos);
    else
        engine::Log::Warn("no free ground far from the player: the field boss comes where it stood");
    boss->SetActive(true);
    return &boss->GetTransform();
}

void NPCMngr::DeathFieldBoss() {
    // The fight is closed before the save is asked for, so the save sees the state DeathBoss
    // leaves behind.
    if (BossSystem::instance) BossSystem::instance->DeathBoss();
    if (GameMngr::instance) GameMngr::instance->CallSaveGame([] {});
}

// Neither DeathBoss nor a save is called here. The boss stays in the pool and fieldBossIndex is
// kept, so SpawnFieldBoss can bring it out again.
void NPCMngr::ForceDestroyBoss() {
    if (fieldBossIndex < 0) return;
    engine::GameObject* boss = engine::At(animalObjPool, fieldBossIndex, "field boss").Get();
    if (!boss) return;
    if (EffectMngr::instance) EffectMngr::instance->SetActiveObject(kVanishEffect, boss->GetTransform());
    boss->SetActive(false);
}

void NPCMngr::AllSpawnFaction(engine::Vector3 pos) {
    // Warriors already out are moved to new places as well, not only the hidden ones.
    for (const engine::Ref<CreatureBase>& warrior : factionScripPool) {
        if (!warrior) continue;
        if (const std::optional<engine::Vector3> at = SearchEmptyPos(pos, kFactionSpread))
            warrior->transform().SetPosition(*at);
        else
            engine::Log::Warn("no free ground by the faction flag: a warrior stays where it is");
        // Shown even when the search found no ground, at the place it already had.
        if (!warrior->gameObject().ActiveSelf()) warrior->gameObject().SetActive(true);
    }
}

void NPCMngr::ReturnFactionAmount() {
    SaveData& data = GameMngr::LevelSaveData();
    // Cleared first, or each save would add the same warriors again to those of the last one.
    data.factionIDs.clear();
    for (const engine::Ref<CreatureBase>& warrior : factionScripPool)
        if (warrior && warrior->gameObject().ActiveInHierarchy() && warrior->isLive)
            data.factionIDs.emplace_back(warrior->creature.creatureID, engine::Vector3{});
}

void NPCMngr::StartTracingAllFaction() {
    int joined = 0;
    // Warriors already tracing are skipped, and beginTracing is read again after the call to count
    // only those that really began. Further hits therefore bring no second report while nobody new
    // joins.
    for (const engine::Ref<CreatureBase>& warrior : factionScripPool)
        if (warrior && warrior->gameObject().ActiveInHierarchy() && !warrior->beginTracing) {
            warrior->StartTracing();
            if (warrior->beginTracing) ++joined;
        }
    if (joined > 0) RunEvents::Report("faction warriors attack");
}

// ---------------------------------------------------------------- save

void NPCMngr::SaveAll() {
    SaveData& data  = GameMngr::LevelSaveData();
    data.calledBoss = BossSystem::instance && BossSystem::instance->calledBoss;
    // Outside a fight bossPos keeps its old value, which does no harm since LoadAll reads it only
    // when calledBoss is set.
    if (!data.calledBoss || fieldBossIndex < 0) return;
    if (engine::GameObject* boss = engine::At(animalObjPool, fieldBossIndex, "field boss").Get())
        data.bossPos = boss->GetTransform().Position();
}

// The slot comes from outside: a warrior of a row that is not a warrior, a boss standing off
// the map and an altar index that points at no altar are left out, each with a log line.
void NPCMngr::LoadAll() {
    const SaveData& data = GameMngr::LevelSaveData();
    if (data.isFactionFlag && crtDatabase)
        for (const NaturalData& saved : data.factionIDs) {
            // The id serves as an index into the creature table, so its range is tested before
            // CreatureAt is called with it.
            const bool known =
                saved.itemID >= 0 && static_cast<std::size_t>(saved.itemID) < crtDatabase->creatures.size();
            if (!known || crtDatabase->CreatureAt(saved.itemID).creatureType != Type::Faction) {
                engine::Log::Warn("the slot's warrior " + std::to_string(saved.itemID) +
                                  " is no warrior: left out");
                continue;
            }
            // The warrior is only pooled here, hidden; AllSpawnFaction puts it in its place.
            AddFactionObj(saved.itemID);
        }
    if (data.calledBoss && fieldBossIndex >= 0) {
        engine::GameObject*            boss = engine::At(animalObjPool, fieldBossIndex, "field boss").Get();
        const engine::Vector3          p    = data.bossPos;
        std::optional<engine::Vector3> at;
        // InsideMap looks at x and z alone, so the finite test is what keeps a broken y out.
        if (std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z) && InsideMap(p.x, p.z))
            at = p;
        else {
            engine::Log::Warn(
                "the slot's field boss stands off the map: it comes far from the player instead");
            // This search may fail too; Release then logs it and leaves the boss hidden.
            at = SearchPosFarPC();
        }
        if (boss) Release(*boss, at, "the field boss");
        if (BossSystem* fight = BossSystem::instance.Get()) {
            fight->calledBoss = true;
            if (fight->darkScreen) fight->darkScreen->SetActive(true);
            engine::GameObject* altar =
                BuildMngr::instance ? BuildMngr::instance->LoadedStructure(data.altarIndex) : nullptr;
            const BuildItem* build = altar ? altar->GetComponent<BuildItem>() : nullptr;
            // An object without a BuildItem is refused just like a structure of another kind, and
            // curAltarObj is then set to null.
            if (altar && (!build || build->item.itemID != BuildMngr::kAltar)) {
                engine::Log::Warn("the slot's altar " + std::to_string(data.altarIndex) +
                                  " is no altar: the fight goes on without one");
                altar = nullptr;
            }
            fight->curAltarObj = altar;
        }
    }
    // Strength is not read from the slot but worked out from the saved day: day 12 gives (12 - 1)
    // / 5 = 2 steps, which is 0.4 above the first value at the default powerUpValue.
    zombiePowerPer = ZombiePowerOfDay(data.dayCount);
}

// ---------------------------------------------------------------- points

bool NPCMngr::InsideMap(float x, float z) const {
    // mapSize is half the map's side, and the edge itself is outside: with 50, x = 49.9 passes and
    // x = 50 does not.
    const float limit = static_cast<float>(mapSize);
    return -limit < x && x < limit && -limit < z && z < limit;
}

// Tests the map's limits but not the ground, so it can give a point every time, where the ground
// searches may give none. A missing player counts as standing at the origin.
engine::Vector3 NPCMngr::SearchPosNearPC() const {
    const engine::Vector3 player = playerTr ? playerTr->Position() : engine::Vector3{};
    // A random start and then once round the ring: from 6 the order is 6, 7, 0, 1 and on to 5, so
    // each point is tried at most once.
    const int             start  = engine::Random::IntInRange(0, static_cast<int>(limitDis.size()));
    for (std::size_t k = 0; k < limitDis.size(); ++k) {
        const std::array<int, 2>& offset = limitDis[(static_cast<std::size_t>(start) + k) % limitDis.size()];
        const float               x      = player.x + static_cast<float>(offset[0]);
        const float               z      = player.z + static_cast<float>(offset[1]);
        if (InsideMap(x, z)) return {x, 0.0f, z};
    }
    return {player.x, 0.0f, player.z + kFallbackAhead};
}

std::optional<engine::Vector3> NPCMngr::SearchGround(bool farOnly) const {
    const engine::Vector3 player = playerTr ? playerTr->Position() : engine::Vector3{};
    // The number of tries is bounded so that a map with little free ground cannot hold up the game
    // in an endless loop.
    for (int i = 0; i < kSearchTries; ++i) {
        const float x = static_cast<float>(engine::Random::IntInRange(-mapSize, mapSize + 1));
        const float z = static_cast<float>(engine::Random::IntInRange(-mapSize, mapSize + 1));
        const std::optional<engine::RayHit> hit =
            engine::CastRay({x, checkheight, z}, {0.0f, -1.0f, 0.0f}, kRayLength);
        // The ray comes from above, so anything standing on the ground is met first and its tag
        // spoils the draw; that is how occupied places are avoided.
        if (!hit || hit->tag != "DIRT") continue;
        // Far means the ground block's place and the point itself: a block of the map may be
        // larger than the distance asked for.
        if (farOnly && (engine::Distance(hit->object->GetTransform().Position(), player) <= kFarFromPlayer ||
                        engine::Distance(engine::Vector3{hit->point.x, 0.0f, hit->point.z},
                                         engine::Vector3{player.x, 0.0f, player.z}) <= kFarFromPlayer))
            continue;
        // The height of the hit is dropped, so creatures are placed at y = 0.
        return engine::Vector3{hit->point.x, 0.0f, hit->point.z};
    }
    return std::nullopt;
}

std::optional<engine::Vector3> NPCMngr::SearchPosFarPC() const {
    return SearchGround(true);
}

std::optional<engine::Vector3> NPCMngr::SearchEmptyPos() const {
    return SearchGround(false);
}

std::optional<engine::Vector3> NPCMngr::SearchEmptyPos(engine::Vector3 curPos, float dis) const {
    for (int i = 0; i < kSearchTries; ++i) {
        // The draws fill a square and not a circle: with dis at 5 a corner lies about 7.1 from
        // curPos.
        const float x = curPos.x + engine::Random::FloatInRange(-dis, dis);
        const float z = curPos.z + engine::Random::FloatInRange(-dis, dis);
        // Needed here because curPos may lie near the edge, whereas SearchGround draws within the
        // map's range from the start. A refused point still uses up one try.
        if (!InsideMap(x, z)) continue;
        const std::optional<engine::RayHit> hit =
            engine::CastRay({x, checkheight, z}, {0.0f, -1.0f, 0.0f}, kRayLength);
        if (hit && hit->tag == "DIRT") return engine::Vector3{x, 0.0f, z};
    }
    return std::nullopt;
}

// ---------------------------------------------------------------- what the player sees

void NPCMngr::CountKilled(const Creature& creature) {
    // The map makes a missing entry with 0, so the first kill of a kind counts as 1.
    ++killed[creature.creatureID];
    RunEvents::Report("killed creature " + std::to_string(creature.creatureID) + " (" +
                      creature.creatureName + ")");
}

engine::Json NPCMngr::Summary() {
    const NPCMngr* mngr = instance.Get();
    if (!mngr) return engine::Json();
    int        animals = 0, zombies = 0, monsters = 0, warriors = 0, bosses = 0, event = 0;
    // Creatures that are hidden or dead are left out. The kind comes from the creature's row and
    // not from its pool, since the animals' pool also holds the boss and the event animal.
    const auto count = [&](const CreatureBase* c) {
        if (!c || !c->gameObject().ActiveInHierarchy() || !c->isLive) return;
        switch (c->creature.creatureType) {
        case Type::Animal:
            ++animals;
            break;
        case Type::Zombie:
            ++zombies;
            break;
        case Type::Monster:
            ++monsters;
            break;
        case Type::Faction:
            ++warriors;
            break;
        case Type::FieldBoss:
            ++bosses;
            break;
        case Type::Event:
            ++event;
            break;
        case Type::None:
            break;
        }
    };
    // This pool holds game objects, so the behaviour has to be looked up; the other three hold it
    // directly.
    for (const engine::Ref<engine::GameObject>& obj : mngr->animalObjPool)
        if (obj) count(obj->GetComponent<CreatureBase>());
    for (const auto* pool : {&mngr->zombieScriptPool, &mngr->mobScriptPool, &mngr->factionScripPool})
        for (const engine::Ref<CreatureBase>& c : *pool) count(c.Get());
    engine::Json killed = engine::Json::object();
    // JSON object keys are text, so three kills of id 7 become "7": 3.
    for (const auto& [id, n] : mngr->killed) killed[std::to_string(id)] = n;
    return {{"active",
             {{"animals", animals},
              {"zombies", zombies},
              {"monsters", monsters},
              {"warriors", warriors},
              {"bosses", bosses},
              {"event", event}}},
            {"killed", std::move(killed)},
            {"zombiePower", engine::FloatForJson(mngr->zombiePowerPer)}};
}

} // namespace vorrowdun
