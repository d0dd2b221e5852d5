/*
 * Times the item offers of a run, moves the current one in a zigzag and drops its item once the
 * host grants the ad. OnFrame drives it all from Showtime, which SetItem's caller resets with each
 * offer.
 */
#include "game/meta/rewards/SlotAdManager.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "game/core/run/RunEvents.h"
#include "game/data/Item.h"
#include "game/inventory/DropItemMngr.h"
#include "game/meta/host/SendMsgAndroidUtil.h"

#include <string>

namespace vorrowdun {

void SlotAdManager::OnStart() {
    // Read before any drift, because SetItem puts each new offer back here.
    startPos = engine::RectTransform::Of(gameObject()).AnchoredPosition();
}

void SlotAdManager::OnFrame() {
    const float dt = engine::Time::Delta();
    Showtime += dt;
    if (Showtime >= kDrift) isGo = false;
    // The first offer comes at 60 s and drifts until Showtime reaches 30; the next comes when it
    // reaches 120.
    if (Showtime >= (ShowtimeLevel ? kFirstOffer : kNextOffer)) {
        ShowtimeLevel = false;
        Showtime      = 0.0f;
        SetItem();
    }
    if (!isGo) return;
    engine::RectTransform& rect = engine::RectTransform::Of(gameObject());
    engine::Vector2        at   = rect.AnchoredPosition();
    at.x += 120.0f * dt;
    isUporDownTime += dt;
    // The vertical direction turns every 2 s, about 200 units each way. The timer is not reset by
    // a new offer, so the zigzag carries on from where the last one stopped.
    if (isUporDownTime >= 2.0f) {
        isUporDownTime = 0.0f;
        isUporDown     = !isUporDown;
    }
    at.y += (isUporDown ? 100.0f : -100.0f) * dt;
    rect.SetAnchoredPosition(at);
}

void SlotAdManager::SetItem() {
    isGo = true;
    engine::RectTransform::Of(gameObject()).SetAnchoredPosition(startPos);
    itemID = engine::Random::IntInRange(0, kOffered);
    if (icon && DropItemMngr::instance) {
        const Item& item = DropItemMngr::instance->GetItem(itemID);
        icon->SetSprite(item.itemIcon ? item.itemIcon->name : std::string());
    }
    if (amount) amount->SetString("1");
}

void SlotAdManager::GetReward() {
    // Held by the offer: once the run is over, a late grant drops nothing.
    SendMsgAndroidUtil::Instance().ClickWatchAdBtn(
        "GetReward", engine::Callback(engine::Ref<engine::Object>(this), "GetReward", [this] {
            if (!DropItemMngr::instance) return;
            // itemID is read when the ad is granted, not when it was asked for, so an offer that
            // changed meanwhile drops its new item.
            DropItemMngr::instance->DropItem(itemID);
            RunEvents::Report("item offer: item " + std::to_string(itemID) + " dropped");
        }));
}

} // namespace vorrowdun
