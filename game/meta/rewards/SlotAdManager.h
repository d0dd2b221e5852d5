// The item offer of a run: from time to time a small offer of one random item drifts across the
// screen; tapping it asks the host for an ad, and when the host grants it the item on offer at
// that moment is dropped at the player's drop point. On the offer's own screen object; it runs
// on scaled time, so it stands still while the game is paused.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"
#include "engine/ui/Graphic.h"

namespace vorrowdun {

class SlotAdManager : public engine::Component {
public:
    static constexpr float kFirstOffer = 60.0f;  // seconds after the scene starts
    static constexpr float kNextOffer  = 120.0f; // seconds after the offer before
    static constexpr float kDrift      = 30.0f;  // seconds an offer drifts
    static constexpr int   kOffered    = 134;    // items 0..133 can be offered

    engine::Vector2            startPos;               // where every offer begins
    bool                       isUporDown     = false; // drifting up (else down)
    float                      isUporDownTime = 0.0f;  // since the vertical drift last turned
    engine::Ref<engine::Image> icon;                   // scene data
    engine::Ref<engine::Text>  amount;                 // scene data
    int                        itemID        = 0;
    float                      Showtime      = 0.0f;  // since the last offer began
    bool                       ShowtimeLevel = true;  // the first offer has not come yet
    bool                       isGo          = false; // drifting

    // A new offer: back at the start with a random item.
    void SetItem();
    // The offer's button.
    void GetReward();

protected:
    void OnStart() override;
    void OnFrame() override;
};

} // namespace vorrowdun
