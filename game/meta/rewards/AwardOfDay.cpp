/*
 * Runs one day's cell of the sign-in calendar. Initialize finds the child parts and wires the
 * buttons, so it belongs before dataUpdating, which redraws the cell from its fields. Claims and
 * payments go through AwardOfDayManager, to which the cell hands its day and reward actions.
 */
#include "game/meta/rewards/AwardOfDay.h"

#include "engine/core/Transform.h"
#include "game/core/save/StoredSettings.h"
#include "game/meta/host/SendMsgAndroidUtil.h"
#include "game/meta/rewards/AwardOfDayManager.h"
#include "game/meta/rewards/Pulse.h"

namespace vorrowdun {

namespace {

// Null when the path finds no child or the child has no T.
template <class T> engine::Ref<T> Part(engine::Transform& cell, std::string_view path) {
    engine::Transform* t = cell.Find(path);
    return t ? t->gameObject().GetComponent<T>() : nullptr;
}

} // namespace

void AwardOfDay::Initialize() {
    engine::Transform& t = transform();
    if (engine::Transform* icon = t.Find("claimedIcon")) claimedIcon = icon->gameObject();
    allocationIcon = Part<engine::Image>(t, "IncentiveAllocation/allocationIcon");
    allocationText = Part<engine::Text>(t, "IncentiveAllocation/allocationText");
    DoubleButton   = Part<engine::Button>(t, "DoubleButton");
    if (engine::Button* own = OwnButton()) {
        own->Clicked().Clear();
        own->Clicked().Add(engine::Callback(engine::Ref<engine::Object>(this), "ExecutionEvent",
                                            [this] { ExecutionEvent(); }));
    }
    if (DoubleButton) {
        // Clearing first keeps a single handler if Initialize runs again; otherwise one press
        // would request several ads.
        DoubleButton->Clicked().Clear();
        DoubleButton->Clicked().Add(engine::Callback(engine::Ref<engine::Object>(this),
                                                     "DoubleButtonExecutionEvent",
                                                     [this] { DoubleButtonExecutionEvent(); }));
    }
}

void AwardOfDay::dataUpdating() {
    isOnClickDoubleCaimDay = Prefs::isOnClickDoubleCaimDay(dayId).Get();
    if (claimedIcon) claimedIcon->SetActive(isclaimed);
    if (engine::Image* back = gameObject().GetComponent<engine::Image>())
        back->SetSprite(isclaimed ? claimed : unclaimed);
    // Pressable only on the current day and before it is claimed: with SignInDays at 3, cell 3 can
    // react while cells 2 and 4 stay off.
    if (engine::Button* own = OwnButton())
        own->SetInteractable(!isclaimed && dayId == SignInDays && isSignIn != 1);
    // Doubling is offered only after the plain claim, and only while this day's stored flag is
    // still 0.
    if (DoubleButton) DoubleButton->gameObject().SetActive(isclaimed && isOnClickDoubleCaimDay == 0);
}

void AwardOfDay::SignInOfDays() {
    if (dayId != SignInDays) return;
    if (engine::Button* own = OwnButton()) own->SetInteractable(false);
    // The pulse stops at whatever size it had reached, so the scale is put back to 1.
    transform().SetLocalScale(engine::Vector3::One());
}

void AwardOfDay::ExecutionEvent() {
    AwardOfDayManager* calendar = AwardOfDayManager::Instance.Get();
    // The button is off unless this is the day to claim; a press that reaches it anyway does nothing.
    if (!calendar || !calendar->Claimable(dayId)) return;
    // A double-claim day opens the manager's choice with both actions; other days are claimed
    // directly.
    if (isDoubleCaimDay) {
        calendar->ShowDouble(allocationAction, allocationActionDoubleCaim, false, dayId);
    } else {
        calendar->Claim(dayId, allocationAction);
    }
}

void AwardOfDay::DoubleButtonExecutionEvent() {
    // Held by the cell, which lives with the calendar across scene loads.
    SendMsgAndroidUtil::Instance().ClickWatchAdBtn(
        "DoubleGetRewards", engine::Callback(engine::Ref<engine::Object>(this), "DoubleGetRewards", [this] {
            // Looked up again because the ad ends long after the press, when the manager may have
            // changed.
            if (AwardOfDayManager* calendar = AwardOfDayManager::Instance.Get())
                calendar->PayDouble(dayId, allocationActionDoubleCaim);
            if (DoubleButton) DoubleButton->gameObject().SetActive(false);
        }));
}

void AwardOfDay::OnFrame() {
    // Same conditions as the button in dataUpdating, so the cell pulses only while it can be
    // claimed. `direction` carries the pulse's state from frame to frame.
    if (isSignIn != 1 && dayId == SignInDays && !isclaimed) Pulse(transform(), 0.9f, 1.1f, 0.008f, direction);
}

} // namespace vorrowdun
