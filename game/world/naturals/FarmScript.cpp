/*
 * Replaces a farm plot by its next step once a wait that starts whenever the plot is shown has run
 * out.
 */
#include "game/world/naturals/FarmScript.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/world/naturals/NaturalMngr.h"
#include "game/world/naturals/NaturalObject.h"

namespace vorrowdun {

void FarmScript::OnEnable() {
    StartRoutine("ChangeToFarm", ChangeToFarm());
}

engine::Routine FarmScript::ChangeToFarm() {
    co_await engine::WaitSeconds(NaturalMngr::instance ? NaturalMngr::instance->changeFarmTime : 160.0f);
    // Fetched again after the wait, as the manager may be gone by then; without it the plot stays
    // as it is.
    NaturalMngr* mngr = NaturalMngr::instance.Get();
    const auto*  plot = gameObject().GetComponent<NaturalObject>();
    if (!mngr || !plot) co_return;
    const engine::Vector3 at = transform().Position();
    if (finalFarm)
        mngr->OnFruitFarmObject(at);
    else
        mngr->OnFarmObject(plot->naturalID + 1, at);
    gameObject().SetActive(false);
}

} // namespace vorrowdun
