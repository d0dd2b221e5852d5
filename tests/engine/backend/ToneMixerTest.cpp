// The placeholder tones: as long as their clip, as loud as the speaker, silent when unheard.
#include "engine/backend/ToneMixer.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <vector>

namespace vorrowdun::engine {
namespace {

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

TEST(ToneMixer, AToneLastsItsClipAtTheSpeakersVolume) {
    ToneSynth synth(kRate);
    synth.Start(Clip(0.25f));
    const float full = Peak(synth, 0.25f);
    EXPECT_GT(full, 0.1f);
    EXPECT_EQ(synth.Voices(), 0) << "ended with its clip";
    EXPECT_EQ(Peak(synth, 0.1f), 0.0f);

    struct Row {
        const char* what;
        VoiceStart  start;
        float       ratio; // of the full tone's peak
    };
    const Row rows[] = {
        {"half volume", Clip(0.25f, 0.5f), 0.5f},
        {"muted or out of range", Clip(0.25f, 1.0f, false), 0.0f},
        {"no length", Clip(0.0f), 0.0f},
    };
    for (const Row& r : rows) {
        synth.Start(r.start);
        EXPECT_NEAR(Peak(synth, 0.25f), full * r.ratio, 0.01f) << r.what;
    }
}

TEST(ToneMixer, LoopsGoOnUntilStoppedAndChangesReachWhatPlays) {
    ToneSynth     synth(kRate);
    const VoiceId loop = synth.Start(Clip(0.1f, 1.0f, true, true));
    EXPECT_GT(Peak(synth, 0.35f), 0.1f);
    EXPECT_GT(Peak(synth, 0.1f), 0.1f) << "past its length";
    synth.SetVolume(loop, 1.0f, false);
    EXPECT_EQ(Peak(synth, 0.1f), 0.0f) << "the listener walked away";
    synth.SetVolume(loop, 1.0f, true);
    EXPECT_GT(Peak(synth, 0.1f), 0.1f);
    synth.Pause(loop);
    EXPECT_EQ(Peak(synth, 0.1f), 0.0f);
    EXPECT_EQ(synth.Voices(), 1) << "held where it is";
    synth.Stop(loop);
    EXPECT_EQ(synth.Voices(), 0);
    synth.Stop(loop); // twice, or an unknown voice: nothing happens
    synth.SetVolume(12345, 1.0f, true);
}

TEST(ToneMixer, ClipsOfDifferentNamesSoundAtTheirOwnPitch) {
    EXPECT_EQ(ToneSynth::PitchOf("Swing"), ToneSynth::PitchOf("Swing"));
    int differ = 0;
    for (const char* other : {"Eat", "Hit", "Build", "Door", "Wolf"})
        differ += ToneSynth::PitchOf(other) != ToneSynth::PitchOf("Swing") ? 1 : 0;
    EXPECT_GE(differ, 3);
}

} // namespace
} // namespace vorrowdun::engine
