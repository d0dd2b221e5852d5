#include "game/world/structures/BuildCheckRange.h"

#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "game/core/player/PlayerCtrl.h"
#include "game/data/FindTagged.h"

namespace vorrowdun {

void BuildCheckRange::OnCreate() {
    playerCtrl      = TaggedComponent<PlayerCtrl>("Player");
    gridObjRenderer = gameObject().GetComponentInChildren<engine::Renderer>(true);
}

// Shown or hidden, the grid starts over: free, with no poll and nothing remembered. Hiding ends
// the poll without an exit from its blocker, so the flag must go with it, or the next blocker
// would find a poll marked running that is not and never free the cell when it vanishes.
void BuildCheckRange::OnEnable() {
    StopPoll();
    tempCollOBJ.Reset();
    Free();
}

void BuildCheckRange::OnDisable() {
    StopPoll();
    tempCollOBJ.Reset();
}

void BuildCheckRange::StopPoll() {
    StopRoutine("CheckArea");
    areaChecking = false;
}

void BuildCheckRange::OnTriggerEnter(engine::Collider& other) {
    Block(other);
}

void BuildCheckRange::OnTriggerStay(engine::Collider& other) {
    Block(other);
}

void BuildCheckRange::OnTriggerExit(engine::Collider& /*other*/) {
    tempCollOBJ.Reset();
    Free();
    if (areaChecking) StopPoll();
}

void BuildCheckRange::Block(engine::Collider& other) {
    tempCollOBJ = other.gameObject();
    if (playerCtrl) playerCtrl->ableBuild = false;
    if (gridObjRenderer && gridObjRenderer->GetMaterial())
        gridObjRenderer->GetMaterial()->SetColor(unableColor);
    if (!areaChecking) StartRoutine("CheckArea", CheckArea());
}

void BuildCheckRange::Free() {
    if (playerCtrl) playerCtrl->ableBuild = true;
    if (gridObjRenderer && gridObjRenderer->GetMaterial())
        gridObjRenderer->GetMaterial()->SetColor(ableColor);
}

engine::Routine BuildCheckRange::CheckArea() {
    areaChecking = true;
    for (;;) {
        co_await delaySec;
        // A blocker destroyed meanwhile is as gone as a hidden one.
        if (!tempCollOBJ || !tempCollOBJ->ActiveInHierarchy()) {
            tempCollOBJ.Reset();
            Free();
            areaChecking = false;
            co_return;
        }
    }
}

} // namespace vorrowdun
