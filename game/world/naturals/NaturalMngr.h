// The natural objects of a run: the scatter of trees, grass and rocks at run start, the special
// boxes, the faction flag and the billboards, morning regrowth and meteor rocks, removal with
// drops and the sapling chance, the trees the player planted, white ants, and the naturals' part
// of the slot save. Farm plots stand in their own pool and grow step by step from the farm seed's
// bare plot, once it is watered, into a fruit farm.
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
#include "game/core/save/NaturalData.h"

#include <array>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace vorrowdun {

class NaturalDatabase;
class NaturalObject;
class VDSystem;

class NaturalMngr : public engine::Component {
public:
    using Pool = std::vector<engine::Ref<NaturalObject>>;

    // A random search for free ground gives up after this many draws and places nothing.
    static constexpr int   kSearchTries   = 1000;
    static constexpr int   kBillboardID   = 42;
    static constexpr int   kBillboards    = 3;
    static constexpr float kFarFromPlayer = 10.0f; // a far point's ground block lies beyond this
    static constexpr float kProbeRay      = 6.0f;  // the ground test's ray, down from a probe

    static engine::Ref<NaturalMngr> instance;

    engine::Ref<VDSystem>             VD;
    engine::Ref<NaturalDatabase>      naturalDatabase;
    int                               dustEffectID   = 12; // after every natural death
    int                               waterEffectID  = 18; // a broken cactus
    int                               mapSize        = 0;  // from the balance table
    float                             percentNatural = 0.0f;
    float                             ratioRock      = 0.0f;
    std::shared_ptr<engine::Material> naturalOriMTL;    // scene data
    std::shared_ptr<engine::Material> naturalBrightMTL; // the hit flash (scene data)
    float                             changeTreeTime = 150.0f;
    float                             changeFarmTime = 160.0f;
    engine::Ref<engine::Transform>    treeParentObj, farmParentObj, rockParentObj, meteorParentObj,
        boxParentObj;                                  // scene data
    int                            treeTotalPer   = 0; // total weight + 1 of the level's tree table
    int                            rockTotalPer   = 0;
    int                            meteorTotalPer = 0;           // percent of natural row 19 + 1
    int                            specialBoxPer  = 0;           // percent of natural row 33 + 1
    int                            meteorCount    = 0;           // meteor rocks the map holds from day 5
    engine::Ref<engine::Transform> treeAreaCheck, rockAreaCheck; // the probes (scene data)
    bool                           treeBuildAble = false, rockBuildAble = false, boxBuildAble = false;
    Pool treeScriptPool, farmScriptPool, rockScriptPool, meteorScriptPool, boxScriptPool,
        billboardObjPool;                                  // index = each member's naturalIndex
    int                             billboardCurIndex = 0; // the billboard being paid out
    engine::Ref<engine::GameObject> factionFlagObj;
    Pool                            userCreatedTreePool; // the standing trees and flowers the player planted
    engine::Vector2                 callAntsNextTime{10.0f, 160.0f}; // seconds before the ants come
    engine::Vector2                 antRemoveTreeAmount{1.0f, 6.0f}; // trees they go for
    std::array<int, 3>              meteorIDs{13, 14, 15};           // the meteor materials' item ids
    int                             baseFarmID = 43;                 // a bare plot that waits for water
    std::array<int, 6>              farmIDs{47, 48, 49, 50, 51, 52};
    int                             PlantDropPer = 50;   // a felled tree below number5 drops its sapling
    int                             number5      = 5;    // on a draw of 0..100 below this
    float                           spawnPer     = 0.7f; // regrowth under this share of a pool
    int                             spawnAmount  = 20;   // placed by the last regrowth step
    int                             onObjCount   = 0;

    // Every morning from day 2, the day count already raised: trees and rocks regrow when fewer
    // than the pool's share stand, and from day 4 meteor rocks come.
    void SpawnNaturalObj();
    // Each morning after the autosave: white ants come for the planted trees on a draw of 0..100
    // below the level's chance, else the log says "No Ants".
    void ConfirmWhiteAnts();
    // A tree or flower the player planted stands at `point` (also the restore of a loaded run).
    void OnTreeObject(int id, engine::Vector3 point);
    // A farm plot of natural id `id` at `point`: a hidden plot of that id, else a new one.
    void OnFarmObject(int id, engine::Vector3 point);
    // A bare farm plot watered or fertilised: farm step 1 takes its place and the plot is hidden.
    void ChangeFarmStep01(engine::GameObject& obj);
    // The last growing step's end: a fruit farm of a kind drawn from farmIDs stands at `point`.
    void OnFruitFarmObject(engine::Vector3 point);
    // A new plot of natural id `id` at `point`, appended to the farm pool.
    NaturalObject* CreateFarmObject(int id, engine::Vector3 point);

