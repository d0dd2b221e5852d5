// The effect manager of a run: the catalogue of the 44 pooled effects and one pool per effect,
// filled when the game scene starts. Every burst, puff, splash, marker and projectile is asked
// for by its effect id through one of the requests below.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"
#include "game/core/feedback/ObjectPool.h"
#include "game/core/feedback/PoolInfo.h"

#include <vector>

namespace vorrowdun {

class EffectMngr : public engine::Component {
public:
    static engine::Ref<EffectMngr> instance;

    std::vector<PoolInfo>                totalEffectInfo; // the catalogue, in id order
    std::vector<engine::Ref<ObjectPool>> effectPoolList;  // index = effect id

    // The requests. An id outside the catalogue is logged and does nothing (nullptr).
    // At the point's position.
    void SetActiveObject(int effectID, engine::Transform& point);
    // At a world position.
    void SetActiveObject(int effectID, engine::Vector3 point);
    // A projectile at the point's position and rotation, flying at `target` with `power`.
    void SetActiveObject(int effectID, engine::Transform& point, engine::Transform& target, float power);
    // At the point's position and rotation.
    void SetActiveRotateObject(int effectID, engine::Transform& point);
    // At the point's position; the caller holds the instance and hides it when its effect is over.
    engine::GameObject* SetActiveReturnObject(int effectID, engine::Transform& point);
    // At the point's position, hiding itself after `time` seconds of game time.
    engine::GameObject* SetActiveReturnObject(int effectID, engine::Transform& point, float time);
    // At the point's position, then following it (and its rotation with `rotateOn`).
    engine::GameObject* SetActiveFollowObject(int effectID, engine::Transform& point, bool rotateOn);

    // The 44 effects in id order: template name and the instances made at start (137 in all).
    [[nodiscard]] static const std::vector<PoolInfo>& Catalogue();

    // Builds the catalogue and the pools; runs at the manager's start.
    void SetTotalEffectInfo();
    void SetEffectPoolList();

protected:
    void OnCreate() override;
    void OnStart() override;

private:
    // The pool of an effect id, or nullptr (logged) for an id outside the catalogue.
    [[nodiscard]] ObjectPool* Pool(int effectID) const;
};

} // namespace vorrowdun
