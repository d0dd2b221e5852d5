// Clips made by their kind: as long as the clip, as loud as their gain, shaped by their numbers;
// music as one turn of its loop; the manifest's synth entries read strictly.
#include "engine/audio/SoundSynth.h"

#include "engine/render/Manifest.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace vorrowdun::engine {
namespace {

constexpr int kRate = 8000;

SoundSynth Read(const nlohmann::json& value) {
    return ReadSoundSynth(value, "test.json", "sounds \"Clip\"");
}

float Peak(const std::vector<float>& s) {
    float peak = 0.0f;
    for (float v : s) peak = std::max(peak, std::fabs(v));
    return peak;
}

// Upward zero crossings per second: the pitch of a plain tone.
float Crossings(const std::vector<float>& s) {
    int n = 0;
    for (std::size_t i = 1; i < s.size(); ++i) n += s[i - 1] < 0.0f && s[i] >= 0.0f ? 1 : 0;
    return static_cast<float>(n) * kRate / static_cast<float>(s.size());
}

TEST(SoundSynth, EveryKindLastsItsClipAtItsGainFromSilenceToSilence) {
    for (const std::string& kind : SoundKinds()) {
        if (kind == "music") continue;
        SCOPED_TRACE(kind);
        const SoundSynth   synth = Read({{"kind", kind}, {"gain", 0.6}});
        const SynthSamples made  = Synthesise(synth, 0.75f, kRate, 7);
        EXPECT_FALSE(made.loops);
        ASSERT_EQ(made.samples.size(), static_cast<std::size_t>(0.75f * kRate));
        EXPECT_NEAR(Peak(made.samples), 0.6f, 1e-4f);
        EXPECT_TRUE(
            std::all_of(made.samples.begin(), made.samples.end(), [](float v) { return std::isfinite(v); }));
        EXPECT_LT(std::fabs(made.samples.front()) + std::fabs(made.samples.back()), 1e-3f)
            << "no click at the ends";
        EXPECT_EQ(Synthesise(synth, 0.75f, kRate, 7).samples, made.samples) << "the same every time";
    }
    EXPECT_TRUE(Synthesise(Read({{"kind", "chop"}}), 0.0f, kRate, 1).samples.empty());
}

TEST(SoundSynth, TheNumbersShapeTheSound) {
    // A note an octave up crosses zero twice as often.
    const auto tone = [](float pitch) {
        return Crossings(
            Synthesise(Read({{"kind", "button"}, {"pitch", pitch}, {"decay", 5.0}}), 0.5f, kRate, 1).samples);
    };
    EXPECT_NEAR(tone(880.0f) / tone(440.0f), 2.0f, 0.05f);
    EXPECT_NEAR(tone(440.0f), 440.0f, 10.0f);
    // A chop's noise is its own for each clip; a struck body with no noise is the same for any.
    const SoundSynth chop = Read({{"kind", "chop"}});
    EXPECT_NE(Synthesise(chop, 0.3f, kRate, 1).samples, Synthesise(chop, 0.3f, kRate, 2).samples);
    const SoundSynth body = Read({{"kind", "chop"}, {"body", 1.0}});
    EXPECT_EQ(Synthesise(body, 0.3f, kRate, 1).samples, Synthesise(body, 0.3f, kRate, 2).samples);
    // Hits come at their times: a three-hit build is loud again in its last third.
    const std::vector<float> build = Synthesise(Read({{"kind", "build"}}), 0.9f, kRate, 1).samples;
    const auto               third = build.size() / 3;
    EXPECT_GT(Peak({build.begin() + static_cast<std::ptrdiff_t>(2 * third),
                    build.begin() + static_cast<std::ptrdiff_t>(2 * third + 200)}),
              0.3f);
}

TEST(SoundSynth, MusicIsOneTurnOfItsLoop) {
    // 120 beats a minute: a quarter of a second an eighth; two bars of bass give 16 eighths.
    const SynthSamples made = Synthesise(
        Read({{"kind", "music"}, {"tempo", 120}, {"melody", "0 2 4 ."}, {"bass", "0 4"}}), 95.0f, kRate, 1);
    EXPECT_TRUE(made.loops);
    EXPECT_EQ(made.samples.size(), static_cast<std::size_t>(16 * kRate / 4));
    EXPECT_NEAR(Peak(made.samples), 0.35f, 1e-4f);
}

TEST(SoundSynth, AnEntryTheKindCannotTakeIsRefused) {
    struct Row {
        const char*    what;
        nlohmann::json entry;
        const char*    message;
    };
    const Row rows[] = {
        {"no kind", {{"pitch", 300}}, "needs a \"kind\""},
        {"an unknown kind", {{"kind", "whistle"}}, "no sound kind \"whistle\""},
        {"a number of another kind", {{"kind", "chop"}, {"tempo", 100}}, "a \"chop\" sound has no \"tempo\""},
        {"a number out of its range", {{"kind", "button"}, {"gain", 1.5}}, "\"gain\" must lie from"},
        {"a number as text", {{"kind", "button"}, {"pitch", "high"}}, "\"pitch\" must be a number"},
        {"a wave on a struck sound", {{"kind", "mine"}, {"wave", "sine"}}, "has no \"wave\""},
        {"an unknown wave", {{"kind", "button"}, {"wave", "noise"}}, "\"wave\" is"},
        {"a melody of words", {{"kind", "music"}, {"melody", "do re mi"}}, "\"melody\" is scale degrees"},
        {"an empty list of steps",
         {{"kind", "chime"}, {"steps", nlohmann::json::array()}},
         "\"steps\" must be"},
        {"a band upside down", {{"kind", "rain"}, {"low", 5000}, {"high", 300}}, "\"low\" must lie under"},
    };
    for (const Row& r : rows) {
        try {
            (void)Read(r.entry);
            ADD_FAILURE() << r.what << ": accepted";
        } catch (const ManifestError& e) {
            EXPECT_NE(std::string(e.what()).find(r.message), std::string::npos) << r.what << ": " << e.what();
            EXPECT_NE(std::string(e.what()).find("test.json: sounds \"Clip\""), std::string::npos)
                << e.what();
        }
    }
}

} // namespace
} // namespace vorrowdun::engine
