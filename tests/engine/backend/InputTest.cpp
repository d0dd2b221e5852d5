// The window's events as the game sees them: keys move the axes, the left mouse button is touch
// 0 and clicks buttons wherever the logical screen sits in the window, and closing, focus and
// minimising reach the application events; the window takes the screen mode the game asks for.
#include "DesktopFixture.h"
#include "engine/platform/Platform.h"

#include <vector>

namespace vorrowdun::engine::testing {
namespace {

// Pushes made-up SDL events into a desktop window and checks what the game sees once they have
// been taken in. The tests share one rhythm: open the window, push an event, run a frame, then
// read Input or what a component recorded. Input state carries over between frames, so a press and
// its release get a frame each, and a key or button left down would colour the checks after it.
// Mouse points are given in logical screen units, whatever the window's size.
TEST_F(DesktopTest, AClickOnTheButtonReachesItsListenerInWindowsOfAnySize) {
    struct Row {
        int         width, height;
        const char* what;
    };
    const Row rows[] = {
        {1920, 1080, "the asked-for size"},
        {1280, 720, "smaller, same shape"},
        {1280, 960, "taller: bars above and below"},
        {1600, 600, "wider: bars on the sides"},
    };
    BuildScene();
    for (const Row& r : rows) {
        Open(r.width, r.height);
        ASSERT_EQ(desktop->GetWindow().WidthUnits(), r.width) << r.what;
        // The counter belongs to the fixture, so it starts again for each size; the 1 expected
        // after the second click means that click added nothing.
        clicks = 0;
        PushMouse(SDL_MOUSEBUTTONDOWN, kButtonCentre);
        Frame();
        PushMouse(SDL_MOUSEBUTTONUP, kButtonCentre);
        Frame();
        EXPECT_EQ(clicks, 1) << r.what;
        // Whole window units are coarser than logical ones: in the 600-high window one unit is
        // 1080 / 600 = 1.8 logical units, hence the tolerance of 2.
        EXPECT_NEAR(Input::MousePosition().x, kButtonCentre.x, 2.0f) << r.what;
        EXPECT_NEAR(Input::MousePosition().y, kButtonCentre.y, 2.0f) << r.what;

        // Just beside the button: nothing.
        const Vector2 beside = kButtonCentre - Vector2{kButtonSize.x * 0.5f + 10.0f, 0.0f};
        PushMouse(SDL_MOUSEBUTTONDOWN, beside);
        Frame();
        PushMouse(SDL_MOUSEBUTTONUP, beside);
        Frame();
        EXPECT_EQ(clicks, 1) << r.what;
    }
}

TEST_F(DesktopTest, KeysMoveTheRawAxes) {
    struct Row {
        SDL_Scancode key;
        Axis         axis;
        float        value;
    };
    const Row rows[] = {
        {SDL_SCANCODE_A, Axis::Horizontal, -1.0f},
        {SDL_SCANCODE_D, Axis::Horizontal, 1.0f},
        {SDL_SCANCODE_S, Axis::Vertical, -1.0f},
        {SDL_SCANCODE_W, Axis::Vertical, 1.0f},
    };
    Open();
    for (const Row& r : rows) {
        PushKey(r.key, true);
        Frame();
        EXPECT_EQ(Input::AxisRaw(r.axis), r.value) << SDL_GetScancodeName(r.key);
        // A and D share an axis, as do S and W, so a key still held would spoil the next row's
        // value.
        PushKey(r.key, false);
        Frame();
        EXPECT_EQ(Input::AxisRaw(r.axis), 0.0f) << SDL_GetScancodeName(r.key);
    }
    PushKey(SDL_SCANCODE_ESCAPE, true);
    Frame();
    EXPECT_TRUE(Input::KeyDown(KeyCode::Escape));
}

TEST_F(DesktopTest, AHeldLeftButtonIsTouchZeroAndItsDragMovesIt) {
    Open(1280, 720);
    PushMouse(SDL_MOUSEBUTTONDOWN, {400.0f, 300.0f});
    Frame();
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_TRUE(Input::MouseButtonDown(0));

    PushMouse(SDL_MOUSEMOTION, {700.0f, 500.0f});
    Frame();
    ASSERT_EQ(Input::TouchCount(), 1);
    const Touch moved = Input::GetTouch(0);
    EXPECT_EQ(moved.phase, TouchPhase::Moved);
    EXPECT_NEAR(moved.position.x, 700.0f, 2.0f);
    EXPECT_NEAR(moved.position.y, 500.0f, 2.0f);

    PushMouse(SDL_MOUSEBUTTONUP, {700.0f, 500.0f});
    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    // An ended touch stays listed for the frame of its release, which is why it could be read
    // above; it takes one more frame to go.
    Frame();
    EXPECT_EQ(Input::TouchCount(), 0);

    // The right button is a mouse button only.
    PushMouse(SDL_MOUSEBUTTONDOWN, {400.0f, 300.0f}, SDL_BUTTON_RIGHT);
    Frame();
    EXPECT_TRUE(Input::MouseButton(1));
    EXPECT_EQ(Input::TouchCount(), 0);
}

// Keeps the pause calls in order, so that a repeated call shows as well as a wrong final state.
struct PauseRecorder : Component {
    std::vector<bool> pauses;
    int               quits = 0;
    void              OnApplicationPause(bool paused) override { pauses.push_back(paused); }
    void              OnApplicationQuit() override { ++quits; }
};

TEST_F(DesktopTest, FocusAndMinimisingPauseTheGameAndClosingQuitsIt) {
    Open();
    auto& recorder = CreateObject("Recorder").AddComponent<PauseRecorder>();
    Frame();
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    Frame();
    PushWindowEvent(SDL_WINDOWEVENT_MINIMIZED); // already paused: no second event
    Frame();
    PushWindowEvent(SDL_WINDOWEVENT_RESTORED);
    Frame();
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    Frame();
    // Four window events come to two calls. Which of the last two ended the pause is not pinned
    // down here.
    EXPECT_EQ(recorder.pauses, (std::vector<bool>{true, false}));

    // A finger held while the window loses focus is cancelled, not left down.
    PushMouse(SDL_MOUSEBUTTONDOWN, {400.0f, 300.0f});
    Frame();
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    Frame();
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
    EXPECT_FALSE(Input::MouseButton(0));

    EXPECT_FALSE(engine.QuitRequested());
    PushWindowEvent(SDL_WINDOWEVENT_CLOSE);
    // Polling alone must raise the quit request; no frame is run for it.
    desktop->PollEvents();
    EXPECT_TRUE(engine.QuitRequested());
}

TEST_F(DesktopTest, TheWindowTakesTheScreenModeTheGameAsksFor) {
    Open();
    AppServices& app = GetService<Platform>().App();
    app.RequestScreen({1280, 720, false});
    Frame();
    // A window system may apply a new size late, so SDL gets a chance to take it in before the
    // size is read.
    SDL_PumpEvents();
    EXPECT_EQ(desktop->GetWindow().WidthUnits(), 1280);
    EXPECT_EQ(desktop->GetWindow().HeightUnits(), 720);

    app.RequestScreen({1920, 1080, true});
    Frame();
    // Only the flag is checked, not the size. SDL's desktop fullscreen mode contains this bit too,
    // so either kind passes.
    EXPECT_NE(SDL_GetWindowFlags(desktop->GetWindow().Handle()) & SDL_WINDOW_FULLSCREEN, 0u);
}

} // namespace
} // namespace vorrowdun::engine::testing
