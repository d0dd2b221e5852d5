/*
 * Runs the prize wheel: starting a spin, turning it, picking the slice under the pointer and
 * paying its prize. StartSpin checks the kind of spin and leads to BeginSpin, OnFrame calls Turn
 * until the wheel stops, and Stopped puts the slice in heldPrizes_. ShowHeldPrize opens held
 * prizes one at a time, only while the wheel is shown and no prize is open, and the message's
 * callbacks end in PayPrize. Separately, OnFrame counts down to the next free spin, whose state is
 * kept in the settings.
 */
#include "game/meta/rewards/SpinWheelManager.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/core/run/RunEvents.h"
#include "game/core/save/StoredSettings.h"
#include "game/meta/host/SendMsgAndroidUtil.h"
#include "game/meta/rewards/IncentiveAllocationOfWheel.h"
#include "game/meta/rewards/MessageOfTurntable.h"
#include "game/meta/rewards/RubyPurse.h"
#include "game/meta/rewards/Turntable.h"

#include <cmath>
#include <cstdio>

namespace vorrowdun {

engine::SoleInstance<SpinWheelManager> SpinWheelManager::instance;

namespace {

constexpr std::string_view kScreen = "SpinWheel";

void Showing(const engine::Ref<engine::Button>& button, bool on) {
    if (button) button->gameObject().SetActive(on);
}

// Replaces the button's listeners, so binding it again does not start two spins on one click.
void Bind(const engine::Ref<engine::Button>& button, engine::Component& owner, std::string operation,
          std::function<void()> click) {
    if (!button) return;
    button->Clicked().Clear();
    button->Clicked().Add(
        engine::Callback(engine::Ref<engine::Object>(&owner), std::move(operation), std::move(click)));
}

} // namespace

// ---------------------------------------------------------------- set-up

void SpinWheelManager::OnCreate() {
    instance.Claim(*this);
    engine::KeepAcrossLoads(gameObject());
    SetUp();
    instance.ClaimOrDestroy(*this);
}

// Child 0 is the landscape layout and child 1 the portrait one; null when the object has too few
// children.
engine::GameObject* SpinWheelManager::Layout(int child) const {
    return child < transform().ChildCount() ? &transform().GetChild(child)->gameObject() : nullptr;
}

void SpinWheelManager::SetUp() {
    for (int child = 0; child < 2; ++child)
        if (engine::GameObject* layout = Layout(child)) layout->SetActive(false);
    // The rest of the class works through these copies and need not know which layout is in use.
    const Widgets& w = LandScapeOrPortrait ? LandScape : Portrait;
    backgroundImage  = w.backgroundImage;
    backPointerImage = w.pointer;
    spinButton       = w.spinButton;
    freeButton       = w.freeButton;
    AdButton         = w.AdButton;
    message          = w.message;
    TimeText         = w.TimeText;
    closebut         = w.closebut;
    if (spinButton && spinButton->transform().ChildCount() > 0)
        luckyDrawNews = spinButton->transform().GetChild(0)->gameObject().GetComponent<engine::Text>();

    turntables.clear();
    if (backgroundImage) {
        engine::Transform& wheel = backgroundImage->transform();
        for (int i = 0; i < kSlices && i < wheel.ChildCount(); ++i) {
            Turntable* slice = wheel.GetChild(i)->gameObject().GetComponent<Turntable>();
            if (slice) slice->Initialize();
            // Added even when null, so that an index in turntables stays the slice's place on the
            // wheel, as SliceAt counts it.
            turntables.emplace_back(slice);
        }
    }
    if (message) {
        message->Initialize();
        // Closing the panel frees it for the next held prize, which is how several prizes follow
        // one another.
        message->onClosed = [self = engine::Ref<SpinWheelManager>(this)] {
            if (!self) return;
            self->prizeOpen_ = false;
            self->ShowHeldPrize();
        };
        message->gameObject().SetActive(false);
    }
    if (mask) mask->SetActive(false);
    incentiveAllocationOfWheel = gameObject().GetComponent<IncentiveAllocationOfWheel>();
    // Needs both the slices and the prize component found above; it wires one to the other.
    Configuration();

    Bind(freeButton, *this, "StartSpin0", [this] { StartSpin(0); });
    Bind(spinButton, *this, "StartSpin1", [this] { StartSpin(1); });
    Bind(AdButton, *this, "StartSpin2", [this] { StartSpin(2); });
    Bind(closebut, *this, "Close", [this] { Close(); });

    stockpileToatime = static_cast<float>(Prefs::FreeTime.Index(static_cast<int>(toatime) + 1));
    // The stored flag runs opposite to isfree: 0 means the free spin is ready, 1 that it is used
    // and the wait is running. In the second case the countdown goes on from the stored seconds.
    if (Prefs::IsFreeTime.Get() != 0) {
        isfree = false;
    } else {
        isfree           = true;
        stockpileToatime = toatime;
        // The full wait is stored while the spin is still ready, so using it up later has to store
        // just the flag.
        Prefs::FreeTime.Set(static_cast<int>(toatime));
    }
    ShowFreeButton();
}

void SpinWheelManager::Configuration() {
    const engine::Ref<IncentiveAllocationOfWheel> prizes = incentiveAllocationOfWheel;
    if (!prizes) return;
    for (std::size_t i = 0; i < turntables.size(); ++i) {
        Turntable* slice = turntables[i].Get();
        if (!slice) continue;
        const int                prize = static_cast<int>(i) + 1;
        // Prizes count from 1 and slices from 0, so slice 0 shows prize 1. LookOf throws past the
        // end of the row, so there must be a look for each slice.
        const RewardSlots::Look& look  = prizes->prizes.LookOf(prize);
        if (slice->turntableName) slice->turntableName->SetString(look.text);
        if (slice->image) slice->image->SetSprite(look.icon);
        // The number is captured by value and the prize component by reference, which is checked
        // again when the prize is paid.
        slice->action = [prizes, prize] {
            if (prizes) prizes->Day(prize);
        };
        slice->action2 = [prizes, prize] {
            if (prizes) prizes->Day_2(prize);
        };
        slice->isDoubleCaim = look.isDouble;
    }
}

// ---------------------------------------------------------------- the panel

bool SpinWheelManager::Shown() const {
    const engine::GameObject* layout = Layout(LandScapeOrPortrait ? 0 : 1);
    return layout && layout->ActiveSelf();
}

void SpinWheelManager::Show() {
    SendMsgAndroidUtil::Instance().ClickOpenUIBtn(kScreen, true);
    if (engine::GameObject* land = Layout(0)) land->SetActive(LandScapeOrPortrait);
    if (engine::GameObject* portrait = Layout(1)) portrait->SetActive(!LandScapeOrPortrait);
    if (mask) mask->SetActive(true);
    if (luckyDrawNews) luckyDrawNews->SetString(IncentiveAllocationOfWheel::IsStartSpin());
    // Spins that stopped while the wheel was closed left their prizes in the queue; the first of
    // them opens now.
    ShowHeldPrize();
}

void SpinWheelManager::Close() {
    SendMsgAndroidUtil::Instance().ClickOpenUIBtn(kScreen, false);
    // Hides the layouts without stopping anything: a running spin still turns in OnFrame, and its
    // prize waits for the next Show.
    for (int child = 0; child < 2; ++child)
        if (engine::GameObject* layout = Layout(child)) layout->SetActive(false);
    if (mask) mask->SetActive(false);
}

void SpinWheelManager::ShowFreeButton() {
    // Either the free button shows, or the paid button, the ad button and the countdown do.
    Showing(freeButton, isfree);
    Showing(spinButton, !isfree);
    Showing(AdButton, !isfree);
    if (TimeText) TimeText->gameObject().SetActive(!isfree);
}

void SpinWheelManager::SetSpinButtons(bool on) {
    // Greys the buttons out for the length of a spin without hiding them; which ones are visible
    // is up to ShowFreeButton.
    for (const auto& button : {freeButton, spinButton, AdButton})
        if (button) button->SetInteractable(on);
}

// ---------------------------------------------------------------- spins

void SpinWheelManager::StartSpin(int type) {
    // Nothing is paid or used up for a spin that cannot start.
    if (isSpinning) return;
    // 0 is the free spin, 1 the one paid with Ruby, and other values ask for an ad.
    if (type == 0) {
        if (!isfree) return;
        isfree = false;
        ShowFreeButton();
        // Stored before the wheel turns, so leaving the game during the spin does not give the
        // free spin back.
        Prefs::IsFreeTime.Set(1);
    } else if (type == 1) {
        std::string refusal;
        if (!incentiveAllocationOfWheel || !incentiveAllocationOfWheel->IsStartSpin(refusal)) {
            // The wheel stays still and the player is told why, with kNoRuby as the text when no
            // reason was given.
            if (message)
                message->OpenMessage(refusal.empty() ? IncentiveAllocationOfWheel::kNoRuby : refusal);
            return;
        }
    } else {
        // Held by the wheel, which lives across scene loads.
        SendMsgAndroidUtil::Instance().ClickWatchAdBtn(
            "WatchAdOfSpinWheel",
            engine::Callback(engine::Ref<engine::Object>(this), "WatchAdOfSpinWheel", [this] {
                // Tested when the ad is reported, since another spin may have started since the
                // click. A spin earned then is counted, and Stopped starts it later.
                if (isSpinning) {
                    ++adSpinsWaiting_;
                } else {
                    BeginSpin();
                }
            }));
        // The ad's callback begins this spin, so the common BeginSpin below must not run.
        return;
    }
    BeginSpin();
}

void SpinWheelManager::BeginSpin() {
    isSpinning   = true;
    // Integer division leaves whole seconds: 7 gives 0 and 15 gives 1. This lengthens the
    // full-speed part, so the stopping slice varies.
    RanspinTime  = static_cast<float>(engine::Random::IntInRange(0, 20) / 10);
    currentSpeed = maxSpinSpeed;
    spinTimer    = 0.0f;
    // Turn adds the whole distance so far to this angle each frame, so the wheel starts from where
    // it last stopped.
    spinFrom_    = wheelAngle;
    SetSpinButtons(false);
}

// The turn is worked out from the time since the spin began: full speed, then an even slowdown,
// so the wheel stops at the same angle whatever the frames were.
void SpinWheelManager::Turn(float dt) {
    spinTimer += dt;
    const float full    = spinTime + RanspinTime;
    // The time to go from full speed to zero; spinSlowdown has to be above 0.
    const float slowing = maxSpinSpeed / spinSlowdown;
    float       turned  = 0.0f;
    bool        stopped = false;
    if (spinTimer >= full + slowing) {
        // Full speed for the first part, then half of it on average while slowing down. At t =
        // slowing the formula in the next branch gives the same distance, so the wheel does not
        // jump as it stops.
        turned  = maxSpinSpeed * full + maxSpinSpeed * slowing / 2.0f;
        stopped = true;
    } else if (spinTimer > full) {
        const float t = spinTimer - full;
        currentSpeed  = maxSpinSpeed - spinSlowdown * t;
        turned        = maxSpinSpeed * full + (maxSpinSpeed - spinSlowdown * t / 2.0f) * t;
    } else {
        turned = maxSpinSpeed * spinTimer;
    }
    wheelAngle = std::fmod(spinFrom_ + turned, 360.0f);
    if (backgroundImage) backgroundImage->transform().SetLocalEulerAngles({0.0f, 0.0f, wheelAngle});
    if (stopped) Stopped();
}

int SpinWheelManager::SliceAt(float wheelDegrees) {
    // Turning the wheel forward brings the slices behind under the pointer, hence the minus sign.
    // For 350 degrees fmod gives -350, and adding 360 makes it 10.
    float under = std::fmod(-wheelDegrees, 360.0f);
    if (under < 0.0f) under += 360.0f;
    // Half a slice is added because slice 0 is centred on angle 0. The modulo takes the last half
    // slice before 360 back to slice 0.
    return static_cast<int>(std::floor((under + kSliceDegrees / 2.0f) / kSliceDegrees)) % kSlices;
}

void SpinWheelManager::Stopped() {
    spinTimer    = 0.0f;
    currentSpeed = 0.0f;
    isSpinning   = false;
    SetSpinButtons(true);
    // Queued first and shown through the queue, so a prize is kept when the wheel is closed or
    // another prize is still open.
    heldPrizes_.push_back(SliceAt(wheelAngle));
    ShowHeldPrize();
    // One waiting ad spin starts per stop: with two waiting, this stop leaves one, and the next
    // stop uses it.
    if (adSpinsWaiting_ > 0) {
        --adSpinsWaiting_;
        BeginSpin();
    }
}

void SpinWheelManager::ShowHeldPrize() {
    // Called after a stop, on Show and when the message closes; whichever comes first with all
    // three conditions met opens the prize.
    if (!Shown() || prizeOpen_ || heldPrizes_.empty()) return;
    const int slice = heldPrizes_.front();
    heldPrizes_.pop_front();
    if (slice < static_cast<int>(turntables.size()) && turntables[static_cast<std::size_t>(slice)])
        HandleSpinResult(*turntables[static_cast<std::size_t>(slice)]);
}

void SpinWheelManager::HandleSpinResult(Turntable& obj) {
    engine::Log::Info("wheel stopped at slice " + std::to_string(obj.id) + " " + obj.Name());
    if (!message) return;
    int slice = 0;
    // Finds the slice's index by its address. The callbacks carry that index, and PayPrize looks
    // the slice up again when it pays, which for an ad can be much later.
    while (slice < static_cast<int>(turntables.size()) && turntables[static_cast<std::size_t>(slice)] != &obj)
        ++slice;
    // Holds back further prizes until onClosed clears it.
    prizeOpen_ = true;
    const engine::Ref<SpinWheelManager> self(this);
    message->OpenMessage(
        [self, slice] {
            if (self) self->PayPrize(slice, false);
        },
        [self, slice] {
            if (self) self->PayPrize(slice, true);
        },
        obj.isDoubleCaim, "恭喜您获取<color=red>" + obj.Name() + "</color>");
}

void SpinWheelManager::PayPrize(int slice, bool doubled) {
    const Turntable* prize = slice < static_cast<int>(turntables.size())
                                 ? turntables[static_cast<std::size_t>(slice)].Get()
                                 : nullptr;
    if (!prize) return;
    // action pays the single prize and action2 the double. Paid compares the store before and
    // after, so a prize that adds no Ruby is reported as +0.
    const int paid = RubyPurse::Paid(doubled ? prize->action2 : prize->action);
    RunEvents::Report("spin: prize " + std::to_string(slice + 1) + " (+" + std::to_string(paid) + " Ruby)");
}

// ---------------------------------------------------------------- every frame

void SpinWheelManager::OnFrame() {
    if (luckyDrawNews && Shown()) luckyDrawNews->SetString(IncentiveAllocationOfWheel::IsStartSpin());
    if (isSpinning) Turn(engine::Time::Delta());
    // The wait runs down whether or not the wheel is shown, but just while this component gets
    // frames.
    if (!isfree) {
        stockpileToatime -= engine::Time::Delta();
        if (stockpileToatime <= 0.0f) {
            stockpileToatime = toatime;
            // Stores the full wait for the next countdown, as SetUp does when the free spin is
            // ready.
            Prefs::FreeTime.Set(static_cast<int>(toatime));
            isfree = true;
            Prefs::IsFreeTime.Set(0);
            ShowFreeButton();
        }
        ShowCountdown();
    }
}

void SpinWheelManager::ShowCountdown() {
    if (!TimeText) return;
    const int whole = static_cast<int>(stockpileToatime);
    char      text[16];
    // Fractions are cut off: 754.9 s gives 754, shown as 12:34. From 100 minutes on the first part
    // simply grows wider.
    std::snprintf(text, sizeof text, "%02d:%02d", whole / 60, whole % 60);
    TimeText->SetString(std::string("免费抽奖:") + text);
}

int SpinWheelManager::FreeSpinIn() const {
    // Rounded up, unlike the countdown text, so 0.4 s left gives 1 and not 0.
    return isfree ? 0 : static_cast<int>(std::ceil(stockpileToatime));
}

void SpinWheelManager::OnApplicationQuit() {
    // Saves the remaining wait in whole seconds, from which SetUp resumes; time spent outside the
    // game is not taken off.
    Prefs::FreeTime.Set(static_cast<int>(stockpileToatime));
    Prefs::IsFreeTime.Set(isfree ? 0 : 1);
}

} // namespace vorrowdun
