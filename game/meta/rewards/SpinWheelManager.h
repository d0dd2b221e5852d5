// The spin wheel: a lobby panel with a wheel of eight prize slices under a fixed pointer. A spin
// turns the wheel at full speed for 3 or 4 s, then slows it to a stop; the slice under the
// pointer is the prize, paid in Ruby (a double prize offers its double for a host ad). Spins are
// free once every 300 s of play (scaled time), for 200 Ruby, or after a host ad. The wheel and
// its countdown live on an object kept across scene loads.
//
// The prize is worked out from the angle the wheel stops at: slice i sits at i × 45° of the
// wheel's turn about its z axis (the scene data places it so), and the pointer at 0°. The wheel
// slows at 600°/s² of scaled time, so where it stops does not depend on the frame rate. A prize
// is held until the wheel is shown, and prizes wait their turn while the panel shows another.
// While the wheel turns its spin buttons are off and a spin is refused before anything is paid;
// a host ad for a spin granted meanwhile starts its spin once the wheel stops.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/SoleInstance.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"

#include <deque>
#include <string>
#include <vector>

namespace vorrowdun {

class IncentiveAllocationOfWheel;
class MessageOfTurntable;
class Turntable;

class SpinWheelManager : public engine::Component {
public:
    static constexpr int   kSlices       = 8;
    static constexpr float kSliceDegrees = 360.0f / kSlices;

    // One layout's widgets (scene data).
    struct Widgets {
        engine::Ref<engine::Image>      backgroundImage; // the wheel; slice i is its child i
        engine::Ref<engine::GameObject> pointer;
        engine::Ref<engine::Button>     spinButton, freeButton, AdButton;
        engine::Ref<MessageOfTurntable> message;
        engine::Ref<engine::Text>       TimeText;
        engine::Ref<engine::Button>     closebut;
    };

    // The first copy made; a later copy is destroyed once its own set-up has run.
    static engine::SoleInstance<SpinWheelManager> instance;

    bool                            LandScapeOrPortrait = true; // landscape (child 0) or portrait (child 1)
    Widgets                         LandScape, Portrait;        // scene data
    engine::Ref<engine::GameObject> mask;                       // scene data
    float                           maxSpinSpeed     = 1000.0f; // degrees per second
    float                           spinSlowdown     = 600.0f;  // degrees per second, per second
    float                           spinTime         = 3.0f;    // seconds at full speed, plus RanspinTime
    float                           toatime          = 300.0f;  // the free-spin countdown
    float                           stockpileToatime = 300.0f;  // seconds left of it
    float                           RanspinTime      = 0.0f;    // 0 or 1 s more at full speed, this spin

    // The chosen layout's widgets.
    engine::Ref<engine::Image>              backgroundImage;
    engine::Ref<engine::GameObject>         backPointerImage;
    engine::Ref<engine::Button>             spinButton, freeButton, AdButton, closebut;
    engine::Ref<engine::Text>               TimeText;
    engine::Ref<engine::Text>               luckyDrawNews;        // the paid spin's label
    bool                                    isfree       = false; // a free spin is available
    float                                   currentSpeed = 0.0f;
    bool                                    isSpinning   = false;
    float                                   spinTimer    = 0.0f; // seconds since the spin began
    float                                   wheelAngle   = 0.0f; // degrees, 0..360; kept between spins
    std::vector<engine::Ref<Turntable>>     turntables;
    engine::Ref<MessageOfTurntable>         message;
    engine::Ref<IncentiveAllocationOfWheel> incentiveAllocationOfWheel;

    void               Show();
    void               Close();
    [[nodiscard]] bool Shown() const;
    // 0 free, 1 paid, anything else after a host ad.
    void StartSpin(int type);
    // Shows the prize of `obj` on the prize panel.
    void HandleSpinResult(Turntable& obj);
    // The free button while a free spin is there, else the paid and ad buttons and the countdown.
    void ShowFreeButton();
    // The prizes' looks and rewards on the slices.
    void Configuration();

    // The slice under the pointer when the wheel has turned `wheelDegrees`.
    [[nodiscard]] static int SliceAt(float wheelDegrees);
    // Whole seconds until the next free spin; 0 while one is there.
    [[nodiscard]] int FreeSpinIn() const;
    // Prizes waiting for the wheel to be shown.
    [[nodiscard]] std::size_t HeldPrizes() const { return heldPrizes_.size(); }

protected:
    void OnCreate() override;
    void OnFrame() override;
    void OnApplicationQuit() override;

private:
    void                              SetUp();
    void                              BeginSpin();
    void                              Turn(float dt);
    void                              Stopped();
    void                              ShowHeldPrize();
    void                              PayPrize(int slice, bool doubled);
    void                              SetSpinButtons(bool on);
    void                              ShowCountdown();
    [[nodiscard]] engine::GameObject* Layout(int child) const;

    float           spinFrom_ = 0.0f;        // the angle the spin began at
    std::deque<int> heldPrizes_;             // slices stopped at, not shown yet
    bool            prizeOpen_      = false; // the panel shows a prize
    int             adSpinsWaiting_ = 0;     // granted while the wheel turned
};

} // namespace vorrowdun
