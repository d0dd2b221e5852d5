// The daily sign-in: a calendar of seven days in a lobby panel. On each calendar day the next
// day of the cycle can be claimed for its Ruby; a double day first offers its double for a host
// ad (closing the offer takes the single amount), and a claimed day whose double was not taken
// offers it once more through its double button. After the seventh claim the next calendar day
// starts a new cycle. The calendar state is stored; a new day is noticed at start-up and every
// frame, in every scene (the calendar lives on the sign-in's object, kept across loads).
//
// A new day is a change of the day of the month since the last claim.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/SoleInstance.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"

#include <functional>
#include <string>
#include <vector>

namespace vorrowdun {

class AwardOfDay;
class IncentiveAllocation;

class AwardOfDayManager : public engine::Component {
public:
    static constexpr int kDays = 7;

    // The first manager made; a copy in a lobby loaded again is destroyed after its start-up.
    static engine::SoleInstance<AwardOfDayManager> Instance;

    bool                            LandScapeOrPortrait = true; // landscape (child 0) or portrait (child 1)
    engine::Ref<engine::GameObject> LandAllDayBut, LandAllDayOfDouble;       // scene data
    engine::Ref<engine::GameObject> PortraiAllDayBut, PortraiAllDayOfDouble; // scene data
    engine::Ref<engine::GameObject> mask;                                    // scene data
    engine::Ref<engine::GameObject> DayOfDouble; // the double-claim panel of the chosen layout
    // Cell backgrounds (sprites; scene data): days 1–6, and day 7 in each layout.
    std::string unclaimed, claimed, unclaimedOfSeven, claimedOfSeven, unclaimedOfSevenPortrai,
        claimedOfSevenPortrai;
    std::vector<engine::Ref<AwardOfDay>> allAwardOfDay;                 // cell index = day - 1
    engine::Ref<engine::Button>          closeBut, closeButPortrai;     // scene data
    engine::Ref<engine::CanvasGroup>     SuccessfulClaimText;           // the claim's confirmation
    bool                                 isSuccessfulClaimText = false; // it is fading out
    int                                  SignInDays            = 0;     // days claimed this cycle, 0..7
    int                                  isSignIn              = 0;     // 1: today is claimed
    int                                  dayTime               = 0;     // day of the month of the last claim
    engine::Ref<IncentiveAllocation>     allocation;

    // The panel.
    void ShowBut();
    void CloseBut();
    // Claims today: the next day of the cycle; nothing when today is claimed.
    void OnClick();
    // Whether the cell `dayId` is the one to claim now.
    [[nodiscard]] bool Claimable(int dayId) const;
    // The cell `dayId` claimed with its single reward.
    void Claim(int dayId, const std::function<void()>& reward);
    // The double-claim panel for the cell `dayId`: its ad button asks the host for an ad whose
    // grant pays `action2` (the double) and claims the cell, its close button pays `action`
    // (the single amount) and claims it. A grant that comes once the cell is claimed, or is no
    // longer the one to claim, pays the double and claims nothing.
    void ShowDouble(std::function<void()> action, std::function<void()> action2, bool isCloseBut, int dayId);
    // A claimed cell's double paid through its double button.
    void PayDouble(int dayId, const std::function<void()>& doubleReward);
    // Shows every cell for the state and stores the state.
    void dataUpdating();
    // The days' looks and rewards on the cells.
    void Configuration();

    // Today's day of the month on the local clock.
    [[nodiscard]] static int Today();

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnStart() override;
    void OnFrame() override;

private:
    void Initialize();
    // A new calendar day since today's claim: today is claimable again, and after a complete
    // cycle the cycle starts again. True when it was one.
    bool NewDay();
    // Reports a claim or a late double, with what it paid.
    static void                       Report(int dayId, int paid, bool claimed);
    void                              HideDouble(int dayId);
    [[nodiscard]] engine::GameObject* Layout(int child) const;

    engine::Routine DelayOpenUI(engine::Ref<engine::CanvasGroup> obj, float time);
    // The close buttons of both layouts fade in after 3.8 s.
    engine::Routine DelayOpencloseBut(std::vector<engine::Ref<engine::CanvasGroup>> closers);

    int doubleDay_ = -1; // the cell the double-claim panel was opened for
};

} // namespace vorrowdun
