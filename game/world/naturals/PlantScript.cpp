/*
 * A sapling waits out its remaining growth steps in a routine, then asks the natural manager for a
 * tree at its own position and hides itself.
 */
#include "game/world/naturals/PlantScript.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/core/run/RunEvents.h"
#include "game/world/naturals/NaturalMngr.h"

#include <string>

namespace vorrowdun {

namespace {

constexpr float kGrownScale = 2.0f;

float TreeTime() {
    return NaturalMngr::instance ? NaturalMngr::instance->changeTreeTime : 150.0f;
}

} // namespace

void PlantScript::OnEnable() {
    // Enabling resets the step, so a saved step must be passed to CallChangeToTree after the
    // sapling is shown.
    step = 0;
    transform().SetLocalScale({1.0f, 1.0f, 1.0f});
}

void PlantScript::CallChangeToTree(int id, int stepNumber) {
    outputTreeID      = id;
    step              = stepNumber;
    const float scale = stepNumber != 0 ? kGrownScale : 1.0f;
    transform().SetLocalScale({scale, scale, scale});
    StartRoutine("ChangeToTree", ChangeToTree());
}

engine::Routine PlantScript::ChangeToTree() {
    // At 150 s a step, growth from step 0 takes 300 s and from step 1 takes 150 s.
    if (step == 0) {
        co_await engine::WaitSeconds(TreeTime());
        step = 1;
        transform().SetLocalScale({kGrownScale, kGrownScale, kGrownScale});
    }
    co_await engine::WaitSeconds(TreeTime());
    BecomeTree();
}

void PlantScript::JustChangeToTree() {
    // Without this stop, the waiting routine could place a second tree.
    StopRoutine("ChangeToTree");
    BecomeTree();
}

void PlantScript::BecomeTree() {
    if (NaturalMngr::instance) NaturalMngr::instance->OnTreeObject(outputTreeID, transform().Position());
    RunEvents::Report("sapling grew into tree " + std::to_string(outputTreeID));
    gameObject().SetActive(false);
}

} // namespace vorrowdun
