/*
 * Picks the player's target by scanning the surrounding colliders on a timer while the player
 * lives. A scan goes through them once, calling pickups and warming the player on the way, and
 * keeps the nearest one inside the cone as the candidate. The candidate's tag then decides what
 * happens to the target, the sign and the structure button. For a creature the sign is moved by a
 * routine of its own, for anything else it is placed once. The flag movingSign tells the scan
 * whether that routine already runs.
 */
#include "game/core/player/FieldOfView.h"

#include "engine/core/Message.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "game/core/player/PlayerCtrl.h"
#include "game/data/FindTagged.h"
#include "game/inventory/UIMngr.h"
#include "game/world/structures/BuildItem.h"
#include "game/world/structures/WarmObject.h"

namespace vorrowdun {

void FieldOfView::OnStart() {
    playerCtrl = gameObject().GetComponent<PlayerCtrl>();
    uiMngr     = TaggedComponent<UIMngr>("UIManager");
    targetSign = engine::FindWithTag("GuideTarget");
    if (targetSign) targetSign->SetActive(false);
    movingSign = false;
    // engine::Angle measures from the middle of the cone, so half the width is the limit: a scene
    // value of 90 allows 45 degrees to either side.
    viewAngle *= 0.5f;
    StartRoutine("FindTargetsWithDelay", FindTargetsWithDelay());
}

engine::Routine FieldOfView::FindTargetsWithDelay() {
    for (;;) {
        if (playerCtrl && playerCtrl->isLive) FindVisibleTargets();
        co_await delay02Sec;
    }
}

void FieldOfView::FindVisibleTargets() {
    if (!playerCtrl) return;
    tempTargetObj.Reset();
    // The distance to beat: a collider 100 units away or farther is never chosen.
    tempDist = 100.0f;
    targetsInViewRadius.clear();
    const engine::Vector3 origin = transform().Position();
    for (engine::Collider* c : engine::QuerySphere(origin, viewRadius, targetMask))
        targetsInViewRadius.emplace_back(c);
    if (targetsInViewRadius.empty()) {
        // Nothing at all around: the target goes, the sign and the structure button stay.
        playerCtrl->targetObj.Reset();
        return;
    }

    // The model looks along the player's negative forward axis, and so does the cone.
    const engine::Vector3 facing = -transform().Forward();
    for (const engine::Ref<engine::Collider>& collider : targetsInViewRadius) {
        if (!collider) continue;
        engine::GameObject& obj   = collider->gameObject();
        const int           layer = obj.Layer();
        if (layer == dropItemLayer || layer == dropCoinLayer) {
            // Pickups are called before the cone is tested, so also from behind the player, and
            // they never become the target.
            engine::DeliverByName(obj, "CallMovingEatItem");
            continue;
        }
        // There is no skip here: a warm object can still become the target below.
        if (layer == warmObjectLayer)
            if (auto* warm = obj.GetComponent<WarmObject>()) warm->CallPlayerHeatUp();
        // With a weapon in hand, walls and doors are passed over, so a creature behind one can be
        // targeted; with the wrench it is creatures that are passed over.
        if (playerCtrl->selectItemType == PlayerCtrl::SelectItem::Weapon && obj.CompareTag("Structure") &&
            layer == yesAstarLayer)
            continue;
        if (playerCtrl->selectItemType == PlayerCtrl::SelectItem::Wrench && obj.CompareTag("Creature"))
            continue;
        const engine::Vector3 at = collider->transform().Position();
        if (engine::Angle(facing, (at - origin).Normalized()) < viewAngle) {
            const float r = engine::Distance(origin, at);
            dstToTarget   = r;
            // At equal distances the collider found first stays.
            if (r < tempDist) {
                tempDist      = r;
                tempTargetObj = obj;
            }
        }
    }

    engine::GameObject* candidate = tempTargetObj.Get();
    if (!candidate) {
        if (targetSign && targetSign->ActiveSelf()) {
            StopSign();
            targetSign->SetActive(false);
        }
        playerCtrl->targetObj.Reset();
        if (uiMngr) uiMngr->HideButtonAddAct();
        return;
    }
    if (candidate->CompareTag("Creature")) {
        // A creature takes the target and the sign; the structure button stays as it is.
        if (playerCtrl->targetObj != candidate) playerCtrl->targetObj = candidate;
        ShowSign();
        // A change from one creature to another needs no restart, since the running routine reads
        // the target anew each frame.
        if (!movingSign) StartRoutine("SmoothMoveSign", SmoothMoveSign());
        return;
    }
    StopSign();
    if (playerCtrl->targetObj != candidate) {
        playerCtrl->targetObj = candidate;
        if (targetSign) targetSign->GetTransform().SetPosition(candidate->GetTransform().Position());
    }
    ShowSign();
    if (!uiMngr) return;
    if (!candidate->CompareTag("Structure")) {
        uiMngr->HideButtonAddAct();
        return;
    }
    // A structure without its component ends the scan here: the button stays as it was.
    if (const BuildItem* structure = candidate->GetComponent<BuildItem>())
        uiMngr->ShowButtonAddAct(structure->item.itemID, *candidate);
}

void FieldOfView::ShowSign() {
    if (targetSign && !targetSign->ActiveSelf()) targetSign->SetActive(true);
}

void FieldOfView::StopSign() {
    if (!movingSign) return;
    StopRoutine("SmoothMoveSign");
    movingSign = false;
}

engine::Routine FieldOfView::SmoothMoveSign() {
    movingSign = true;
    for (;;) {
        if (!movingSign) co_return;
        // A killed creature goes back to its pool hidden.
        engine::GameObject* target = playerCtrl ? playerCtrl->targetObj.Get() : nullptr;
        if (!target || !target->ActiveInHierarchy()) {
            // Clearing the flag lets a later scan start the routine again for a new creature.
            movingSign = false;
            co_return;
        }
        if (targetSign) targetSign->GetTransform().SetPosition(target->GetTransform().Position());
        co_await engine::NextFrame();
    }
}

} // namespace vorrowdun
