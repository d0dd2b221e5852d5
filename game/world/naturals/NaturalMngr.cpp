/*
 * Fills the map with trees, rocks, boxes, billboards, farm plots and a faction flag, and brings
 * part of them back over the days. Apart from the flag, objects live in pools: Make adds them, the
 * Off methods hide them instead of destroying them, and later calls show hidden ones again. An
 * object's naturalIndex is its place in its pool, so the pools may grow but must not lose or
 * reorder entries. OnStart must turn the weights into totals before a kind is drawn. Planted trees
 * also stand in a second list, which the white ants and the save read.
 */
#include "game/world/naturals/NaturalMngr.h"

#include "engine/core/Guard.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/math/Scalar.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/core/feedback/EffectMngr.h"
#include "game/core/feedback/MessageMngr.h"
#include "game/core/feedback/SoundMngr.h"
#include "game/core/player/Btn_Action.h"
#include "game/core/player/PlayerCtrl.h"
#include "game/core/run/GameMngr.h"
#include "game/core/run/RunEvents.h"
#include "game/core/run/VDSystem.h"
#include "game/data/CumulativeChoice.h"
#include "game/data/FindTagged.h"
#include "game/data/NaturalDatabase.h"
#include "game/inventory/DropItemMngr.h"
#include "game/inventory/Inventory.h"
#include "game/meta/ads/RewardedAdScript.h"
#include "game/world/creatures/NPCMngr.h"
#include "game/world/naturals/NaturalObject.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

