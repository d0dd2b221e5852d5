// A water pool of the map (tagged "WATER"): the water the player scoops and rain and snow refill,
// its surface sinking as it empties; on freezing levels ice, which warm objects melt and the end
// of a snow freezes again. Water stands in creatures' way; ice does not and can be walked on.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/render/Renderer.h"
#include "engine/storage/JsonRecord.h"

#include <vector>

namespace vorrowdun {

class WaterAndIce : public engine::Component {
public:
    static constexpr int   kWaterLayer  = 12;
    static constexpr int   kIceLayer    = 22;
    static constexpr float kWaterHeight = 2.6f; // the pool's box colliders, as water
    static constexpr float kIceHeight   = 1.0f; // and as ice
    static constexpr float kEmptyY      = -1.2f;

    bool                                       empty     = false;
    float                                      maxAmount = 30.0f; // capacity (scene data)
    float                                      curAmount = 0.0f;  // full at the first frame
    bool                                       freeze    = false;
    float                                      maxHeat   = 10.0f; // heat that melts the ice (scene data)
    float                                      curHeat   = 0.0f;
    float                                      littleY   = -0.8f; // the small mesh shows at or below it
    engine::Ref<engine::Transform>             waterTr;           // the child "Height"
    engine::Ref<engine::Renderer>              waterMesh, littleWaterMesh, iceMesh, littleIceMesh;
    int                                        hazeEffectID = 19;
    std::vector<engine::Ref<engine::Collider>> colliders;      // every box collider of the pool
    float                                      tempPos = 0.0f; // the surface: 0 full, -1 empty

    // A scoop of `amount`: false when the pool is frozen, empty or holds less; otherwise the
    // amount is taken (the pool is empty at 0) and true.
    bool DownWaterAmount(float amount);
    // Heat from a warm object: a frozen pool melts once it has had maxHeat.
    void DownWaterHeat(float value);
    // Rain and snow: water up to the capacity.
    void UpWaterAmount(float amount);
    // A loaded run: the amount and the ice as saved, the amount clamped to 0..maxAmount.
    void ForceSetWater(float amount, bool ice);
    void SetToIce();
    void SetToWater();
    // The surface's height and which mesh shows, by the amount.
    void WaterPosition();
    // Freezes the pool unless it is frozen.
    void WaterFreeze();
    void ResetWaterAmount();

    // What the headless summary shows of the map's pools: a list of {kind, amount, frozen}, the
    // water pools in the order the weather saves them, then the lava pools; null outside a run.
    [[nodiscard]] static engine::Json Summary();

protected:
    void OnStart() override;

private:
    // Layer, path obstacle and collider heights of the state; reports a change during play.
    void ApplyState(bool ice);

    bool started_  = false; // past its first frame: changes from now on are the player's to see
    bool shownIce_ = false;
};

} // namespace vorrowdun
