// Input state per frame, as the feed writes it.
#include "engine/input/Input.h"

#include "engine/core/Engine.h"

#include <gtest/gtest.h>

namespace vorrowdun::engine {
namespace {

// Each test gets an engine of its own, so no key, touch or axis carries over from one test to the
// next. The engine is declared first because members are built in that order: the feed is looked
// up only once this test's engine stands.
class InputState : public ::testing::Test {
protected:
    Engine     engine;
    InputFeed& feed = GetService<InputFeed>();
};

TEST_F(InputState, KeysHaveTheirEdgesInTheFrameTheyChange) {
    feed.SetKey(KeyCode::Space, true);
    EXPECT_FALSE(Input::Key(KeyCode::Space)) << "nothing changes before the next input step";
    engine.Tick(0.125);
    EXPECT_TRUE(Input::Key(KeyCode::Space));
    EXPECT_TRUE(Input::KeyDown(KeyCode::Space));
    engine.Tick(0.125);
    EXPECT_TRUE(Input::Key(KeyCode::Space));
    EXPECT_FALSE(Input::KeyDown(KeyCode::Space));
    // A release and a new press fed together are two frames.
    feed.SetKey(KeyCode::Space, false);
    feed.SetKey(KeyCode::Space, true);
    // Nothing is fed between the next two ticks. The first takes in the release and holds the
    // press back; the second takes in the press, so neither edge is lost.
    engine.Tick(0.125);
    EXPECT_TRUE(Input::KeyUp(KeyCode::Space));
    engine.Tick(0.125);
    EXPECT_TRUE(Input::KeyDown(KeyCode::Space));
}

TEST_F(InputState, RawAxesComeFromWasdOnlyUnlessSet) {
    const struct {
        KeyCode held[2];
        // How many entries of held are in use. A row with one key leaves the other entry zero,
        // which is a key value too and must not be fed.
        int     count;
        float   horizontal, vertical;
    } rows[] = {
        {{KeyCode::D}, 1, 1, 0},
        {{KeyCode::A}, 1, -1, 0},
        {{KeyCode::W}, 1, 0, 1},
        {{KeyCode::S}, 1, 0, -1},
        {{KeyCode::A, KeyCode::D}, 2, 0, 0},
        {{KeyCode::RightArrow, KeyCode::UpArrow}, 2, 0, 0},
        {{KeyCode::D, KeyCode::W}, 2, 1, 1},
    };
    for (const auto& r : rows) {
        for (int i = 0; i < r.count; ++i) feed.SetKey(r.held[i], true);
        engine.Tick(0.125);
        EXPECT_EQ(Input::AxisRaw(Axis::Horizontal), r.horizontal);
        EXPECT_EQ(Input::AxisRaw(Axis::Vertical), r.vertical);
        // Every row must start with no key down. Were D still held from the first row, A in the
        // second would give 0 instead of -1.
        for (int i = 0; i < r.count; ++i) feed.SetKey(r.held[i], false);
        engine.Tick(0.125);
    }
    // The value is held to -1 and wins over the D key, which alone would give 1. Clearing it lets
    // the key, still down, count again.
    feed.SetAxisRaw(Axis::Horizontal, -3.0f);
    feed.SetKey(KeyCode::D, true);
    engine.Tick(0.125);
    EXPECT_EQ(Input::AxisRaw(Axis::Horizontal), -1.0f);
    feed.ClearAxisRaw(Axis::Horizontal);
    engine.Tick(0.125);
    EXPECT_EQ(Input::AxisRaw(Axis::Horizontal), 1.0f);
}

TEST_F(InputState, ATouchGoesThroughItsPhasesAndStillCountsInItsEndingFrame) {
    feed.TouchDown(3, {100, 200});
    feed.TouchMove(3, {110, 200});
    feed.TouchUp(3, {120, 200}); // waits: the touch began this frame
    engine.Tick(0.125);
    ASSERT_EQ(Input::TouchCount(), 1);
    Touch t = Input::GetTouch(0);
    EXPECT_EQ(t.fingerId, 3);
    EXPECT_EQ(t.phase, TouchPhase::Began);
    EXPECT_EQ(t.position, Vector2(110, 200));
    engine.Tick(0.125);
    ASSERT_EQ(Input::TouchCount(), 1);
    t = Input::GetTouch(0);
    EXPECT_EQ(t.phase, TouchPhase::Ended);
    // The move to 110 was taken into the first frame, so the last one reports only the rest: 120 -
    // 110 = 10.
    EXPECT_EQ(t.deltaPosition, Vector2(10, 0));
    engine.Tick(0.125);
    EXPECT_EQ(Input::TouchCount(), 0);
    EXPECT_THROW((void)Input::GetTouch(0), std::out_of_range);
}

TEST_F(InputState, TouchesKeepTheOrderTheyWentDownAndStandStillUnlessMoved) {
    feed.TouchDown(1, {0, 0});
    feed.TouchDown(0, {50, 50});
    engine.Tick(0.125);
    feed.TouchMove(0, {60, 50});
    engine.Tick(0.125);
    ASSERT_EQ(Input::TouchCount(), 2);
    // Finger 1 went down first, so it comes first although its id is the higher.
    EXPECT_EQ(Input::GetTouch(0).fingerId, 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Moved);
    feed.TouchCancel(1);
    engine.Tick(0.125);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
}

TEST_F(InputState, MouseButtonsAndPosition) {
    feed.SetMouse({960, 540});
    feed.SetMouseButton(0, true);
    engine.Tick(0.125);
    EXPECT_EQ(Input::MousePosition(), Vector2(960, 540));
    EXPECT_TRUE(Input::MouseButtonDown(0));
    EXPECT_TRUE(Input::MouseButton(0));
    feed.SetMouseButton(0, false);
    engine.Tick(0.125);
    EXPECT_TRUE(Input::MouseButtonUp(0));
    EXPECT_THROW((void)Input::MouseButton(3), std::out_of_range);
}

TEST(KeyNames, EveryKeyReadsBackFromItsNameInAnyCaseAndNothingElseDoes) {
    for (int i = 0; i < kKeyCount; ++i) {
        const auto key = static_cast<KeyCode>(i);
        EXPECT_EQ(KeyFromName(KeyName(key)), key) << KeyName(key);
    }
    EXPECT_EQ(KeyName(KeyCode::UpArrow), "UpArrow");
    EXPECT_EQ(KeyFromName("escape"), KeyCode::Escape);
    EXPECT_EQ(KeyFromName("w"), KeyCode::W);
    // The whole name has to match: "Esc" and "Up" only begin a key's name, and "Wx" only begins
    // with one.
    for (const char* bad : {"", "Q", "Esc", "Wx", "Up"}) EXPECT_EQ(KeyFromName(bad), std::nullopt) << bad;
}

} // namespace
} // namespace vorrowdun::engine