    // Removal of a felled object at pool index `index`; nothing for a hidden one.
    void OffTreeObject(int index, engine::Vector3 point);
    void OffRockObject(int index, engine::Vector3 point);
    void OffMeteorObject(int index, engine::Vector3 point);
    void OffBoxObject(int index, engine::Vector3 point);
    void OffFactionFlagObject();
    void OffFarmObject(int index, engine::Vector3 point);

    // The billboard at `index` stands again far from the player.
    void OnBillboardObject(int index);
    // The ad of the billboard at billboardCurIndex: asked for, watched, failed; and its payout or
    // its fallback.
    void ShowAd_Billboard();
    void SuccessAd_Billboard();
    void FailAd_Billboard();
    void AdsFinished();
    void AdsFailed();

    // Writes the standing boxes, the faction flag (with its warriors, from the creature manager),
    // the planted trees and the farm plots into the level's record.
    void SaveAll();
    // A loaded run: the boxes, the flag, the planted trees and the farm plots as saved. Records
    // the table does not know are skipped and logged.
    void LoadAll();

    // The weighted kind picks; each returns a natural id.
    [[nodiscard]] int RandomTreeChoice() const;
    [[nodiscard]] int RandomRockChoice() const;
    [[nodiscard]] int RandomMeteorChoice() const;
    [[nodiscard]] int RandomBoxChoice() const;
    [[nodiscard]] int RandomFactionFlagChoice() const;
    // How many of a pool of `poolSize` regrow with `standing` of them shown: none at or above the
    // pool's `share`, else a fifth of the missing ones (in single precision, as the game counts).
    [[nodiscard]] static int RegrowthAmount(int poolSize, int standing, float share);
    // True when `per` is at least a real number drawn from 1 to 100.
    [[nodiscard]] static bool RandomResult(float per);
    // A random point of free ground, and one whose ground block stands more than 10 from the
    // player; none when kSearchTries draws found none.
    [[nodiscard]] std::optional<engine::Vector3> CheckEmpty() const;
    [[nodiscard]] std::optional<engine::Vector3> SearchPosFarPC() const;
    // Whether (x, z) is free ground for `probe`: its ray down first meets "DIRT".
    [[nodiscard]] bool GroundFree(const engine::Transform* probe, float x, float z) const;

    // A new object of natural id `id` at `point`, appended to its pool.
    NaturalObject* CreateTreeObject(int id, engine::Vector3 point);
    NaturalObject* CreateRockObject(int id, engine::Vector3 point);
    NaturalObject* CreateMeteorObject(int id, engine::Vector3 point);

    // What the headless summary shows: {"standing": {natural id: count of shown objects},
    // "planted": planted trees standing}; null outside a run.
    [[nodiscard]] static engine::Json Summary();

protected:
    void OnCreate() override;
    void OnStart() override;

private:
    // The farms' part of the save: every standing plot, any step, as {natural id, position}; and
    // the plots of a loaded run, each checked to be a farm plot of the table.
    [[nodiscard]] std::vector<NaturalData> SaveFarms() const;
    void                                   LoadFarms(const std::vector<NaturalData>& farms);

    void FirstInitValue();
    // The scatter over the half-open grid of the map, one ray per point.
    void CreateFirstNaturalObj();
    void CreateBoxObject();
    void CreateFactionFlagObject();
    void OnFactionFlagObject(engine::Vector3 pos);
    void OnFactionFlagObject();
    void CreateBillboardObject();
    // At a random point of free ground: an object of kind `id`.
    void CreateTreeObject(int id);
    void CreateRockObject(int id);
    void CreateMeteorObject(int id);
    // Regrowth: a hidden member of a drawn kind at a random free point, else a new one there.
    void OnTreeObject();
    void OnRockObject();
    void OnMeteorObject();
    // White ants: the tree they eat (no drops of its row; the sapling chance stays).
    void            OffTreeObject(int index);
    engine::Routine CallWhiteAnts();

    // The search shared by the random placements: free ground for `probe`, and `far` when asked.
    [[nodiscard]] std::optional<engine::Vector3> SearchGround(const engine::Transform* probe, bool far,
                                                              std::string_view what) const;
    NaturalObject* Make(int id, engine::Vector3 point, engine::Transform* parent, Pool& pool);
    // The first hidden member of `pool` of natural id `id`.
    [[nodiscard]] NaturalObject* Hidden(const Pool& pool, int id) const;
    void                         Reuse(Pool& pool, int id, engine::Transform* parent, std::string_view what);
    // Drops `dropItems` of the member's row at `point` and hides it; nothing for a hidden one.
    void                       DropAndHide(NaturalObject& natural, engine::Vector3 point);
    void                       SaplingChance(const NaturalObject& tree, engine::Vector3 point);
    void                       LeavePlanted(const NaturalObject& tree);
    [[nodiscard]] BalanceMngr& Balance() const;
    [[nodiscard]] int          Standing(const Pool& pool) const;
};

} // namespace vorrowdun
