// The natural objects of a run: the scatter at run start, morning regrowth, planted trees, farm
// plots, special boxes, the faction flag and white ants.
// Stand-in until the world subsystem lands: nothing grows; the player's trees, the farm plots,
// the special boxes and the faction flag are the records a loaded run brought, saved back as
// they came. What the player's actions put on the map (flowers, farm plots, the trees of
// saplings) stands in one pool, reused by natural id.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"
#include "game/core/save/NaturalData.h"

#include <vector>

namespace vorrowdun {

class NaturalObject;
class VDSystem;

class NaturalMngr : public engine::Component {
public:
    static engine::Ref<NaturalMngr> instance;

    engine::Ref<VDSystem>    VD;
    int                      specialBoxAmount = 0;     // special boxes standing
    bool                     isFactionFlag    = false; // the faction flag stands
    engine::Vector3          factionFlagPos;
    std::vector<NaturalData> userCreatedTrees;          // trees the player planted (natural id, position)
    std::vector<NaturalData> farmObjs;                  // farm plots
    int                      baseFarmID = 43;           // a bare farm plot that waits for water or dung
    std::vector<engine::Ref<NaturalObject>> placedPool; // what the player's actions put down

    // Each morning after the day number has risen: trees, rocks and meteor rocks come back.
    void SpawnNaturalObj();
    // Each morning: white ants come for the planted trees when a draw of 0..100 falls below the
    // level's chance; otherwise the log says "No Ants".
    void ConfirmWhiteAnts();
    // Shows the first hidden pooled object of natural id `id` at `point`, or makes one there.
    void OnTreeObject(int id, engine::Vector3 point);
    void OnFarmObject(int id, engine::Vector3 point) { OnTreeObject(id, point); }
    // A bare farm plot watered or fertilised: farm step 1 takes its place and the plot is hidden.
    void ChangeFarmStep01(engine::GameObject& obj);
    // The outcome of the broken billboard's ad: the run goes on (the billboard stopped time when it
    // asked for the ad).
    void SuccessAd_Billboard();
    void FailAd_Billboard();
    // Writes the boxes, the faction flag (with the warriors, from the creature manager), the
    // planted trees and the farm plots into the level's record.
    void SaveAll();

protected:
    void OnCreate() override;
    void OnStart() override;
};

} // namespace vorrowdun
