// One day cell of the daily sign-in's calendar: its button claims the day when it is the next
// day of the cycle and today is not claimed yet; a claimed day whose double was not taken shows
// a double button that pays the double after a host ad.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"

#include <functional>
#include <string>

namespace vorrowdun {

class AwardOfDay : public engine::Component {
public:
    int                             dayId      = 0; // 0..6, set by the calendar
    int                             SignInDays = 0; // the calendar's days claimed
    bool                            isclaimed  = false;
    int                             isSignIn   = 0;     // the calendar's "today claimed"
    std::string                     unclaimed, claimed; // backgrounds (sprites) the calendar gives
    engine::Ref<engine::GameObject> claimedIcon;
    // The day's single reward, and its double followed by the cell's double flag stored.
    std::function<void()>       allocationAction;
    std::function<void()>       allocationActionDoubleCaim;
    engine::Ref<engine::Image>  allocationIcon;
    engine::Ref<engine::Text>   allocationText;
    bool                        isDoubleCaimDay        = false; // the claim offers the double first
    int                         isOnClickDoubleCaimDay = 0;     // the stored double flag
    engine::Ref<engine::Button> DoubleButton;
    bool                        direction = true;

    // Finds its parts and binds its two buttons.
    void Initialize();
    // Shows the cell for the calendar's state.
    void dataUpdating();
    // Today is claimed: the next day's button goes off and stops pulsing.
    void SignInOfDays();
    // The cell's button and the double button.
    void ExecutionEvent();
    void DoubleButtonExecutionEvent();
    // The cell's own button.
    [[nodiscard]] engine::Button* OwnButton() const { return gameObject().GetComponent<engine::Button>(); }

protected:
    void OnFrame() override;
};

} // namespace vorrowdun
