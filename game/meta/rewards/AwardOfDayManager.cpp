/*
 * Keeps the seven-day cycle in SignInDays, isSignIn and dayTime, loaded from the stored settings
 * at creation and written back by dataUpdating. A single claim goes through Claim; ShowDouble
 * opens a panel whose buttons either pay the double after an ad or fall back on Claim. Both ways
 * end in OnClick, which moves the cycle on by one day, and NewDay, run at creation and every
 * frame, opens the next. The rewards are closures that Configuration puts on the cells, which
 * needs an IncentiveAllocation on the same object.
 */
#include "game/meta/rewards/AwardOfDayManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/text/DateTime.h"
#include "game/core/run/RunEvents.h"
#include "game/core/save/StoredSettings.h"
#include "game/meta/host/SendMsgAndroidUtil.h"
#include "game/meta/rewards/AwardOfDay.h"
#include "game/meta/rewards/DoubleCaim.h"
#include "game/meta/rewards/IncentiveAllocation.h"
#include "game/meta/rewards/PanelFade.h"
#include "game/meta/rewards/RubyPurse.h"

#include <string>

namespace vorrowdun {

engine::SoleInstance<AwardOfDayManager> AwardOfDayManager::Instance;

namespace {

constexpr std::string_view kScreen       = "AwardOfDayManager";
constexpr std::string_view kDoubleScreen = "ShowDouble";

SendMsgAndroidUtil& Bridge() {
    return SendMsgAndroidUtil::Instance();
}

// The flags belong to one cycle: left set, they would mark days of the next cycle as already
// doubled.
void ClearDoubleFlags() {
    for (int i = 0; i < AwardOfDayManager::kDays; ++i) Prefs::isOnClickDoubleCaimDay(i).Set(0);
}

engine::Button* ButtonOf(const engine::Ref<engine::Transform>& t) {
    return t ? t->gameObject().GetComponent<engine::Button>() : nullptr;
}

} // namespace

int AwardOfDayManager::Today() {
    return engine::GetService<engine::LocalClock>().Now().day;
}

// ---------------------------------------------------------------- set-up

void AwardOfDayManager::OnCreate() {
    Instance.Claim(*this);
    Initialize();
}

void AwardOfDayManager::OnStart() {
    Instance.ClaimOrDestroy(*this);
}

void AwardOfDayManager::Initialize() {
    dayTime    = Prefs::dayTime.Get();
    // kDays + 1 because a finished cycle is stored as 7, which gives eight possible values, 0 to
    // 7.
    SignInDays = Prefs::SignInDays.Index(kDays + 1);
    isSignIn   = Prefs::isSignIn.Get();
    // Must follow the three loads, which it tests, and precede dataUpdating, so that the cells
    // first appear in today's state.
    NewDay();

    engine::GameObject* container = (LandScapeOrPortrait ? LandAllDayBut : PortraiAllDayBut).Get();
    DayOfDouble                   = LandScapeOrPortrait ? LandAllDayOfDouble : PortraiAllDayOfDouble;
    allAwardOfDay.clear();
    if (container) {
        for (AwardOfDay* cell : container->GetComponentsInChildren<AwardOfDay>(true))
            allAwardOfDay.emplace_back(cell);
        if (engine::Transform* parent = container->GetTransform().Parent())
            if (engine::Transform* text = parent->Find("SuccessfulClaimText"))
                SuccessfulClaimText = GroupOf(text->gameObject());
    }
    if (DayOfDouble) DayOfDouble->SetActive(false);

    const std::string& lastOff = LandScapeOrPortrait ? unclaimedOfSeven : unclaimedOfSevenPortrai;
    const std::string& lastOn  = LandScapeOrPortrait ? claimedOfSeven : claimedOfSevenPortrai;
    for (std::size_t i = 0; i < allAwardOfDay.size(); ++i) {
        AwardOfDay& cell = *allAwardOfDay[i];
        cell.Initialize();
        // The order in which the container returns its cells fixes the day numbers: the first is
        // dayId 0, and the last gets the day 7 backgrounds whatever its index.
        const bool last = i + 1 == allAwardOfDay.size();
        cell.unclaimed  = last ? lastOff : unclaimed;
        cell.claimed    = last ? lastOn : claimed;
        cell.dayId      = static_cast<int>(i);
    }
    dataUpdating();
    if (mask) mask->SetActive(false);
    allocation = gameObject().GetComponent<IncentiveAllocation>();
    Configuration();
    for (const auto& button : {closeBut, closeButPortrai}) {
        if (!button) continue;
        button->Clicked().Clear();
        button->Clicked().Add(
            engine::Callback(engine::Ref<engine::Object>(this), "CloseBut", [this] { CloseBut(); }));
    }
}

void AwardOfDayManager::Configuration() {
    const IncentiveAllocation* days = allocation.Get();
    if (!days) return;
    for (std::size_t i = 0; i < allAwardOfDay.size() && i < kDays; ++i) {
        AwardOfDay&              cell = *allAwardOfDay[i];
        const int                day  = static_cast<int>(i) + 1;
        const RewardSlots::Look& look = days->days.LookOf(day);
        cell.isDoubleCaimDay          = look.isDouble;
        if (cell.allocationText) cell.allocationText->SetString(look.text);
        if (cell.allocationIcon) cell.allocationIcon->SetSprite(look.icon);
        const engine::Ref<IncentiveAllocation> owner = allocation;
        // The closures hold the allocation through a reference that they test when run, so a
        // reward called after the allocation is gone pays nothing.
        cell.allocationAction                        = [owner, day] {
            if (owner) owner->Day(day);
        };
        // Days count from 1 and flags from 0: the double of day 3 sets flag 2. The flag is stored
        // after the payment, so the cells have to be refreshed afterwards to show it.
        cell.allocationActionDoubleCaim = [owner, day] {
            if (owner) owner->Day_2(day);
            Prefs::isOnClickDoubleCaimDay(day - 1).Set(1);
        };
    }
}

// ---------------------------------------------------------------- the calendar

bool AwardOfDayManager::NewDay() {
    // An unclaimed day never lapses: with isSignIn 0 nothing changes, however many dates pass.
    // Claimed on the 14th with SignInDays now 3, the 15th sets isSignIn to 0 and keeps the 3,
    // which makes cell 3 (day 4) claimable.
    if (isSignIn != 1 || Today() == dayTime) return false;
    isSignIn = 0;
    Prefs::isSignIn.Set(0);
    // True only at 7. The reset waits for the next date, so a finished calendar shows all seven
    // days claimed until then.
    if (SignInDays > kDays - 1) {
        SignInDays = 0;
        Prefs::SignInDays.Set(0);
        ClearDoubleFlags();
    }
    return true;
}

void AwardOfDayManager::dataUpdating() {
    for (std::size_t i = 0; i < allAwardOfDay.size(); ++i) {
        AwardOfDay& cell = *allAwardOfDay[i];
        cell.isclaimed   = static_cast<int>(i) < SignInDays;
        cell.isSignIn    = isSignIn;
        cell.SignInDays  = SignInDays;
        if (isSignIn == 1) cell.SignInOfDays();
        cell.dataUpdating();
    }
    Prefs::SignInDays.Set(SignInDays);
    Prefs::isSignIn.Set(isSignIn);
    Prefs::dayTime.Set(dayTime);
}

bool AwardOfDayManager::Claimable(int dayId) const {
    return isSignIn == 0 && dayId == SignInDays && SignInDays < kDays;
}

void AwardOfDayManager::OnClick() {
    // Repeats the state tests of Claimable, without a cell, so a second call on the same day
    // changes nothing and cannot push SignInDays past 7.
    if (isSignIn != 0 || SignInDays >= kDays) return;
    if (SuccessfulClaimText) SuccessfulClaimText->SetAlpha(1.0f);
    isSuccessfulClaimText = true;
    isSignIn              = 1;
    dayTime               = Today();
    ++SignInDays;
    dataUpdating();
}

void AwardOfDayManager::Claim(int dayId, const std::function<void()>& reward) {
    if (!Claimable(dayId)) return;
    const int paid = RubyPurse::Paid([&] {
        OnClick();
        if (reward) reward();
    });
    Report(dayId, paid, true);
}

void AwardOfDayManager::PayDouble(int dayId, const std::function<void()>& doubleReward) {
    const int paid = RubyPurse::Paid(doubleReward);
    // The refresh comes after the payment, because the closure from Configuration stores the
    // cell's double flag, which an earlier refresh would miss.
    dataUpdating();
    Report(dayId, paid, false);
}

void AwardOfDayManager::Report(int dayId, int paid, bool claimed) {
    RunEvents::Report("sign-in: day " + std::to_string(dayId + 1) + (claimed ? " claimed" : " doubled") +
                      " (+" + std::to_string(paid) + " Ruby)");
}

// ---------------------------------------------------------------- the double-claim panel

void AwardOfDayManager::ShowDouble(std::function<void()> action, std::function<void()> action2,
                                   bool isCloseBut, int dayId) {
    // Without a panel nothing opens and neither action runs, so the day stays unclaimed. With
    // isCloseBut false the offer comes before the claim, and either button then claims the day;
    // with true the day is already claimed, so closing pays nothing and the ad pays just the
    // double.
    if (!DayOfDouble) return;
    Bridge().ClickOpenUIBtn(kDoubleScreen, true);
    DayOfDouble->SetActive(true);
    doubleDay_                             = dayId;
    const DoubleCaim*                 pair = DayOfDouble->GetComponent<DoubleCaim>();
    engine::Button*                   ad   = pair ? ButtonOf(pair->AdsBut) : nullptr;
    engine::Button*                   shut = pair ? ButtonOf(pair->CloseBut) : nullptr;
    const engine::Ref<engine::Object> self(this);

    if (ad) {
        // One panel serves every day, so the handlers of the day shown before are dropped;
        // otherwise a press would pay that day as well.
        ad->Clicked().Clear();
        ad->Clicked().Add(engine::Callback(self, "DoubleAd", [this, self, action2, isCloseBut, dayId] {
            // Held by the calendar, which outlives the lobby: a grant that comes late still pays.
            Bridge().ClickWatchAdBtn("GetDoubleAwardOfDay",
                                     engine::Callback(self, "GetDoubleAwardOfDay" + std::to_string(dayId),
                                                      [this, action2, isCloseBut, dayId] {
                                                          bool      claimed = false;
                                                          const int paid    = RubyPurse::Paid([&] {
                                                              // The double runs before OnClick, so the flag it
                                                              // stores is already there when OnClick refreshes the
                                                              // cells.
                                                              if (action2) action2();
                                                              // Tested when the grant arrives, not when the ad was
                                                              // asked for, as the day may have been claimed
                                                              // meanwhile. Then only the refresh runs, and Report
                                                              // says doubled rather than claimed.
                                                              if (!isCloseBut && Claimable(dayId)) {
                                                                  OnClick();
                                                                  claimed = true;
                                                              } else {
                                                                  dataUpdating();
                                                              }
                                                          });
                                                          Report(dayId, paid, claimed);
                                                          HideDouble(dayId);
                                                      }));
        }));
    }
    if (shut) {
        if (engine::Transform* text = shut->transform().Find("Text"))
            text->gameObject().SetActive(!isCloseBut);
        shut->Clicked().Clear();
        shut->Clicked().Add(engine::Callback(self, "DoubleClose", [this, action, isCloseBut, dayId] {
            Bridge().ClickOpenUIBtn(kDoubleScreen, false);
            // Claim tests the day again, so a press after a late grant has claimed it pays
            // nothing.
            if (!isCloseBut) Claim(dayId, action);
            HideDouble(dayId);
        }));
    }
    engine::CanvasGroup& panel = GroupOf(*DayOfDouble);
    panel.SetAlpha(0.0f);
    StartRoutine(DelayOpenUI(panel, 0.0f));
    if (shut) {
        engine::CanvasGroup& close = GroupOf(shut->gameObject());
        close.SetAlpha(0.0f);
        // The panel itself starts to fade in at once, its close button only after 2.8 s.
        StartRoutine(DelayOpenUI(close, 2.8f));
    }
}

void AwardOfDayManager::HideDouble(int dayId) {
    // A late grant for another day leaves the panel of the day it shows now.
    if (DayOfDouble && doubleDay_ == dayId) DayOfDouble->SetActive(false);
}

// ---------------------------------------------------------------- the panel

engine::GameObject* AwardOfDayManager::Layout(int child) const {
    // Null when the object has too few children, so both callers test the result.
    return child < transform().ChildCount() ? &transform().GetChild(child)->gameObject() : nullptr;
}

void AwardOfDayManager::ShowBut() {
    Bridge().ClickOpenUIBtn(kScreen, true);
    if (engine::GameObject* land = Layout(0)) land->SetActive(LandScapeOrPortrait);
    if (engine::GameObject* portrait = Layout(1)) portrait->SetActive(!LandScapeOrPortrait);
    if (mask) mask->SetActive(true);
    std::vector<engine::Ref<engine::CanvasGroup>> closers;
    for (const auto& button : {closeBut, closeButPortrai}) {
        if (!button) continue;
        engine::CanvasGroup& group = GroupOf(button->gameObject());
        group.SetAlpha(0.0f);
        closers.emplace_back(&group);
    }
    StartRoutine(DelayOpencloseBut(std::move(closers)));
}

void AwardOfDayManager::CloseBut() {
    Bridge().ClickOpenUIBtn(kScreen, false);
    for (int child = 0; child < 2; ++child)
        if (engine::GameObject* layout = Layout(child)) layout->SetActive(false);
    if (mask) mask->SetActive(false);
}

// The reference is taken by value because the coroutine runs on after its caller has returned,
// when a C++ reference to a local could dangle.
engine::Routine AwardOfDayManager::DelayOpenUI(engine::Ref<engine::CanvasGroup> obj, float time) {
    std::vector<engine::Ref<engine::CanvasGroup>> groups(1, std::move(obj));
    co_await RealTimeFadeIn(std::move(groups), time, 0.01f);
}

engine::Routine AwardOfDayManager::DelayOpencloseBut(std::vector<engine::Ref<engine::CanvasGroup>> closers) {
    co_await RealTimeFadeIn(std::move(closers), 3.8f, 0.01f);
}

// ---------------------------------------------------------------- every frame

void AwardOfDayManager::OnEnable() {
    if (SuccessfulClaimText) SuccessfulClaimText->SetAlpha(0.0f);
    isSuccessfulClaimText = false;
}

void AwardOfDayManager::OnFrame() {
    // NewDay is true once per change of date, since it clears isSignIn, so the settings are not
    // rewritten each frame.
    if (NewDay()) dataUpdating();
    if (isSuccessfulClaimText && SuccessfulClaimText) {
        // From 1.0 at 0.008 a frame the text is gone after about 125 frames, roughly two seconds
        // at 60 frames a second; the fade follows the frame rate, not the clock.
        SuccessfulClaimText->SetAlpha(SuccessfulClaimText->Alpha() - 0.008f);
        if (SuccessfulClaimText->Alpha() <= 0.0f) isSuccessfulClaimText = false;
    }
}

} // namespace vorrowdun
