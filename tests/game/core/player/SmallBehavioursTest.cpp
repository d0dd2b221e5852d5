// The small interface behaviours: blinking images, the size reset on hiding, the frame-rate
// text and the press animation of a button.
#include "engine/anim/Animator.h"
#include "engine/core/Core.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiDriver.h"
#include "game/core/player/Blinking.h"
#include "game/core/player/FPSDisplay.h"
#include "game/core/player/ResetSize.h"
#include "support/FeedbackFixture.h"

#include <gtest/gtest.h>

namespace vorrowdun {
namespace {

// Short against the phases of 0.67 s: a change of phase shows at most about 0.01 s late, and the
// checks below stay 0.03 s or more away from one.
constexpr double kStep = 0.01;

// Runs frames until `seconds` of game time have passed since `from`.
double RunTo(engine::Engine& e, double from, double seconds) {
    while (engine::Time::Now() < from + seconds - 1e-9) e.Tick(kStep);
    // The 1e-9 in the loop keeps a rounding error in the summed steps from adding one more frame.
    return engine::Time::Now();
}

TEST(Blinking, ShownThenHiddenFor067SecondsEachAndFromShownAgainAfterHiding) {
    engine::Engine      e;
    engine::GameObject& icon  = engine::CreateObject("Icon");
    engine::Image&      image = icon.AddComponent<engine::Image>();
    icon.AddComponent<Blinking>();
    const double start = engine::Time::Now();
    RunTo(e, start, 0.3);
    EXPECT_TRUE(image.Enabled());
    RunTo(e, start, 1.0);
    EXPECT_FALSE(image.Enabled());
    RunTo(e, start, 1.6);
    EXPECT_TRUE(image.Enabled());

    RunTo(e, start, 2.2); // hidden phase again (1.34 .. 2.01 shown, 2.01 .. 2.68 hidden)
    ASSERT_FALSE(image.Enabled());
    // Hidden during the dark phase, which would last until 2.68 s. Being visible at 2.3 s can then
    // come only from a fresh start.
    icon.SetActive(false);
    RunTo(e, start, 2.3);
    icon.SetActive(true);
    EXPECT_TRUE(image.Enabled());
    const double shown = engine::Time::Now();
    RunTo(e, shown, 0.6);
    EXPECT_TRUE(image.Enabled());
    RunTo(e, shown, 0.7);
    EXPECT_FALSE(image.Enabled());

    engine::Time::SetScale(0.0f);
    // Plain ticks, because RunTo would never end while game time stands still. If the blinking ran
    // on, 0.7 + 2.0 = 2.7 s would fall in a shown phase, which starts at 2.68 s.
    for (int i = 0; i < 200; ++i) e.Tick(kStep);
    EXPECT_FALSE(image.Enabled()) << "paused: the blinking stands still";
}

TEST(ResetSize, AHiddenWindowComesBackAtUnitScale) {
    engine::Engine      e;
    engine::GameObject& window = engine::CreateObject("Window");
    window.AddComponent<ResetSize>();
    e.Tick(0.125);
    window.transform().SetLocalScale({2.0f, 2.0f, 2.0f});
    window.SetActive(false);
    // Checked while the window is still hidden: the reset belongs to the hiding, not to the next
    // showing.
    EXPECT_EQ(window.transform().LocalScale(), engine::Vector3::One());
}

TEST(FPSDisplay, ShowsTheRateOfTheFrameTwiceASecond) {
    engine::Engine      e;
    engine::GameObject& label = engine::CreateObject("FPS");
    engine::Text&       text  = label.AddComponent<engine::Text>();
    label.AddComponent<FPSDisplay>();
    e.Tick(1.0 / 64.0);
    EXPECT_EQ(text.String(), "64");
    // 32 frames of 0.016 s make 0.512 s, just enough for one refresh, and 1 / 0.016 is 62.5.
    for (int i = 0; i < 32; ++i) e.Tick(0.016); // the next refresh, 0.5 s later
    EXPECT_EQ(text.String(), "62.5");
    engine::Time::SetScale(0.0f);
    // These 2 s of frames would read 50 if the text were refreshed while time is stopped.
    for (int i = 0; i < 100; ++i) e.Tick(0.02);
    EXPECT_EQ(text.String(), "62.5");
}

TEST(ButtonAnimation, APressAndReleaseSetPressedThenNormal) {
    testing::FeedbackScene scene;
    engine::Animator&      animator = *engine::Find("Canvas/PauseButton")->GetComponent<engine::Animator>();
    engine::UiDriver       finger;
    // Press and release are separate steps, so the state in between can be checked: Normal must
    // not be set while the finger is down.
    finger.Press("Canvas/PauseButton");
    EXPECT_EQ(animator.TriggerCount("Pressed"), 1);
    EXPECT_EQ(animator.TriggerCount("Normal"), 0);
    finger.Release();
    EXPECT_EQ(animator.TriggerCount("Pressed"), 1);
    EXPECT_EQ(animator.TriggerCount("Normal"), 1);
    EXPECT_EQ(animator.LastTrigger(), "Normal");
}

} // namespace
} // namespace vorrowdun