namespace vorrowdun {

engine::Ref<NaturalMngr> NaturalMngr::instance;

namespace {

constexpr int kFirstMeteor     = 19; // its percent is the meteor draw's total
constexpr int kFirstBox        = 33; // its percent is the box draw's total
constexpr int kFirstFlag       = 39; // its percent is the flag draw's total
constexpr int kStone           = 6;  // what a billboard gives without its ad
constexpr int kAdFailedNotice  = 26;
constexpr int kWhiteAntsEffect = 43;
constexpr int kMinAdCoins      = 20;
constexpr int kMaxAdCoins      = 50;

bool Shown(const engine::Ref<NaturalObject>& natural) {
    return natural && natural->gameObject().ActiveSelf();
}

// May be null; the removals check for that and then hide the object without dropping anything.
DropItemMngr* Drops() {
    return DropItemMngr::instance.Get();
}

} // namespace

void NaturalMngr::OnCreate() {
    if (!instance) instance = this;
}

// ---------------------------------------------------------------- the start of a run

void NaturalMngr::OnStart() {
    VD              = FindTagged<VDSystem>("GameManager");
    naturalDatabase = gameObject().GetComponent<NaturalDatabase>();
    if (!naturalDatabase) naturalDatabase = NaturalDatabase::instance;
    const BalanceMngr& balance = Balance();
    mapSize                    = balance.mapSize;
    percentNatural             = balance.percentNatural;
    ratioRock                  = balance.ratioRock;
    meteorCount                = balance.meteorCount;
    // Has to come before LoadAll and the placing below, because the kind picks need the totals it
    // sets.
    FirstInitValue();
    treeBuildAble = rockBuildAble = boxBuildAble = false;
    if (GameMngr::instance && GameMngr::instance->loadLevel) {
        LoadAll();
    } else {
        for (int i = 0; i < balance.specialBoxCount; ++i) CreateBoxObject();
        CreateFactionFlagObject();
        OnFactionFlagObject();
    }
    // Runs for a loaded run too, since wild trees and rocks are not saved and are scattered anew.
    // It comes after the saved and special objects, so those are already standing when the ground
    // is tested.
    CreateFirstNaturalObj();
    CreateBillboardObject();

    std::map<int, int> kinds;
    int                placed = 0;
    const auto         count  = [&](const NaturalObject& n) {
        ++kinds[n.naturalID];
        ++placed;
    };
    for (const Pool* pool : {&treeScriptPool, &rockScriptPool, &boxScriptPool, &billboardObjPool})
        for (const engine::Ref<NaturalObject>& n : *pool)
            if (Shown(n)) count(*n);
    if (factionFlagObj && factionFlagObj->ActiveSelf())
        if (const NaturalObject* flag = factionFlagObj->GetComponent<NaturalObject>()) count(*flag);
    std::string byKind;
    for (const auto& [id, n] : kinds)
        byKind += (byKind.empty() ? "" : ", ") + std::to_string(id) + ": " + std::to_string(n);
    engine::Log::Info("natural population by kind {" + byKind + "}");
    RunEvents::Report("natural population: " + std::to_string(placed) + " placed");
}

// Hands out a changeable table from a const method because FirstInitValue rewrites the weights in
// it. Throws when the run has no table, so callers need no check of their own.
BalanceMngr& NaturalMngr::Balance() const {
    if (!VD || !VD->balanceMngr) throw std::logic_error("the natural manager has no balance table");
    return *VD->balanceMngr;
}

void NaturalMngr::FirstInitValue() {
    BalanceMngr& balance = Balance();
    // The level's own tables become running totals, in place.
    const auto totals = [](std::vector<BalanceMngr::IdAndAmount>& table) {
        // Totals run from the last row back to the first, so weights of 50, 30 and 20 become 100,
        // 50 and 20. The second column of the balance table then holds totals and no longer
        // weights.
        CumulativeChoice::ToRunningTotals(table.size(), [&](std::size_t i) -> int& { return table[i][1]; });
        // The first row holds the whole sum, and the 1 on top makes it an exclusive upper bound:
        // 100 becomes 101, for draws of 1 to 100. An empty table gets 1 and is caught in Pick.
        return table.empty() ? 1 : table[0][1] + 1;
    };
    treeTotalPer   = totals(balance.treeTypeAndPer);
    rockTotalPer   = totals(balance.rockTypeAndPer);
    // The database rows are not summed here: their percents have to be running totals already,
    // with the first kind of the group holding the largest.
    meteorTotalPer = naturalDatabase->NaturalAt(kFirstMeteor).percent + 1;
    specialBoxPer  = naturalDatabase->NaturalAt(kFirstBox).percent + 1;
}

// ---------------------------------------------------------------- weighted picks

namespace {

int Pick(const std::vector<BalanceMngr::IdAndAmount>& table, int totalPer) {
    if (table.empty()) throw std::logic_error("an empty kind table");
    // With totals of 100, 50 and 20, a draw of 35 is over 20 but within 50 and takes the second
    // row; column 0 is its natural id.
    const int a = engine::Random::IntInRange(1, totalPer);
    return table[CumulativeChoice::Choose(table.size(), a, [&](std::size_t i) { return table[i][1]; })][0];
}

} // namespace

int NaturalMngr::RandomTreeChoice() const {
    return Pick(Balance().treeTypeAndPer, treeTotalPer);
}

int NaturalMngr::RandomRockChoice() const {
    return Pick(Balance().rockTypeAndPer, rockTotalPer);
}

int NaturalMngr::RandomMeteorChoice() const {
    const int a = engine::Random::IntInRange(1, meteorTotalPer);
    // Tested from the smallest total up: with totals of 100, 50 and 20 for 19, 20 and 21, a draw
    // of 15 gives 21, 35 gives 20 and 80 gives 19. In the other order 20 would swallow the share
    // of 21.
    if (naturalDatabase->NaturalAt(21).percent >= a) return 21;
    if (naturalDatabase->NaturalAt(20).percent >= a) return 20;
    return 19;
}

int NaturalMngr::RandomBoxChoice() const {
    const int a = engine::Random::IntInRange(1, specialBoxPer);
    for (const int id : {38, 37, 36, 35, 34})
        if (naturalDatabase->NaturalAt(id).percent >= a) return id;
    return kFirstBox;
}

int NaturalMngr::RandomFactionFlagChoice() const {
    // The bound is worked out at the draw itself, so unlike the other kind picks this one does not
    // depend on FirstInitValue.
    const int a = engine::Random::IntInRange(1, naturalDatabase->NaturalAt(kFirstFlag).percent + 1);
    if (naturalDatabase->NaturalAt(41).percent >= a) return 41;
    if (naturalDatabase->NaturalAt(40).percent >= a) return 40;
    return kFirstFlag;
}

bool NaturalMngr::RandomResult(float per) {
    // The draw runs from 1 to 100, so a chance of 100 succeeds and one below 1 fails every time.
    return per >= engine::Random::FloatInRange(1.0f, 100.0f);
}

// ---------------------------------------------------------------- ground

bool NaturalMngr::GroundFree(const engine::Transform* probe, float x, float z) const {
    const float                         height = probe ? probe->Position().y : 5.0f;
    const std::optional<engine::RayHit> hit =
        engine::CastRay({x, height, z}, engine::Vector3::Down(), kProbeRay);
    // The first thing the ray meets must be the dirt itself, so a spot covered by something else
    // it can hit counts as taken, and so does one with nothing in reach of the ray.
    return hit && hit->tag == "DIRT";
}

std::optional<engine::Vector3> NaturalMngr::SearchGround(const engine::Transform* probe, bool far,
                                                         std::string_view what) const {
    // Stays null when distance does not matter or no player is known; with far set and no player,
    // free ground is accepted at any distance.
    const engine::Transform* player = far && VD ? VD->playerTr.Get() : nullptr;
    for (int draw = 0; draw < kSearchTries; ++draw) {
        // The added 1 includes the far edge: with a mapSize of 20 the draw covers -20 to 20.
        const auto x = static_cast<float>(engine::Random::IntInRange(-mapSize, mapSize + 1));
        const auto z = static_cast<float>(engine::Random::IntInRange(-mapSize, mapSize + 1));
        if (!far) {
            if (GroundFree(probe, x, z)) return engine::Vector3{x, 0.0f, z};
            continue;
        }
        const float                         height = probe ? probe->Position().y : 5.0f;
        const std::optional<engine::RayHit> hit =
            engine::CastRay({x, height, z}, engine::Vector3::Down(), kProbeRay);
        if (!hit || hit->tag != "DIRT") continue;
        // The ground block's own place, not the point the ray hit.
        if (!player ||
            engine::Distance(hit->object->GetTransform().Position(), player->Position()) > kFarFromPlayer)
            return engine::Vector3{x, 0.0f, z};
    }
    // The number of tries is capped so that a crowded map cannot hold the game in this loop;
    // callers get no value and must leave the object unplaced.
    engine::Log::Warn("natural objects: no free ground in " + std::to_string(kSearchTries) + " draws for " +
                      std::string(what) + "; nothing placed");
    return std::nullopt;
}

std::optional<engine::Vector3> NaturalMngr::CheckEmpty() const {
    return SearchGround(rockAreaCheck.Get(), false, "a regrown object");
}

std::optional<engine::Vector3> NaturalMngr::SearchPosFarPC() const {
    return SearchGround(rockAreaCheck.Get(), true, "a point far from the player");
}

// ---------------------------------------------------------------- making and reusing

NaturalObject* NaturalMngr::Make(int id, engine::Vector3 point, engine::Transform* parent, Pool& pool) {
    const Natural&      row = naturalDatabase->NaturalAt(id);
    engine::GameObject* obj = engine::Instantiate(row.naturalModel, point, {}, parent);
    if (!obj) return nullptr;
    auto* natural = obj->GetComponent<NaturalObject>();
    if (!natural) {
        engine::Log::Error("the model '" + row.naturalModel + "' of natural " + std::to_string(id) +
                           " is not a natural object");
        // An object without the component could not be indexed or hidden by the Off methods, so it
        // is removed at once.
        engine::Destroy(*obj);
        return nullptr;
    }
    natural->naturalID = id;
    pool.emplace_back(natural);
    // The Off methods are later called with this index, so it has to match the entry just added;
    // removing a pool entry would shift the ones behind it.
    natural->naturalIndex = static_cast<int>(pool.size()) - 1;
    return natural;
}

NaturalObject* NaturalMngr::CreateTreeObject(int id, engine::Vector3 point) {
    return Make(id, point, treeParentObj.Get(), treeScriptPool);
}

NaturalObject* NaturalMngr::CreateRockObject(int id, engine::Vector3 point) {
    return Make(id, point, rockParentObj.Get(), rockScriptPool);
}

NaturalObject* NaturalMngr::CreateMeteorObject(int id, engine::Vector3 point) {
    return Make(id, point, meteorParentObj.Get(), meteorScriptPool);
}

void NaturalMngr::CreateTreeObject(int id) {
    // Stays true when no ground was found; it is cleared once a place has turned up.
    treeBuildAble = true;
    if (const std::optional<engine::Vector3> point = SearchGround(treeAreaCheck.Get(), false, "a tree")) {
        CreateTreeObject(id, *point);
        treeBuildAble = false;
    }
}

void NaturalMngr::CreateRockObject(int id) {
    rockBuildAble = true;
    if (const std::optional<engine::Vector3> point = SearchGround(rockAreaCheck.Get(), false, "a rock")) {
        CreateRockObject(id, *point);
        rockBuildAble = false;
    }
}

void NaturalMngr::CreateMeteorObject(int id) {
    rockBuildAble = true;
    if (const std::optional<engine::Vector3> point =
            SearchGround(rockAreaCheck.Get(), false, "a meteor rock")) {
        CreateMeteorObject(id, *point);
        rockBuildAble = false;
    }
}

NaturalObject* NaturalMngr::Hidden(const Pool& pool, int id) const {
    // The kind must match, because a hidden object keeps the model it was made with and can stand
    // in for its own id alone.
    for (const engine::Ref<NaturalObject>& member : pool)
        if (NaturalObject* n = member.Get(); n && !n->gameObject().ActiveSelf() && n->naturalID == id)
            return n;
    return nullptr;
}

void NaturalMngr::Reuse(Pool& pool, int id, engine::Transform* parent, std::string_view what) {
    // Looked up before the search but touched after it, so a failed search changes nothing. When
    // the drawn kind has no hidden member, a new one is made and the pool grows.
    NaturalObject*                       hidden = Hidden(pool, id);
    const std::optional<engine::Vector3> point  = CheckEmpty();
    if (!point) return;
    if (hidden) {
        // Moved while still hidden, so it does not show up for a moment at its old spot.
        hidden->transform().SetPosition(*point);
        hidden->gameObject().SetActive(true);
    } else if (!Make(id, *point, parent, pool)) {
        engine::Log::Warn("natural objects: " + std::string(what) + " " + std::to_string(id) + " not made");
    }
}

void NaturalMngr::OnTreeObject() {
    Reuse(treeScriptPool, RandomTreeChoice(), treeParentObj.Get(), "tree");
}

void NaturalMngr::OnRockObject() {
    Reuse(rockScriptPool, RandomRockChoice(), rockParentObj.Get(), "rock");
}

void NaturalMngr::OnMeteorObject() {
    Reuse(meteorScriptPool, RandomMeteorChoice(), meteorParentObj.Get(), "meteor rock");
}

// ---------------------------------------------------------------- the scatter, boxes, flag, billboards

void NaturalMngr::CreateFirstNaturalObj() {
    const engine::Transform* probe = treeAreaCheck.Get();
    // One cell per whole unit, from -mapSize up to but not including mapSize: a mapSize of 20
    // gives 40 by 40, or 1600 cells.
    for (int x = -mapSize; x < mapSize; ++x)
        for (int z = -mapSize; z < mapSize; ++z) {
            const auto fx = static_cast<float>(x);
            const auto fz = static_cast<float>(z);
            // percentNatural is the chance per free cell, so the number placed shrinks with the
            // ground that is free.
            if (!GroundFree(probe, fx, fz) || !RandomResult(percentNatural)) continue;
            const int c = engine::Random::IntInRange(0, 100);
            // c runs from 0 to 99 and the limit itself counts, so a ratioRock of 30 makes 31 of
            // 100 objects rocks on average.
            if (ratioRock >= static_cast<float>(c))
                CreateRockObject(RandomRockChoice(), {fx, 0.0f, fz});
            else
                CreateTreeObject(RandomTreeChoice(), {fx, 0.0f, fz});
        }
}

void NaturalMngr::CreateBoxObject() {
    boxBuildAble                               = true;
    const std::optional<engine::Vector3> point = SearchGround(rockAreaCheck.Get(), false, "a special box");
    if (!point) return;
    Make(RandomBoxChoice(), *point, boxParentObj.Get(), boxScriptPool);
    boxBuildAble = false;
}

void NaturalMngr::CreateFactionFlagObject() {
    const int           id = RandomFactionFlagChoice();
    engine::GameObject* obj =
        engine::Instantiate(naturalDatabase->NaturalAt(id).naturalModel, engine::Vector3{}, {}, &transform());
    if (!obj) return;
    if (auto* flag = obj->GetComponent<NaturalObject>()) flag->naturalID = id;
    // Made at the origin and hidden at once; OnFactionFlagObject gives it its place and shows it,
    // and does nothing if this has not run first.
    obj->SetActive(false);
    factionFlagObj = obj;
}

void NaturalMngr::OnFactionFlagObject(engine::Vector3 pos) {
    if (!factionFlagObj) return;
    factionFlagObj->GetTransform().SetPosition(pos);
    factionFlagObj->SetActive(true);
    if (NPCMngr::instance) NPCMngr::instance->AllSpawnFaction(pos);
}

void NaturalMngr::OnFactionFlagObject() {
    // A flag that finds no place stays hidden: no faction warriors this run.
    if (const std::optional<engine::Vector3> pos = SearchPosFarPC()) OnFactionFlagObject(*pos);
}

void NaturalMngr::CreateBillboardObject() {
    for (int i = 0; i < kBillboards; ++i)
        if (const std::optional<engine::Vector3> pos = SearchPosFarPC())
            Make(kBillboardID, *pos, &transform(), billboardObjPool);
}

void NaturalMngr::OnBillboardObject(int index) {
    NaturalObject* billboard = engine::At(billboardObjPool, index, "billboard").Get();
    if (!billboard) return;
    const std::optional<engine::Vector3> pos = SearchPosFarPC();
    // Both ad outcomes hide the billboard before calling this, so without a free point it stays
    // hidden.
    if (!pos) return;
    billboard->transform().SetPosition(*pos);
    billboard->gameObject().SetActive(true);
}

// ---------------------------------------------------------------- planted trees and farm plots

void NaturalMngr::OnTreeObject(int id, engine::Vector3 point) {
    NaturalObject* tree = Hidden(treeScriptPool, id);
    if (tree) {
        tree->transform().SetPosition(point);
        tree->gameObject().SetActive(true);
    } else {
        tree = CreateTreeObject(id, point);
    }
    if (!tree) return;
    // The tree is now in two lists: its place in treeScriptPool is its index, while this one marks
    // it for the white ants and the save until LeavePlanted takes it out.
    userCreatedTreePool.emplace_back(tree);
    tree->userCreated = true; // after showing it, which clears the flag
}

// ---------------------------------------------------------------- farms

void NaturalMngr::OnFarmObject(int id, engine::Vector3 point) {
    // The steps are separate objects, so growing means hiding one and showing another; a plot
    // hidden earlier with this id is used before a new one is made.
    if (NaturalObject* plot = Hidden(farmScriptPool, id)) {
        plot->transform().SetPosition(point);
        plot->gameObject().SetActive(true);
        return;
    }
    CreateFarmObject(id, point);
}

NaturalObject* NaturalMngr::CreateFarmObject(int id, engine::Vector3 point) {
    return Make(id, point, farmParentObj.Get(), farmScriptPool);
}

void NaturalMngr::ChangeFarmStep01(engine::GameObject& obj) {
    OnFarmObject(baseFarmID + 1, obj.GetTransform().Position());
    obj.SetActive(false);
}

void NaturalMngr::OnFruitFarmObject(engine::Vector3 point) {
    // Draws from the span between the first and last listed id, not from the list itself, so the
    // ids must be ascending and without gaps.
    const int id = engine::Random::IntInRange(farmIDs.front(), farmIDs.back() + 1);
    OnFarmObject(id, point);
    RunEvents::Report("farm ripened");
}

std::vector<NaturalData> NaturalMngr::SaveFarms() const {
    std::vector<NaturalData> farms;
    // Kind and place are kept but not the time grown, so a loaded plot that is still growing waits
    // its full time again.
    for (const engine::Ref<NaturalObject>& plot : farmScriptPool)
        if (Shown(plot)) farms.emplace_back(plot->naturalID, plot->transform().Position());
    return farms;
}

void NaturalMngr::LoadFarms(const std::vector<NaturalData>& farms) {
    const auto& rows = naturalDatabase->naturalObjects;
    for (const NaturalData& plot : farms) {
        // The id is checked against the table before it is used as an index, and its row must be a
        // farm plot, so a save with other ids cannot put trees or boxes into the farm pool.
        const bool known = plot.itemID >= 0 && static_cast<std::size_t>(plot.itemID) < rows.size() &&
                           rows[static_cast<std::size_t>(plot.itemID)].naturalType == NaturalType::Farm;
        const bool placed =
            std::isfinite(plot.pos.x) && std::isfinite(plot.pos.y) && std::isfinite(plot.pos.z);
        if (!known || !placed) {
            engine::Log::Warn("natural objects: a farm plot of natural id " + std::to_string(plot.itemID) +
                              " in the save is no farm plot of a place; skipped");
            continue;
        }
        OnFarmObject(plot.itemID, plot.pos);
    }
}

// ---------------------------------------------------------------- removal

void NaturalMngr::DropAndHide(NaturalObject& natural, engine::Vector3 point) {
    // A second call for the same object finds it hidden and drops nothing, so one object pays out
    // once per showing.
    if (!natural.gameObject().ActiveSelf()) return;
    if (Drops()) Drops()->DropItem(naturalDatabase->NaturalAt(natural.naturalID).dropItems, point);
    natural.gameObject().SetActive(false);
}

void NaturalMngr::SaplingChance(const NaturalObject& tree, engine::Vector3 point) {
    // Kinds from number5 up give no sapling. The roll is 0 to 100, so a PlantDropPer of 10
    // succeeds in 10 of 101 cases; the tree's natural id is passed on as the id of the item.
    if (tree.naturalID < number5 && engine::Random::IntInRange(0, 101) < PlantDropPer && Drops())
        Drops()->DropItem(tree.naturalID, point);
}

void NaturalMngr::LeavePlanted(const NaturalObject& tree) {
    // Must happen before the object is reused: otherwise a wild tree regrown from it would still
    // be listed as planted.
    if (tree.userCreated)
        std::erase_if(userCreatedTreePool,
                      [&](const engine::Ref<NaturalObject>& n) { return n.Get() == &tree; });
}

void NaturalMngr::OffTreeObject(int index, engine::Vector3 point) {
    NaturalObject* tree = engine::At(treeScriptPool, index, "tree").Get();
    if (!tree || !tree->gameObject().ActiveSelf()) return;
    if (Drops()) Drops()->DropItem(naturalDatabase->NaturalAt(tree->naturalID).dropItems, point);
    SaplingChance(*tree, point);
    LeavePlanted(*tree);
    tree->gameObject().SetActive(false);
}

// The white ants use this form: the kind's ordinary drops are left out, but the sapling chance
// stays.
void NaturalMngr::OffTreeObject(int index) {
    NaturalObject* tree = engine::At(treeScriptPool, index, "tree").Get();
    if (!tree || !tree->gameObject().ActiveSelf()) return;
    SaplingChance(*tree, tree->transform().Position());
    LeavePlanted(*tree);
    tree->gameObject().SetActive(false);
}

void NaturalMngr::OffRockObject(int index, engine::Vector3 point) {
    if (NaturalObject* rock = engine::At(rockScriptPool, index, "rock").Get()) DropAndHide(*rock, point);
}

void NaturalMngr::OffMeteorObject(int index, engine::Vector3 point) {
    if (NaturalObject* rock = engine::At(meteorScriptPool, index, "meteor rock").Get())
        DropAndHide(*rock, point);
}

void NaturalMngr::OffBoxObject(int index, engine::Vector3 point) {
    if (NaturalObject* box = engine::At(boxScriptPool, index, "special box").Get()) DropAndHide(*box, point);
}

void NaturalMngr::OffFarmObject(int index, engine::Vector3 point) {
    if (NaturalObject* plot = engine::At(farmScriptPool, index, "farm plot").Get()) DropAndHide(*plot, point);
}

void NaturalMngr::OffFactionFlagObject() {
    if (!factionFlagObj || !factionFlagObj->ActiveSelf()) return;
    // The flag is not in a pool, so its NaturalObject is looked up here; without one there is no
    // id to take drops from and the flag is just hidden.
    if (NaturalObject* flag = factionFlagObj->GetComponent<NaturalObject>())
        DropAndHide(*flag, factionFlagObj->GetTransform().Position());
    else
        factionFlagObj->SetActive(false);
}

// ---------------------------------------------------------------- mornings

int NaturalMngr::Standing(const Pool& pool) const {
    return static_cast<int>(std::count_if(pool.begin(), pool.end(), Shown));
}

int NaturalMngr::RegrowthAmount(int poolSize, int standing, float share) {
    const auto size = static_cast<float>(poolSize);
    // With a pool of 50 and a share of 0.8 the limit is 40: 40 standing regrow nothing, 30
    // standing give (50 - 30) * 0.2 = 4. Fewer than five missing also give 0, as the fraction is
    // cut off.
    if (standing >= engine::TruncToInt(size * share)) return 0;
    return engine::TruncToInt((size - static_cast<float>(standing)) * 0.2f);
}

void NaturalMngr::SpawnNaturalObj() {
    int regrown = 0;
    // Trees, then rocks: below the pool's share a fifth of the missing ones come back.
    const auto regrow = [&](const Pool& pool, void (NaturalMngr::*place)()) {
        onObjCount       = Standing(pool);
        // Fixed before the loop, since placing may make new objects and so enlarge the pool it is
        // measured on.
        const int amount = RegrowthAmount(static_cast<int>(pool.size()), onObjCount, spawnPer);
        if (amount == 0) return;
        spawnAmount = amount;
        for (int i = 0; i < spawnAmount; ++i) (this->*place)();
        regrown += spawnAmount;
    };
    regrow(treeScriptPool, &NaturalMngr::OnTreeObject);
    regrow(rockScriptPool, &NaturalMngr::OnRockObject);
    RunEvents::Report("morning regrowth: " + std::to_string(regrown));

    const int day     = GameMngr::instance ? GameMngr::instance->dayCount : 1;
    int       meteors = 0;
    if (day == 4) {
        // With a meteorCount of 7, day 4 makes 3 new rocks, the half being cut off.
        meteors = engine::TruncToInt(static_cast<float>(meteorCount) * 0.5f);
        for (int i = 0; i < meteors; ++i) CreateMeteorObject(RandomMeteorChoice());
    } else if (day >= 5) {
        // From day 5 the standing rocks are topped up to meteorCount, hidden ones first: with 3 of
        // 7 standing, 4 more are tried.
        meteors = std::max(0, meteorCount - Standing(meteorScriptPool));
        for (int i = 0; i < meteors; ++i) OnMeteorObject();
    }
    if (meteors > 0) RunEvents::Report("meteor rocks: " + std::to_string(meteors));
}

// ---------------------------------------------------------------- white ants

void NaturalMngr::ConfirmWhiteAnts() {
    const int roll = engine::Random::IntInRange(0, 101);
    // The roll is 0 to 100, so a whiteAntsPer of 30 lets the ants through in 30 of 101 cases, and
    // 0 never does.
    if (roll >= Balance().whiteAntsPer) {
        engine::Log::Info("No Ants");
        return;
    }
    if (!userCreatedTreePool.empty()) StartRoutine("CallWhiteAnts", CallWhiteAnts());
}

engine::Routine NaturalMngr::CallWhiteAnts() {
    co_await engine::WaitSeconds(engine::Random::FloatInRange(callAntsNextTime.x, callAntsNextTime.y));
    if (userCreatedTreePool.empty()) co_return;
    if (SoundMngr::instance) SoundMngr::instance->WhiteAnts();
    co_await engine::WaitSeconds(2.2f);
    int tries = engine::Random::IntInRange(engine::TruncToInt(antRemoveTreeAmount.x),
                                           engine::TruncToInt(antRemoveTreeAmount.y));
    // A roll that reaches the number of planted trees falls back to 1: with 3 trees a roll of 2
    // stands, while 3 or 5 becomes 1, so one visit does not aim at the whole group.
    if (tries >= static_cast<int>(userCreatedTreePool.size())) tries = 1;
    for (int i = 0; i < tries; ++i) {
        // The player or the zombies may have taken the last planted tree meanwhile.
        if (userCreatedTreePool.empty()) co_return;
        const int k = engine::Random::IntInRange(0, static_cast<int>(userCreatedTreePool.size()));
        // A copy of the reference and not a place in the list, because the list can change during
        // the waits below.
        engine::Ref<NaturalObject> tree = engine::At(userCreatedTreePool, k, "planted tree");
        if (!Shown(tree)) continue;
        const engine::Vector3 where = tree->transform().Position();
        if (EffectMngr::instance) EffectMngr::instance->SetActiveObject(kWhiteAntsEffect, tree->transform());
        if (SoundMngr::instance)
            SoundMngr::instance->Play3DSound(SoundMngr::instance->whiteAntsAttack, where);
        co_await engine::WaitSeconds(2.0f);
        // Checked again after the two seconds. A tree cut and regrown as a wild one in that time
        // is shown but has lost userCreated, so it is spared.
        if (Shown(tree) && tree->userCreated) {
            if (EffectMngr::instance) EffectMngr::instance->SetActiveObject(dustEffectID, tree->transform());
            if (SoundMngr::instance) SoundMngr::instance->Play3DSound(SoundMngr::instance->treeDeath, where);
            OffTreeObject(tree->naturalIndex);
            RunEvents::Report("white ants ate a planted tree");
        }
        co_await engine::WaitSeconds(0.2f);
    }
}

// ---------------------------------------------------------------- the billboard's ad

void NaturalMngr::ShowAd_Billboard() {
    RewardedAdScript* ads = RewardedAdScript::instance.Get();
    // An ad already pending: the broken billboard keeps standing, and a later hit asks again.
    if (!ads || ads->cfPlay) return;
    // The game stands still while the ad is up; both SuccessAd_Billboard and FailAd_Billboard set
    // the scale back to 1 before they do anything else.
    engine::Time::SetScale(0.0f);
    ads->CallShowAd(RewardedAdScript::AdState::Billboard);
}

void NaturalMngr::SuccessAd_Billboard() {
    engine::Time::SetScale(1.0f);
    AdsFinished();
}

void NaturalMngr::FailAd_Billboard() {
    engine::Time::SetScale(1.0f);
    if (MessageMngr::instance) MessageMngr::instance->ShowMessage(kAdFailedNotice);
    AdsFailed();
}

void NaturalMngr::AdsFinished() {
    // billboardCurIndex has to name the billboard the ad was shown for; if that one is hidden by
    // now, nothing is paid.
    NaturalObject* billboard = engine::At(billboardObjPool, billboardCurIndex, "billboard").Get();
    if (!billboard || !billboard->gameObject().ActiveSelf()) return;
    const engine::Vector3 where = billboard->transform().Position();
    if (Drops()) {
        Drops()->DropItem(naturalDatabase->NaturalAt(kBillboardID).dropItems, where);
        Drops()->DropCoin(engine::Random::IntInRange(kMinAdCoins, kMaxAdCoins + 1), where);
    }
    if (VD && VD->playerCtrl) StartRoutine(VD->playerCtrl->NggingHeal());
    billboard->gameObject().SetActive(false);
    // A press of the action button held when the ad began ends.
    if (Inventory::instance && Inventory::instance->btn_Action)
        Inventory::instance->btn_Action->ForcePoinerUp();
    OnBillboardObject(billboardCurIndex);
}

void NaturalMngr::AdsFailed() {
    NaturalObject* billboard = engine::At(billboardObjPool, billboardCurIndex, "billboard").Get();
    if (!billboard || !billboard->gameObject().ActiveSelf()) return;
    if (Drops()) Drops()->DropItem(kStone, billboard->transform().Position());
    billboard->gameObject().SetActive(false);
    OnBillboardObject(billboardCurIndex);
}

// ---------------------------------------------------------------- the slot

void NaturalMngr::SaveAll() {
    SaveData&                data    = GameMngr::LevelSaveData();
    // Everything up to the planted trees and farms is gathered before the record is touched. Wild
    // trees, rocks, meteor rocks and billboards are not written, as OnStart and the mornings place
    // them again.
    const int                boxes   = Standing(boxScriptPool);
    const bool               flag    = factionFlagObj && factionFlagObj->ActiveSelf();
    const engine::Vector3    flagPos = flag ? factionFlagObj->GetTransform().Position() : engine::Vector3{};
    std::vector<NaturalData> planted;
    for (const engine::Ref<NaturalObject>& tree : userCreatedTreePool)
        if (Shown(tree)) planted.emplace_back(tree->naturalID, tree->transform().Position());
    std::vector<NaturalData> farms = SaveFarms();

    data.specialBoxAmount = boxes;
    data.isFactionFlag    = flag;
    data.factionFlagPos   = flagPos;
    data.naturalObjs      = std::move(planted);
    data.farmObjs         = std::move(farms);
    // Without a standing flag the faction list is emptied, so the record does not keep a faction
    // whose flag is gone.
    if (!flag)
        data.factionIDs = {};
    else if (NPCMngr::instance)
        NPCMngr::instance->ReturnFactionAmount();
}

void NaturalMngr::LoadAll() {
    const SaveData& data  = GameMngr::LevelSaveData();
    const int       most  = Balance().specialBoxCount;
    // A saved 12 with a level maximum of 5 becomes 5, and a negative number becomes 0. The boxes'
    // kinds and places are not saved and are drawn anew.
    const int       boxes = std::clamp(data.specialBoxAmount, 0, most);
    if (boxes != data.specialBoxAmount)
        engine::Log::Warn("natural objects: the save holds " + std::to_string(data.specialBoxAmount) +
                          " special boxes, the level at most " + std::to_string(most) + "; " +
                          std::to_string(boxes) + " placed");
    for (int i = 0; i < boxes; ++i) CreateBoxObject();
    if (data.isFactionFlag) {
        // The object must exist before it can be placed; its kind is drawn again, while the
        // position is the saved one.
        CreateFactionFlagObject();
        OnFactionFlagObject(data.factionFlagPos);
    }
    for (const NaturalData& tree : data.naturalObjs) {
        const auto&       rows  = naturalDatabase->naturalObjects;
        const bool        known = tree.itemID >= 0 && static_cast<std::size_t>(tree.itemID) < rows.size();
        // An id outside the table counts as Etc and is turned away by the check below, so the
        // table is not read out of range.
        const NaturalType type =
            known ? rows[static_cast<std::size_t>(tree.itemID)].naturalType : NaturalType::Etc;
        if (type != NaturalType::Vegetation && type != NaturalType::Grass) {
            engine::Log::Warn("natural objects: a planted tree of natural id " + std::to_string(tree.itemID) +
                              " in the save is no tree or flower; skipped");
            continue;
        }
        OnTreeObject(tree.itemID, tree.pos);
    }
    LoadFarms(data.farmObjs);
}

namespace {

// The standing farm plots, {natural id: count}, from the bare plot to the fruit farms.
engine::Json FarmsSummary(const NaturalMngr& mngr) {
    std::map<int, int> plots;
    for (const engine::Ref<NaturalObject>& plot : mngr.farmScriptPool)
        if (plot && plot->gameObject().ActiveSelf()) ++plots[plot->naturalID];
    engine::Json farms = engine::Json::object();
    for (const auto& [id, n] : plots) farms[std::to_string(id)] = n;
    return farms;
}

} // namespace

engine::Json NaturalMngr::Summary() {
    const NaturalMngr* mngr = instance.Get();
    if (!mngr) return engine::Json();
    std::map<int, int> standing;
    // Unlike the count in OnStart, this one includes meteor rocks and farms; farm plots and
    // planted trees show up a second time under their own keys.
    for (const Pool* pool : {&mngr->treeScriptPool, &mngr->rockScriptPool, &mngr->meteorScriptPool,
                             &mngr->boxScriptPool, &mngr->billboardObjPool, &mngr->farmScriptPool})
        for (const engine::Ref<NaturalObject>& n : *pool)
            if (Shown(n)) ++standing[n->naturalID];
    if (mngr->factionFlagObj && mngr->factionFlagObj->ActiveSelf())
        if (const NaturalObject* flag = mngr->factionFlagObj->GetComponent<NaturalObject>())
            ++standing[flag->naturalID];
    engine::Json kinds = engine::Json::object();
    for (const auto& [id, n] : standing) kinds[std::to_string(id)] = n;
    engine::Json s;
    s["standing"] = std::move(kinds);
    s["planted"]  = mngr->Standing(mngr->userCreatedTreePool);
    s["farms"]    = FarmsSummary(*mngr);
    return s;
}

} // namespace vorrowdun
