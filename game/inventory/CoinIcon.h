// One of the five coin icons of the windows manager: a picked-up pile's coins fly from over the
// player to the coin counter and reach the purse when they arrive.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/ui/Graphic.h"

namespace vorrowdun {

class CoinIcon : public engine::Component {
public:
    int                            coinAmount = 0; // coins on the way, not yet in the purse
    engine::Ref<engine::Text>      amountText;     // its child "CoinText"
    engine::Ref<engine::Transform> targetTr;       // the coin counter
    engine::Ref<engine::Transform> iconTr;         // its own
    float                          distance = 0.0f;
    float                          speed    = 2000.0f; // screen units per second

    // Shows `amount` and starts the flight: a 0.5 s pause, then straight to the counter. The
    // caller has shown the icon.
    void StartMoving(int amount);
    // Ends a flight early: what it carries goes to the purse at once and the icon stops.
    void CreditNow();

protected:
    void OnCreate() override;

private:
    engine::Routine Moving();
};

} // namespace vorrowdun
