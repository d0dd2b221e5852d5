// The mixer: each voice plays its clip's samples for the clip's length, as loud as the speaker,
// silent when unheard; a music loop turns for as long as its clip lasts.
#include "engine/backend/ToneMixer.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <vector>

namespace vorrowdun::engine {
namespace {

// Plays voices without a sound device by mixing them into buffers and measuring the loudest
// sample. Mixing is what moves the voices on, so the length and order of the Peak calls decide
// which stretch of a voice is heard. The synths and the buffers share one rate: at 8000 samples a
// second, 0.25 seconds is 2000 samples.
constexpr int kRate = 8000;

VoiceStart Clip(float length, float volume = 1.0f, bool heard = true, bool loop = false) {
    VoiceStart v;
    v.clip   = "Swing";
    v.length = length;
    v.volume = volume;
    v.heard  = heard;
    v.loop   = loop;
    return v;
}

// The loudest sample of the next `seconds`.
float Peak(ToneSynth& synth, float seconds) {
    std::vector<float> out(static_cast<std::size_t>(seconds * kRate), 0.0f);
    synth.Mix(out.data(), static_cast<int>(out.size()));
    float peak = 0.0f;
    for (float s : out) peak = std::max(peak, std::fabs(s));
    return peak;
}

// The samples are shared, so they outlive the temporary synth that makes them.
std::shared_ptr<const SynthSamples> Steady(float length) {
    SoundClip clip{"Swing", length, {}};
    clip.synth.kind = ""; // a plain tone
    return ToneSynth(kRate).Make(clip);
}

TEST(ToneMixer, AVoiceLastsItsClipAtTheSpeakersVolume) {
    ToneSynth synth(kRate);
    synth.Start(Clip(0.25f), Steady(0.25f));
    // The full peak is measured, not written down, and serves as the yardstick for the rows below.
    const float full = Peak(synth, 0.25f);
    EXPECT_GT(full, 0.05f);
    EXPECT_EQ(synth.Voices(), 0) << "ended with its clip";
    EXPECT_EQ(Peak(synth, 0.1f), 0.0f);

    struct Row {
        const char* what;
        VoiceStart  start;
        float       ratio; // of the full voice's peak
    };
    const Row rows[] = {
        {"half volume", Clip(0.25f, 0.5f), 0.5f},
        {"muted or out of range", Clip(0.25f, 1.0f, false), 0.0f},
        {"no length", Clip(0.0f), 0.0f},
    };
    for (const Row& r : rows) {
        // The samples always last 0.25 seconds, so the row with no length shows that the voice's
        // own length decides. Each row must play out before the next, or their sounds would mix.
        synth.Start(r.start, Steady(0.25f));
        EXPECT_NEAR(Peak(synth, 0.25f), full * r.ratio, 0.01f) << r.what;
    }
}

TEST(ToneMixer, LoopsGoOnUntilStoppedAndChangesReachWhatPlays) {
    ToneSynth     synth(kRate);
    // 0.35 seconds of a 0.1 second loop is three and a half turns.
    const VoiceId loop = synth.Start(Clip(0.1f, 1.0f, true, true), Steady(0.1f));
    EXPECT_GT(Peak(synth, 0.35f), 0.05f);
    EXPECT_GT(Peak(synth, 0.1f), 0.05f) << "past its length";
    // Going unheard silences the voice but does not end it: the same id is heard again below.
    synth.SetVolume(loop, 1.0f, false);
    EXPECT_EQ(Peak(synth, 0.1f), 0.0f) << "the listener walked away";
    synth.SetVolume(loop, 1.0f, true);
    EXPECT_GT(Peak(synth, 0.1f), 0.05f);
    synth.Pause(loop);
    EXPECT_EQ(Peak(synth, 0.1f), 0.0f);
    EXPECT_EQ(synth.Voices(), 1) << "held where it is";
    synth.Stop(loop);
    EXPECT_EQ(synth.Voices(), 0);
    synth.Stop(loop); // twice, or an unknown voice: nothing happens
    synth.SetVolume(12345, 1.0f, true);
}

TEST(ToneMixer, AMusicLoopTurnsForAsLongAsItsClipLasts) {
    ToneSynth synth(kRate);
    SoundClip music{"Music_Day", 10.0f, {}};
    music.synth     = ReadSoundSynth(nlohmann::json{{"kind", "music"}, {"tempo", 240}, {"melody", "0 2 4 5"}},
                                     "test", "music");
    const auto made = synth.Make(music);
    ASSERT_TRUE(made->loops);
    const float turn = static_cast<float>(made->samples.size()) / kRate;
    ASSERT_LT(turn, 3.0f) << "one turn of the loop, not the clip's ten seconds";
    // The voice itself is not marked as a loop; the samples repeat because they were made to, and
    // the voice's ten seconds end them.
    synth.Start(Clip(10.0f), made);
    EXPECT_GT(Peak(synth, 9.5f), 0.05f);
    EXPECT_GT(Peak(synth, 0.4f), 0.05f) << "still playing in its last half second";
    // 9.5 + 0.4 = 9.9 seconds have been mixed, so the voice has 0.1 left.
    EXPECT_EQ(synth.Voices(), 1);
    (void)Peak(synth, 0.1f);
    EXPECT_EQ(synth.Voices(), 0) << "over once its clip is";
    EXPECT_EQ(Peak(synth, 0.1f), 0.0f);
}

} // namespace
} // namespace vorrowdun::engine
