// The screen fades and the loading scene: thresholds reached in one frame or many, the map scene
// of each level, and the tip drawn from its six rows.
#include "engine/core/Core.h"
#include "engine/ui/Ui.h"
#include "game/core/run/FadeInOut.h"
#include "game/core/run/LoadingScene.h"
#include "game/data/Language.h"
#include "support/DataFixture.h"

#include <gtest/gtest.h>

namespace vorrowdun {
namespace {

// A component to run the fades on, as the run manager does.
struct Caller : engine::Component {};

// The engine is declared first, so it exists before the constructor creates objects in it. The two
// pointers own nothing and are good only while this struct lives.
struct Overlay {
    engine::Engine e;
    FadeInOut*     fade   = nullptr;
    Caller*        caller = nullptr;
    int            calls  = 0;

    Overlay() {
        engine::GameObject& obj = engine::CreateObject("FadeInOut");
        // Nothing here assigns thisImage, so the component has to find the Image itself; adding
        // the Image first means it is already there when FadeInOut is attached.
        obj.AddComponent<engine::Image>().SetColor(engine::Color::Black());
        fade   = &obj.AddComponent<FadeInOut>();
        caller = &engine::CreateObject("Caller").AddComponent<Caller>();
    }
    [[nodiscard]] float Alpha() const { return fade->thisImage->GetColor().a; }
};

TEST(ScreenFade, FadingInCoversTheScreenThenCallsBackOnce) {
    const struct {
        double dt;
        int    frames; // frames after the one the fade starts in
    } rows[] = {{1.0 / 64.0, 17},
                {0.5, 1}}; // 0.1 s (7 frames), then 6 a second to 0.99 (11 frames); one long frame ends it
    for (const auto& r : rows) {
        Overlay o;
        // StartRoutine runs the fade up to its first wait at once, which is why the overlay is
        // already on and clear before any Tick.
        o.caller->StartRoutine(o.fade->FadeInScreen([&o] { ++o.calls; }));
        EXPECT_TRUE(o.fade->thisImage->Enabled());
        EXPECT_EQ(o.Alpha(), 0.0f);
        // Stops one frame short, so the callback is pinned to an exact frame. At 1/64 s the fade
        // takes 7 + 11 = 18 frames counting the one it starts in, hence 17 ticks.
        for (int i = 0; i < r.frames - 1; ++i) o.e.Tick(r.dt);
        EXPECT_EQ(o.calls, 0) << "dt " << r.dt;
        o.e.Tick(r.dt);
        EXPECT_EQ(o.calls, 1) << "dt " << r.dt;
        // Exactly 1, although the fade ends on passing 0.99: the last value is set, not left where
        // the steps happened to land.
        EXPECT_EQ(o.Alpha(), 1.0f);
        for (int i = 0; i < 10; ++i) o.e.Tick(r.dt);
        EXPECT_EQ(o.calls, 1);
    }
}

TEST(ScreenFade, FadingOutLeavesTheOverlayOnAndClearAndTheNextFadeInStartsFromClear) {
    Overlay o;
    o.caller->StartRoutine(o.fade->FadeOutScreen());
    EXPECT_EQ(o.Alpha(), 1.0f);
    // 80 frames are 1.25 s, time enough for the fade to end. The same count under a time scale of
    // 0 below must move nothing, though 18 frames would cover the screen at normal speed.
    for (int i = 0; i < 80; ++i) o.e.Tick(1.0 / 64.0);
    EXPECT_EQ(o.Alpha(), 0.0f);
    EXPECT_TRUE(o.fade->thisImage->Enabled());
    o.caller->StartRoutine(o.fade->FadeInScreen());
    EXPECT_EQ(o.Alpha(), 0.0f);
    o.e.SetTimeScale(0.0f);
    for (int i = 0; i < 80; ++i) o.e.Tick(1.0 / 64.0);
    EXPECT_EQ(o.Alpha(), 0.0f) << "a frozen game fades nothing";
}

TEST(LoadingScreen, EachLevelLoadsItsMapAndATipOfSixRows) {
    EXPECT_EQ(LoadingScene::MapSceneOf(0), 4);
    EXPECT_EQ(LoadingScene::MapSceneOf(1), 5);
    EXPECT_EQ(LoadingScene::MapSceneOf(2), 6);
    EXPECT_EQ(LoadingScene::MapSceneOf(3), 7);
    EXPECT_EQ(LoadingScene::MapSceneOf(4), 4);
    // The first and last of the six rows, 66 and 71, so both ends of the range are shown to be
    // reachable.
    for (const int drawn : {66, 71}) {
        engine::Engine e;
        engine::CreateObject("Language").AddComponent<Language>().GL = testing::FixtureStringTable();
        engine::Random::ScriptInts({drawn});
        engine::GameObject& obj = engine::CreateObject("LoadingScene");
        // Kept inactive while it is put together: the tip is drawn and written on activation, so
        // the strings, the scripted number and tipText must all be in place by then.
        obj.SetActive(false);
        LoadingScene& loading = obj.AddComponent<LoadingScene>();
        loading.tipText       = engine::CreateObject("Tip").AddComponent<engine::Text>();
        obj.SetActive(true);
        EXPECT_EQ(loading.tipRow, drawn);
        EXPECT_EQ(loading.tipText->String(), "U" + std::to_string(drawn));
    }
    engine::Engine e;
    // The upper bound is exclusive: 71 was accepted above, while a scripted 72 lies outside the
    // range and throws.
    engine::Random::ScriptInts({72});
    EXPECT_THROW((void)engine::Random::IntInRange(LoadingScene::kFirstTipRow, LoadingScene::kTipRowsEnd),
                 std::out_of_range)
        << "row 72 is never drawn";
}

} // namespace
} // namespace vorrowdun
