/*
 * Checks which sounds SpeakerPlayback starts, cuts and still counts as running, with no audio
 * device and no real time passing. A test moves the clock or the range flag by hand and calls the
 * playback methods; the class reads both back through the private overrides and sends its requests
 * to the recording mixer. The test then compares the recorded plays and stops with what
 * IsPlaying() says at chosen moments. Every case builds its own speaker, so its clock starts at
 * zero and its recording empty.
 */
#include "engine/audio/SpeakerPlayback.h"

#include <gtest/gtest.h>

namespace vorrowdun::engine {
namespace {

// A speaker on a hand-set clock, with the listener in or out of range at will.
class TestSpeaker final : public SpeakerPlayback {
public:
    // In seconds. It moves only when a test assigns it, so a sound can be checked at the exact
    // moment it ends.
    double         now     = 0.0;
    bool           inRange = true;
    RecordingMixer mixer;

private:
    double        Now() const override { return now; }
    MixerBackend& Mixer() override { return mixer; }
    bool          InRange() const override { return inRange; }
    std::string   Label() const override { return "playerA"; }
    std::uint64_t SpeakerId() const override { return 7; }
};

const SoundClip kWalk{"walk_Left", 0.25f};
const SoundClip kEat{"eat", 1.0f};
const SoundClip kCoin{"coin", 0.5f};

TEST(SpeakerPlayback, PlayRestartsTheClipAndEndsWithItsLength) {
    TestSpeaker s;
    s.SetClip(kEat);
    s.Play();
    s.now = 0.75;
    s.Play(); // a new sound on the speaker cuts the one before
    ASSERT_EQ(s.mixer.Plays().size(), 2u);
    EXPECT_EQ(s.mixer.Stops(), 1);
    EXPECT_EQ(s.mixer.Plays()[1].time, 0.75);
    EXPECT_EQ(s.mixer.Plays()[1].speaker, "playerA");
    EXPECT_EQ(s.mixer.Plays()[1].speakerId, 7u);
    s.now = 1.5;
    EXPECT_TRUE(s.IsPlaying()) << "restarted at 0.75, so it runs until 1.75";
    // The end itself no longer counts as playing: 0.75 + 1.0 is exactly 1.75, with no rounding in
    // binary.
    s.now = 1.75;
    EXPECT_FALSE(s.IsPlaying());
}

TEST(SpeakerPlayback, OneShotsLayerOnTopAndCountAsPlaying) {
    TestSpeaker s;
    s.SetClip(kWalk);
    s.SetVolume(0.5f);
    s.Play();
    s.PlayOneShot(kEat, 0.5f);
    s.PlayOneShot(kCoin);
    // The restarted walk now ends at 0.125 + 0.25 = 0.375 and the coin at 0.5, so at 0.6 only the
    // one-shot that lasts until 1.0 is left.
    s.now = 0.125;
    s.Play(); // cuts the clip only
    EXPECT_EQ(s.mixer.Stops(), 1);
    s.now = 0.6;
    EXPECT_TRUE(s.IsPlaying()) << "the 1 s one-shot still sounds after the clip ended";
    s.now = 1.0;
    EXPECT_FALSE(s.IsPlaying());

    const auto& plays = s.mixer.Plays();
    // In call order: walk, eat, coin, walk again. The size must hold before the entries are
    // indexed.
    ASSERT_EQ(plays.size(), 4u);
    EXPECT_FALSE(plays[0].oneShot);
    EXPECT_TRUE(plays[1].oneShot);
    EXPECT_FLOAT_EQ(plays[1].volume, 0.25f) << "speaker volume times the one-shot's scale";
    EXPECT_FLOAT_EQ(plays[2].volume, 0.5f);
    EXPECT_EQ(s.mixer.Count("eat"), 1);
}

TEST(SpeakerPlayback, PauseStopAndLoop) {
    struct Row {
        const char* what;
        bool        loop;
        void (*act)(TestSpeaker&);
        bool playingAfter; // at 5 s
    };
    const Row rows[] = {
        {"a loop plays on", true, [](TestSpeaker&) {}, true},
        {"a paused loop is silent", true, [](TestSpeaker& s) { s.Pause(); }, false},
        {"play after a pause starts again", true, [](TestSpeaker& s) { s.Pause(), s.Play(); }, true},
        {"stop ends the one-shots too", true,
         [](TestSpeaker& s) {
             // Started at 0.5, this would run until 60.5, so silence at 5 s can only come from the
             // stop.
             s.PlayOneShot({"long", 60.0f}), s.Stop();
         },
         false},
        {"pause leaves the one-shots", true,
         [](TestSpeaker& s) {
             s.PlayOneShot({"long", 60.0f}), s.Pause();
         },
         true},
        {"a cleared clip plays nothing", true, [](TestSpeaker& s) { s.SetClip(std::nullopt), s.Play(); },
         false},
        {"no loop ends", false, [](TestSpeaker&) {}, false},
    };
    for (const Row& row : rows) {
        TestSpeaker s;
        s.SetClip(SoundClip{"fishingBrake", 1.0f});
        s.SetLoop(row.loop);
        s.Play();
        s.now = 0.5;
        row.act(s);
        s.now = 5.0;
        EXPECT_EQ(s.IsPlaying(), row.playingAfter) << row.what;
    }
}

TEST(SpeakerPlayback, MutedOrOutOfRangeSoundsAreUnheard) {
    struct Row {
        bool mute, positional, inRange, heard;
    };
    const Row rows[] = {
        {false, false, false, true}, // not positional: the distance does not matter
        {false, true, true, true},
        {false, true, false, false},
        {true, false, true, false},
    };
    for (const Row& row : rows) {
        TestSpeaker s;
        s.SetMute(row.mute);
        s.SetPositional(row.positional);
        s.inRange = row.inRange;
        // The mixer is told of the sound even when it cannot be heard; only the heard flag
        // differs.
        s.PlayOneShot(kCoin);
        ASSERT_EQ(s.mixer.Plays().size(), 1u);
        EXPECT_EQ(s.mixer.Plays()[0].heard, row.heard) << row.mute << row.positional << row.inRange;
        EXPECT_TRUE(s.IsPlaying()) << "an unheard sound still runs its length";
    }
}

} // namespace
} // namespace vorrowdun::engine
