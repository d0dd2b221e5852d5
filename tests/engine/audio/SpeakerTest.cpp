// Speakers on scene objects: the listener's range, the unscaled clock and silence on hiding.
#include "engine/audio/Speaker.h"

#include "engine/core/Core.h"

#include <gtest/gtest.h>

namespace vorrowdun::engine {
namespace {

const SoundClip kGrowl{"walk", 0.5f};

// Each test builds its Engine before calling this, and the recording is looked up afresh on each
// call.
RecordingMixer& Recorder() {
    return *GetService<AudioSystem>().Recorder();
}

TEST(Speaker, PositionalSpeakerIsSilentBeyondItsRangeFromTheListener) {
    struct Row {
        float distance;
        bool  positional;
        bool  listener;
        bool  heard;
    };
    const Row rows[] = {
        {16.0f, true, true, true},  {16.1f, true, true, false},  {3.0f, true, false, false},
        {16.1f, false, true, true}, {40.0f, false, false, true},
    };
    for (const Row& row : rows) {
        // A new engine for each row, so that the recording holds just this row's sound.
        Engine engine;
        if (row.listener) {
            GameObject& cam = CreateObject("Main Camera");
            cam.transform().SetPosition({2, 10, -5});
            cam.AddComponent<Listener>();
        }
        GameObject& zombie = CreateObject("Zombie");
        // The direction has length 1 (0.36 + 0.64), so the offset from the listener's place is the
        // row's distance: 16 gives (9.6, 0, 12.8). The first two rows thus put the edge of the
        // range between 16.0 and 16.1.
        zombie.transform().SetPosition(Vector3{2, 10, -5} + Vector3{0.6f, 0.0f, 0.8f} * row.distance);
        Speaker& s = zombie.AddComponent<Speaker>();
        s.SetPositional(row.positional);
        s.PlayOneShot(kGrowl);
        ASSERT_EQ(Recorder().Plays().size(), 1u);
        EXPECT_EQ(Recorder().Plays()[0].heard, row.heard)
            << row.distance << " positional " << row.positional << " listener " << row.listener;
        EXPECT_EQ(Recorder().Plays()[0].speaker, "Zombie");
    }
}

TEST(Speaker, SoundsRunOnUnscaledTime) {
    Engine      engine;
    GameObject& ui = CreateObject("UI");
    Speaker&    s  = ui.AddComponent<Speaker>();
    s.SetClip(SoundClip{"buttonDown", 0.5f});
    engine.Tick(0.25);
    // Both sounds start at 0.25, so the clip ends at 0.75 and the one-shot at 1.0, which the third
    // tick below reaches. On scaled time the clock would stay at 0.25 and neither would end.
    Time::SetScale(0.0f); // the pause window
    s.Play();
    s.PlayOneShot({"coin", 0.75f});
    engine.Tick(0.25);
    engine.Tick(0.25);
    EXPECT_TRUE(s.IsPlaying()) << "the one-shot still runs";
    engine.Tick(0.25);
    EXPECT_FALSE(s.IsPlaying()) << "both ended while the game stood still";
    EXPECT_EQ(Recorder().Plays()[0].time, 0.25);
    EXPECT_EQ(Recorder().Plays()[1].time, 0.25);
}

TEST(Speaker, HidingTheSpeakerEndsItsSounds) {
    Engine      engine;
    GameObject& weather = CreateObject("Weather");
    Speaker&    s       = weather.AddComponent<Speaker>();
    s.SetClip(SoundClip{"raining", 4.0f});
    s.SetLoop(true);
    s.Play();
    s.PlayOneShot(kGrowl);
    // No tick has run and the clip loops, so neither sound could have ended by itself. Two were
    // running and two stops are recorded.
    weather.SetActive(false);
    EXPECT_FALSE(s.IsPlaying());
    EXPECT_EQ(Recorder().Stops(), 2);
}

} // namespace
} // namespace vorrowdun::engine
