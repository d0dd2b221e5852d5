// The build grid's cell check (on the object tagged "BuildGridObj"): while anything stands in
// the grid's cell the player cannot build there, and the grid shows the blocked tint.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Color.h"
#include "engine/render/Renderer.h"

namespace vorrowdun {

class PlayerCtrl;

class BuildCheckRange : public engine::Component {
public:
    engine::Ref<PlayerCtrl>         playerCtrl;      // tagged "Player", at creation
    engine::Ref<engine::Renderer>   gridObjRenderer; // the first renderer of the grid, at creation
    engine::Color                   ableColor    = engine::Color(0.3f, 0.9f, 0.3f, 0.5f); // scene data
    engine::Color                   unableColor  = engine::Color(0.9f, 0.2f, 0.2f, 0.5f); // scene data
    bool                            areaChecking = false;
    engine::Ref<engine::GameObject> tempCollOBJ; // the last object that blocked the cell

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerStay(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

private:
    void Block(engine::Collider& other);
    void Free();
    void StopPoll();
    // Frees the cell once its blocker has vanished without leaving (felled, fallen, picked up).
    engine::Routine CheckArea();

    engine::WaitSeconds delaySec{0.5f};
};

} // namespace vorrowdun
