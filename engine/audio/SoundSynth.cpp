/*
 * Turns a sound description from the manifest into computed samples. ReadSoundSynth maps a kind to
 * one of six generators, merges the defaults with the manifest's values and throws on what does
 * not fit. Synthesise sizes the buffer, has the generator add its sound into it, then fades the
 * edges and scales the peak to the gain. Music instead builds its own loop, as long as its tempo
 * and patterns make it. Randomness comes from one seeded noise source, so the order in which
 * generators draw from it is part of the result.
 */
#include "engine/audio/SoundSynth.h"

#include "engine/render/Manifest.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <numbers>
#include <sstream>

namespace vorrowdun::engine {

namespace {

using nlohmann::json;

// The ways of making sound; several kinds can share one and differ only in their numbers, steps
// and wave.
enum class Generator { Strike, Notes, Gulp, Howl, Wash, Music };

// Both bounds are inclusive and are checked against the manifest's values only, so a default
// written here or in a kind has to be kept in range by hand.
struct Param {
    const char* name;
    float       value; // the generator's default
    float       lo, hi;
};

// Each generator's numbers, with their defaults and the range the manifest may set.
// clang-format off
const std::vector<Param> kStrike = {
    {"gain", 0.8f, 0.0f, 1.0f},     {"hits", 1.0f, 1.0f, 32.0f},     {"low", 200.0f, 20.0f, 20000.0f},
    {"high", 2500.0f, 20.0f, 20000.0f}, {"decay", 0.06f, 0.001f, 5.0f}, {"pitch", 180.0f, 20.0f, 8000.0f},
    {"ring", 0.12f, 0.001f, 5.0f},  {"body", 0.5f, 0.0f, 1.0f},      {"metal", 0.0f, 0.0f, 1.0f},
    {"drop", 0.0f, -48.0f, 48.0f},  {"jitter", 0.0f, 0.0f, 1.0f},
};
// A "note" of 0 means no fixed note length: the clip's length is shared out among the notes.
const std::vector<Param> kNotes = {
    {"gain", 0.5f, 0.0f, 1.0f},     {"pitch", 660.0f, 20.0f, 8000.0f}, {"note", 0.0f, 0.0f, 10.0f},
    {"slide", 0.0f, -48.0f, 48.0f}, {"attack", 0.005f, 0.0f, 2.0f},  {"decay", 0.15f, 0.001f, 10.0f},
    {"vibrato", 0.0f, 0.0f, 20.0f}, {"depth", 0.0f, 0.0f, 12.0f},    {"chord", 0.0f, 0.0f, 1.0f},
    {"repeat", 1.0f, 1.0f, 64.0f},
};
const std::vector<Param> kGulp = {
    {"gain", 0.7f, 0.0f, 1.0f},     {"hits", 3.0f, 1.0f, 32.0f},     {"pitch", 420.0f, 20.0f, 8000.0f},
    {"slide", -10.0f, -48.0f, 48.0f}, {"noise", 0.15f, 0.0f, 1.0f},  {"decay", 0.09f, 0.001f, 5.0f},
};
const std::vector<Param> kHowl = {
    {"gain", 0.6f, 0.0f, 1.0f},     {"pitch", 300.0f, 20.0f, 4000.0f}, {"rise", 7.0f, -24.0f, 24.0f},
    {"fall", -6.0f, -24.0f, 24.0f}, {"vibrato", 5.0f, 0.0f, 20.0f},  {"depth", 0.35f, 0.0f, 12.0f},
    {"breath", 0.08f, 0.0f, 1.0f},  {"attack", 0.25f, 0.0f, 10.0f},  {"release", 0.6f, 0.0f, 10.0f},
};
// "sweep" is in octaves over the clip: a sweep of 1 takes a corner of 300 Hz to 600 Hz by the end.
// "bubbles" and "crackle" are average counts per second.
const std::vector<Param> kWash = {
    {"gain", 0.5f, 0.0f, 1.0f},     {"low", 300.0f, 20.0f, 20000.0f}, {"high", 3000.0f, 20.0f, 20000.0f},
    {"attack", 0.1f, 0.0f, 30.0f},  {"release", 0.3f, 0.0f, 30.0f},  {"sweep", 0.0f, -6.0f, 6.0f},
    {"bubbles", 0.0f, 0.0f, 200.0f}, {"crackle", 0.0f, 0.0f, 500.0f}, {"pitch", 500.0f, 20.0f, 8000.0f},
    {"tremolo", 0.0f, 0.0f, 30.0f},
};
// "drums" is cut to a whole number when used: 0 gives none, 1 the kick and hat, 2 adds the snare.
const std::vector<Param> kMusic = {
    {"gain", 0.35f, 0.0f, 1.0f},    {"tempo", 100.0f, 30.0f, 300.0f}, {"root", 220.0f, 30.0f, 2000.0f},
    {"drums", 1.0f, 0.0f, 2.0f},    {"decay", 0.25f, 0.01f, 5.0f},   {"bassGain", 0.5f, 0.0f, 1.0f},
};
// clang-format on

struct Kind {
    // A name in the defaults must be one of its generator's parameters, since the generator reads
    // its numbers by those names.
    const char*                                name;
    Generator                                  generator;
    std::vector<std::pair<const char*, float>> defaults; // over the generator's
    std::vector<float>                         steps;
    const char*                                wave = "sine";
};

// clang-format off
const std::vector<Kind> kKinds = {
//   kind        generator            its own defaults
    {"chop",     Generator::Strike,   {{"pitch", 160.0f}, {"body", 0.55f}, {"low", 150.0f}, {"high", 1800.0f}, {"decay", 0.05f}}, {}},
    {"mine",     Generator::Strike,   {{"pitch", 1400.0f}, {"metal", 0.8f}, {"low", 800.0f}, {"high", 6000.0f}, {"ring", 0.25f}, {"decay", 0.03f}}, {}},
    {"hit",      Generator::Strike,   {{"pitch", 110.0f}, {"body", 0.6f}, {"low", 100.0f}, {"high", 1200.0f}, {"ring", 0.08f}}, {}},
    {"build",    Generator::Strike,   {{"hits", 3.0f}, {"pitch", 260.0f}, {"ring", 0.1f}}, {}},
    {"break",    Generator::Strike,   {{"hits", 4.0f}, {"jitter", 0.5f}, {"low", 1500.0f}, {"high", 8000.0f}, {"decay", 0.04f},
                                       {"body", 0.3f}, {"pitch", 900.0f}, {"metal", 0.4f}, {"drop", -12.0f}}, {}},
    {"step",     Generator::Strike,   {{"gain", 0.5f}, {"pitch", 90.0f}, {"body", 0.3f}, {"high", 1500.0f}, {"decay", 0.03f}, {"ring", 0.04f}}, {}},
    {"knock",    Generator::Strike,   {{"pitch", 220.0f}, {"body", 0.7f}, {"ring", 0.1f}}, {}},
    {"button",   Generator::Notes,    {{"pitch", 880.0f}, {"decay", 0.05f}}, {0.0f}, "triangle"},
    {"pickup",   Generator::Notes,    {{"pitch", 660.0f}, {"decay", 0.08f}}, {0.0f, 7.0f}, "triangle"},
    {"chime",    Generator::Notes,    {{"pitch", 523.0f}, {"decay", 0.3f}}, {0.0f, 4.0f, 7.0f, 12.0f}, "sine"},
    {"alarm",    Generator::Notes,    {{"pitch", 440.0f}, {"repeat", 3.0f}, {"decay", 0.12f}}, {0.0f, 5.0f}, "square"},
    {"coin",     Generator::Notes,    {{"pitch", 988.0f}, {"decay", 0.12f}}, {0.0f, 5.0f}, "square"},
    {"fail",     Generator::Notes,    {{"pitch", 220.0f}, {"decay", 0.15f}}, {0.0f, -1.0f}, "saw"},
    {"magic",    Generator::Notes,    {{"pitch", 523.0f}, {"vibrato", 6.0f}, {"depth", 0.3f}, {"decay", 0.4f}},
                                      {0.0f, 4.0f, 7.0f, 11.0f, 14.0f, 19.0f}, "sine"},
    {"drink",    Generator::Gulp,     {{"hits", 4.0f}, {"pitch", 380.0f}, {"slide", -9.0f}, {"noise", 0.1f}}, {}},
    {"eat",      Generator::Gulp,     {{"hits", 5.0f}, {"pitch", 300.0f}, {"slide", -4.0f}, {"noise", 0.7f}, {"decay", 0.06f}}, {}},
    {"howl",     Generator::Howl,     {}, {}},
    {"rain",     Generator::Wash,     {{"low", 400.0f}, {"high", 6000.0f}, {"attack", 0.5f}, {"release", 0.8f}, {"crackle", 40.0f}}, {}},
    {"water",    Generator::Wash,     {{"low", 200.0f}, {"high", 1500.0f}, {"bubbles", 12.0f}}, {}},
    {"wind",     Generator::Wash,     {{"low", 150.0f}, {"high", 900.0f}, {"sweep", 1.0f}, {"tremolo", 0.5f}}, {}},
    {"fire",     Generator::Wash,     {{"low", 300.0f}, {"high", 2500.0f}, {"crackle", 25.0f}}, {}},
    {"swish",    Generator::Wash,     {{"low", 600.0f}, {"high", 4000.0f}, {"sweep", 2.0f}, {"attack", 0.05f}, {"release", 0.15f}}, {}},
    {"fizz",     Generator::Wash,     {{"low", 2000.0f}, {"high", 9000.0f}, {"bubbles", 30.0f}, {"pitch", 1500.0f}}, {}},
    {"music",    Generator::Music,    {}, {}, "triangle"},
};
// clang-format on

constexpr const char* kWaves[]  = {"sine", "triangle", "square", "saw"};
// A scale added here also needs its semitones in DegreeSemitones, which falls back to major for a
// name it lacks.
constexpr const char* kScales[] = {"major", "minor", "pentatonic", "dorian", "phrygian"};

// Null for an unknown name: the reader turns that into an error, while Synthesise falls back to a
// plain tone.
const Kind* FindKind(std::string_view name) {
    for (const Kind& k : kKinds)
        if (name == k.name) return &k;
    return nullptr;
}

[[noreturn]] void Fail(const std::string& source, const std::string& where, const std::string& what) {
    throw ManifestError(source + ": " + where + ": " + what);
}

// The numbers of a pattern ("0 2 4 . 7"); rests are NaN. Empty when it is malformed.
bool ReadPattern(const std::string& text, std::vector<float>& out) {
    // The output is cleared first and filled as words are read, so after a false return it may
    // hold the part before the bad word. Callers then replace it or throw.
    std::istringstream words(text);
    std::string        word;
    out.clear();
    while (words >> word) {
        if (word == ".") {
            out.push_back(std::nanf(""));
            continue;
        }
        std::size_t used = 0;
        try {
            const int degree = std::stoi(word, &used);
            // std::stoi stops at the first character that is not a digit, so "4x" reads as 4 with
            // one character used; comparing with the word's length rejects it.
            if (used != word.size() || degree < -21 || degree > 21) return false;
            out.push_back(static_cast<float>(degree));
        } catch (const std::exception&) {
            // Reached when a word has no leading number or one too large for an int.
            return false;
        }
    }
    // A pattern of rests alone is accepted; text without any word is not.
    return !out.empty();
}

// ---- signal helpers

class Noise {
public:
    // The generator only shifts and xors its state, so a state of 0 would stay 0 for good and give
    // a constant. The one seed that would produce it starts from 1 instead.
    explicit Noise(std::uint32_t seed) : state_(seed ^ 0x9E3779B9u ? seed ^ 0x9E3779B9u : 1u) {}
    float Next() { // -1..1
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        // Uses the upper 24 bits, which a float holds exactly: 0 maps to -1 and the largest value
        // to just under 1.
        return static_cast<float>(state_ >> 8) / 8388608.0f - 1.0f;
    }
    float Unit() { return Next() * 0.5f + 0.5f; } // 0..1

private:
    std::uint32_t state_;
};

// One-pole filters: a low pass, and the band between two corners.
struct LowPass {
    // The last output is the filter's memory, so each stream of samples needs its own instance,
    // called once per sample in order.
    float a = 1.0f, y = 0.0f;
    LowPass(float hz, int rate) { SetCorner(hz, rate); }
    void SetCorner(float hz, int rate) {
        // The share of the distance to the input covered in one sample. 1000 Hz at a rate of 44100
        // gives about 0.13; a higher corner brings it nearer 1, where the input passes almost
        // unchanged.
        a = 1.0f - std::exp(-2.0f * std::numbers::pi_v<float> * hz / static_cast<float>(rate));
    }
    float operator()(float x) { return y += a * (x - y); }
};
struct Band {
    LowPass low, high;
    Band(float lo, float hi, int rate) : low(lo, rate), high(hi, rate) {}
    // Only the coefficients change; the filters' memory carries on, so a moving corner causes no
    // jump in the output.
    void SetCorners(float lo, float hi, int rate) {
        low.SetCorner(lo, rate);
        high.SetCorner(hi, rate);
    }
    // Taking away what lies under the lower corner leaves the rest, which the second filter then
    // limits from above.
    float operator()(float x) { return high(x - low(x)); }
};

// Subtracting the floor brings any phase, also a negative one, into 0 to 1. The triangle starts at
// its peak: phase 0 gives 1, 0.25 gives 0 and 0.5 gives -1. A name not listed gives a sine.
float Wave(const std::string& wave, double phase) { // phase in turns
    const double p = phase - std::floor(phase);
    if (wave == "triangle") return static_cast<float>(4.0 * std::fabs(p - 0.5) - 1.0);
    if (wave == "square") return p < 0.5 ? 0.6f : -0.6f; // softer than the sine's peak
    if (wave == "saw") return static_cast<float>(2.0 * p - 1.0) * 0.7f;
    return static_cast<float>(std::sin(2.0 * std::numbers::pi * p));
}

// The frequency ratio of an interval: 12 gives 2, -12 gives 0.5 and 7 about 1.5.
float Semitones(float s) {
    return std::exp2(s / 12.0f);
}

// Scales the samples so that their peak is `gain`; silence stays silent.
void Normalise(std::vector<float>& samples, float gain) {
    float peak = 0.0f;
    for (float s : samples) peak = std::max(peak, std::fabs(s));
    // Near silence is left alone; dividing by such a peak would blow up rounding noise, or divide
    // by zero.
    if (peak <= 1e-6f) return;
    const float k = gain / peak;
    for (float& s : samples) s *= k;
}

// A few milliseconds in and out, so that the clip starts and ends without a click.
void FadeEdges(std::vector<float>& samples, int rate) {
    // One 200th of a second, 220 samples at a rate of 44100, but at most half the clip so that the
    // two ramps don't overlap. With a count of 0 the loop does not run, and neither does its
    // division.
    const std::size_t n = std::min(samples.size() / 2, static_cast<std::size_t>(rate / 200));
    for (std::size_t i = 0; i < n; ++i) {
        const float k = static_cast<float>(i) / static_cast<float>(n);
        samples[i] *= k;
        samples[samples.size() - 1 - i] *= k;
    }
}

// ---- the generators; each adds its clip into `out` (sized to the clip)

struct Context {
    // Borrows the description and the noise, so it must not outlive the Synthesise call that makes
    // it. A number the description lacks reads as 0.
    const SoundSynth&   s;
    int                 rate;
    Noise&              noise;
    [[nodiscard]] float N(const char* name) const { return s.Number(name); }
    [[nodiscard]] float Seconds(std::size_t i) const {
        return static_cast<float>(i) / static_cast<float>(rate);
    }
};

// Struck things: a burst of filtered noise over a ringing body, once per hit.
void Strike(const Context& c, std::vector<float>& out) {
    // Whole hits only: 3.9 counts as 3.
    const int   hits  = std::max(1, static_cast<int>(c.N("hits")));
    const float len   = c.Seconds(out.size());
    const float gap   = len / static_cast<float>(hits);
    const float decay = c.N("decay"), ring = c.N("ring"), body = c.N("body"), metal = c.N("metal");
    for (int h = 0; h < hits; ++h) {
        // Jitter moves a hit by up to half a gap either way. With four hits in one second and a
        // jitter of 0.5, that is at most 0.0625 seconds. The first hit can land before the clip,
        // hence the clamp at 0 below.
        const float start = gap * (static_cast<float>(h) + c.N("jitter") * 0.5f * c.noise.Next());
        // The drop is spread over the hits and its full value is not reached: -12 over four hits
        // gives 0, -3, -6 and -9 semitones.
        const float pitch =
            c.N("pitch") * Semitones(c.N("drop") * static_cast<float>(h) / static_cast<float>(hits));
        const float loud = h == 0 ? 1.0f : 0.8f + 0.2f * c.noise.Unit();
        // A fresh filter per hit, so that no hit inherits the tail of the one before.
        Band        band(c.N("low"), c.N("high"), c.rate);
        const auto  from = static_cast<std::size_t>(std::max(0.0f, start) * static_cast<float>(c.rate));
        for (std::size_t i = from; i < out.size(); ++i) {
            const float t    = c.Seconds(i - from);
            const float hit  = std::exp(-t / decay) * band(c.noise.Next());
            const float ph   = 2.0f * std::numbers::pi_v<float> * pitch * t;
            float       tone = std::sin(ph);
            // Metal mixes in two partials that are not whole multiples of the pitch, which makes
            // the ring clang instead of sounding like one note.
            if (metal > 0.0f)
                tone = (1.0f - metal) * tone +
                       metal * (0.6f * std::sin(ph * 2.76f) + 0.4f * std::sin(ph * 5.4f));
            const float sound = (1.0f - body) * hit * 3.0f + body * tone * std::exp(-t / ring);
            // After eight times the longer decay the hit is down to about 0.0003 of its start, so
            // the rest of the clip need not be computed.
            if (t > 8.0f * std::max(decay, ring)) break;
            // Added, not assigned, because a hit may still ring when the next begins.
            out[i] += loud * sound;
        }
    }
}

// Notes one after another (or all at once), each rising in and dying away.
void Notes(const Context& c, std::vector<float>& out) {
    // A description without steps plays the base pitch alone.
    std::vector<float> steps  = c.s.steps.empty() ? std::vector<float>{0.0f} : c.s.steps;
    const int          repeat = std::max(1, static_cast<int>(c.N("repeat")));
    const bool         chord  = c.N("chord") >= 0.5f;
    // A chord starts its steps together and ignores "repeat"; otherwise the whole step list is
    // played that many times.
    const std::size_t  count  = chord ? 1 : steps.size() * static_cast<std::size_t>(repeat);
    const float        len    = c.Seconds(out.size());
    // Without a fixed length the notes share the clip evenly: four steps in 1.2 seconds get 0.3
    // seconds each.
    const float        note   = c.N("note") > 0.0f ? c.N("note") : len / static_cast<float>(count);
    const float        attack = c.N("attack"), decay = c.N("decay"), slide = c.N("slide");
    const float        vibrato = c.N("vibrato"), depth = c.N("depth");
    for (std::size_t n = 0; n < (chord ? steps.size() : count); ++n) {
        const float start = chord ? 0.0f : note * static_cast<float>(n);
        const float base  = c.N("pitch") * Semitones(steps[n % steps.size()]);
        const auto  from  = static_cast<std::size_t>(start * static_cast<float>(c.rate));
        const float span  = chord ? len : note;
        double      phase = 0.0;
        for (std::size_t i = from; i < out.size(); ++i) {
            const float t = c.Seconds(i - from);
            // A note rings on past its span for four decays and overlaps the next, which avoids a
            // hard cut between notes.
            if (t > span + 4.0f * decay) break;
            // The slide reaches its full value at the end of the span and stays there through the
            // tail; the vibrato swings around it.
            const float bend = slide * std::min(t / span, 1.0f) +
                               depth * std::sin(2.0f * std::numbers::pi_v<float> * vibrato * t);
            // The phase is summed sample by sample because the pitch keeps changing; multiplying
            // the current pitch by the time would make the wave jump.
            phase += static_cast<double>(base * Semitones(bend)) / c.rate;
            // An attack of 0 starts at full level and must skip the division.
            const float rise = attack > 0.0f ? std::min(t / attack, 1.0f) : 1.0f;
            out[i] += rise * std::exp(-t / decay) * Wave(c.s.wave, phase);
        }
    }
}

// Gulps and bites: short notes that bend as they go, with a crunch of noise.
void Gulp(const Context& c, std::vector<float>& out) {
    const int   hits = std::max(1, static_cast<int>(c.N("hits")));
    const float gap  = c.Seconds(out.size()) / static_cast<float>(hits);
    // Each gulp fills 70% of its slot, which leaves a pause before the next.
    const float dur  = gap * 0.7f;
    for (int h = 0; h < hits; ++h) {
        const auto  from = static_cast<std::size_t>(gap * static_cast<float>(h) * static_cast<float>(c.rate));
        // Each gulp is detuned by up to 1.5 semitones either way, so that they don't sound
        // identical.
        const float pitch = c.N("pitch") * Semitones(1.5f * c.noise.Next());
        LowPass     crunch(2500.0f, c.rate);
        double      phase = 0.0;
        for (std::size_t i = from; i < out.size(); ++i) {
            const float t = c.Seconds(i - from);
            if (t > dur) break;
            // Half a sine turn: the gulp begins and ends at 0, so stopping at its duration makes
            // no click.
            const float shape = std::sin(std::numbers::pi_v<float> * t / dur);
            phase += static_cast<double>(pitch * Semitones(c.N("slide") * t / dur)) / c.rate;
            const float tone = std::sin(2.0f * std::numbers::pi_v<float> * static_cast<float>(phase));
            // The decay shapes only the crunch, so the noise sits at the front of the gulp while
            // the tone follows the whole arch.
            const float bite = crunch(c.noise.Next()) * std::exp(-t / c.N("decay")) * 3.0f;
            out[i] += shape * ((1.0f - c.N("noise")) * tone + c.N("noise") * bite);
        }
    }
}

// A howl: a voice that rises, holds with a growing tremble and falls away.
void Howl(const Context& c, std::vector<float>& out) {
    const float len = c.Seconds(out.size());
    LowPass     breath(900.0f, c.rate);
    double      phase = 0.0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = c.Seconds(i), u = t / len;
        // The rise takes the first 35% of the clip, the hold lasts to 70% and the fall takes the
        // rest. With the defaults the pitch climbs 7 semitones and ends at 1, since the fall of -6
        // is added to the rise.
        float       bend = c.N("rise") * std::min(u / 0.35f, 1.0f);
        if (u > 0.7f) bend += c.N("fall") * (u - 0.7f) / 0.3f;
        // Scaled by the position in the clip, so the tremble starts at nothing and is full at the
        // end.
        bend += c.N("depth") * u * std::sin(2.0f * std::numbers::pi_v<float> * c.N("vibrato") * t);
        phase += static_cast<double>(c.N("pitch") * Semitones(bend)) / c.rate;
        const float p     = 2.0f * std::numbers::pi_v<float> * static_cast<float>(phase);
        // The overtones use the same phase as the base, so they follow its bends exactly.
        const float voice = std::sin(p) + 0.3f * std::sin(2.0f * p) + 0.12f * std::sin(3.0f * p);
        const float rise  = c.N("attack") > 0.0f ? std::min(t / c.N("attack"), 1.0f) : 1.0f;
        const float fall  = c.N("release") > 0.0f ? std::min((len - t) / c.N("release"), 1.0f) : 1.0f;
        out[i] += rise * std::max(fall, 0.0f) *
                  ((1.0f - c.N("breath")) * voice + c.N("breath") * 4.0f * breath(c.noise.Next()));
    }
}

// Washes of noise: rain, water, wind, fire; with bubbles that chirp up and crackles.
void Wash(const Context& c, std::vector<float>& out) {
    const float len     = c.Seconds(out.size());
    // Events per second become a chance per sample: 12 bubbles at a rate of 44100 is about
    // 0.00027, so the count varies around 12 each second.
    const float bubbles = c.N("bubbles") / static_cast<float>(c.rate);
    const float crackle = c.N("crackle") / static_cast<float>(c.rate);
    struct Bubble {
        std::size_t from;
        float       pitch;
    };
    std::vector<Bubble> open;
    Band                band(c.N("low"), c.N("high"), c.rate);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = c.Seconds(i), u = len > 0.0f ? t / len : 0.0f;
        // Both corners are multiplied by the same factor, so the band keeps its width in octaves
        // as it moves, until the cap holds the upper one under half the sample rate.
        const float move = std::exp2(c.N("sweep") * u);
        // Corners that move with the sweep: set again every few samples is plenty.
        if (i % 64 == 0)
            band.SetCorners(c.N("low") * move,
                            std::min(c.N("high") * move, 0.45f * static_cast<float>(c.rate)), c.rate);
        const float rise = c.N("attack") > 0.0f ? std::min(t / c.N("attack"), 1.0f) : 1.0f;
        const float fall = c.N("release") > 0.0f ? std::clamp((len - t) / c.N("release"), 0.0f, 1.0f) : 1.0f;
        // With a tremolo the level swings between 0.6 and 1.4; without one it stays at 1.
        const float wob  = 1.0f - 0.4f * std::sin(2.0f * std::numbers::pi_v<float> * c.N("tremolo") * t) *
                                     (c.N("tremolo") > 0.0f ? 1.0f : 0.0f);
        float s = band(c.noise.Next()) * 3.0f * wob;
        // With crackle at 0 no random number is drawn here, so turning it on changes all the noise
        // that follows, not just the crackles.
        if (crackle > 0.0f && c.noise.Unit() < crackle) s += 2.0f * c.noise.Next();
        // A bubble remembers its starting sample, and its pitch is picked between 0.7 and 1.3
        // times the set one.
        if (bubbles > 0.0f && c.noise.Unit() < bubbles)
            open.push_back({i, c.N("pitch") * (0.7f + 0.6f * c.noise.Unit())});
        for (const Bubble& b : open) {
            const float bt = c.Seconds(i - b.from);
            // The time inside the sine is stretched as it grows, which makes the chirp: the
            // frequency is the pitch times 1 + 16t, so after 0.1 seconds it is 2.6 times the
            // start.
            s += 0.8f * std::exp(-bt / 0.03f) *
                 std::sin(2.0f * std::numbers::pi_v<float> * b.pitch * bt * (1.0f + 8.0f * bt));
        }
        // By 0.15 seconds a bubble has faded to under 1%. Dropping it keeps the list short, as the
        // list is walked for every sample.
        std::erase_if(open, [&](const Bubble& b) { return c.Seconds(i - b.from) > 0.15f; });
        out[i] += rise * fall * s;
    }
}

// The semitones of scale degree `d` (degrees below 0 or past the scale wrap into octaves).
float DegreeSemitones(const std::string& scale, float d) {
    static const std::map<std::string, std::vector<int>, std::less<>> kSteps = {
        {"major", {0, 2, 4, 5, 7, 9, 11}},    {"minor", {0, 2, 3, 5, 7, 8, 10}},
        {"pentatonic", {0, 2, 4, 7, 9}},      {"dorian", {0, 2, 3, 5, 7, 9, 10}},
        {"phrygian", {0, 1, 3, 5, 7, 8, 10}},
    };
    const auto  it  = kSteps.find(scale);
    // An unknown or unset scale counts as major.
    const auto& s   = it != kSteps.end() ? it->second : kSteps.at("major");
    const int   n   = static_cast<int>(s.size());
    const int   deg = static_cast<int>(d);
    // Integer division cuts towards 0, so degrees below 0 need rounding down by hand to keep the
    // index in the scale. In major, -1 gives octave -1 and index 6, which is -12 + 11 = -1
    // semitone; 9 gives octave 1 and index 2, which is 12 + 4 = 16.
    const int   oct = deg >= 0 ? deg / n : -((-deg + n - 1) / n);
    const int   idx = deg - oct * n;
    return static_cast<float>(12 * oct + s[static_cast<std::size_t>(idx)]);
}

// One turn of a music loop: the melody by eighth notes, a bass note on each beat, and drums.
std::vector<float> Music(const Context& c) {
    std::vector<float> melody, bass;
    // A pattern that can't be read gets a small default, so the loop is never empty of steps.
    if (!ReadPattern(c.s.melody, melody)) melody = {0.0f, 2.0f, 4.0f, 2.0f};
    if (!ReadPattern(c.s.bass, bass)) bass = {0.0f};
    // A beat lasts 60 / tempo seconds and an eighth half of that: 0.3 seconds at a tempo of 100.
    const float        eighth  = 30.0f / c.N("tempo");
    // A bass entry covers eight eighths, and the shorter pattern repeats under the longer: a
    // melody of 16 with one bass entry makes 16 steps, with three entries 24.
    const std::size_t  steps   = std::max<std::size_t>(melody.size(), 8 * bass.size());
    const auto         perStep = static_cast<std::size_t>(eighth * static_cast<float>(c.rate));
    std::vector<float> loop(perStep * steps, 0.0f);
    // Positions past the end wrap to the start, so notes that still ring at the end carry into the
    // next turn and the loop closes without a gap.
    const auto         add  = [&](std::size_t at, float value) { loop[at % loop.size()] += value; };
    const float        root = c.N("root");
    for (std::size_t n = 0; n < steps; ++n) {
        const std::size_t from = n * perStep;
        const float       d    = melody[n % melody.size()];
        // Rests must be caught here, since a NaN can't be turned into a scale degree.
        if (!std::isnan(d)) { // the melody, an octave over the root
            const float hz    = 2.0f * root * Semitones(DegreeSemitones(c.s.scale, d));
            double      phase = 0.0;
            // A melody note may ring for three eighths, over the notes after it.
            for (std::size_t i = 0; i < 3 * perStep; ++i) {
                const float t = c.Seconds(i);
                phase += static_cast<double>(hz) / c.rate;
                add(from + i,
                    std::min(t / 0.01f, 1.0f) * std::exp(-t / c.N("decay")) * Wave(c.s.wave, phase));
            }
        }
        // Moves to the next bass entry every eight steps; within them the same note is struck on
        // the even steps, an octave under the root.
        const float b = bass[(n / 8) % bass.size()];
        if (n % 2 == 0 && !std::isnan(b)) { // the bass on the beat
            const float hz = 0.5f * root * Semitones(DegreeSemitones(c.s.scale, b));
            for (std::size_t i = 0; i < 2 * perStep; ++i) {
                const float t = c.Seconds(i);
                add(from + i, c.N("bassGain") * std::min(t / 0.01f, 1.0f) * std::exp(-t / 0.3f) *
                                  std::sin(2.0f * std::numbers::pi_v<float> * hz * t));
            }
        }
        const int drums = static_cast<int>(c.N("drums"));
        if (drums >= 1 && n % 4 == 0) { // a kick on beats one and three
            double phase = 0.0;
            for (std::size_t i = 0; i < static_cast<std::size_t>(0.15f * static_cast<float>(c.rate)); ++i) {
                const float t = c.Seconds(i);
                // The kick's frequency falls fast from 135 Hz towards 45 Hz, so its phase has to
                // be summed as it goes.
                phase += static_cast<double>(45.0f + 90.0f * std::exp(-t / 0.03f)) / c.rate;
                add(from + i, 0.7f * std::exp(-t / 0.05f) *
                                  std::sin(2.0f * std::numbers::pi_v<float> * static_cast<float>(phase)));
            }
        }
        if (drums >= 1) { // a hat on every eighth, a snare on two and four
            LowPass    dull(6000.0f, c.rate);
            // The snare needs "drums" at 2, and on its steps it takes the place of the hat.
            const bool snare = drums >= 2 && n % 4 == 2;
            for (std::size_t i = 0;
                 i < static_cast<std::size_t>((snare ? 0.12f : 0.03f) * static_cast<float>(c.rate)); ++i) {
                const float t = c.Seconds(i);
                const float x = c.noise.Next();
                // The snare keeps the part of the noise under the filter's corner, the hat only
                // what lies above it.
                add(from + i, (snare ? 0.35f * std::exp(-t / 0.04f) * dull(x)
                                     : 0.08f * std::exp(-t / 0.01f) * (x - dull(x))));
            }
        }
    }
    return loop;
}

// Each generator with its numbers and what makes a clip of it; music makes one turn of its loop.
struct GeneratorRow {
    // A fill function expects a buffer already sized to the clip and filled with zeros. Music has
    // none, so it must be handled before the row's function is called.
    Generator                 generator;
    const std::vector<Param>& params;
    void (*fill)(const Context&, std::vector<float>&);
};
const GeneratorRow kGenerators[] = {
    {Generator::Strike, kStrike, Strike}, {Generator::Notes, kNotes, Notes},
    {Generator::Gulp, kGulp, Gulp},       {Generator::Howl, kHowl, Howl},
    {Generator::Wash, kWash, Wash},       {Generator::Music, kMusic, nullptr},
};

// The search result is used unchecked, so every generator needs a row in the table.
const GeneratorRow& RowOf(Generator g) {
    return *std::find_if(std::begin(kGenerators), std::end(kGenerators),
                         [g](const GeneratorRow& r) { return r.generator == g; });
}

} // namespace

// A missing number is 0, not an error; the generators rely on this for the plain tone, which sets
// only a few.
float SoundSynth::Number(std::string_view name) const {
    const auto it = numbers.find(name);
    return it == numbers.end() ? 0.0f : it->second;
}

std::vector<std::string> SoundKinds() {
    std::vector<std::string> names;
    for (const Kind& k : kKinds) names.emplace_back(k.name);
    return names;
}

// Throws at the first problem with the source and place in the message, so a description that
// comes back has passed every check here.
SoundSynth ReadSoundSynth(const json& value, const std::string& source, const std::string& where) {
    if (!value.is_object()) Fail(source, where, "\"synth\" must be an object");
    const auto kindIt = value.find("kind");
    if (kindIt == value.end() || !kindIt->is_string()) Fail(source, where, "\"synth\" needs a \"kind\"");
    const Kind* kind = FindKind(kindIt->get<std::string>());
    if (!kind) {
        std::string known;
        for (const Kind& k : kKinds) known += std::string(known.empty() ? "" : ", ") + k.name;
        Fail(source, where, "no sound kind \"" + kindIt->get<std::string>() + "\" (there are " + known + ")");
    }
    SoundSynth synth;
    synth.kind                       = kind->name;
    const std::vector<Param>& params = RowOf(kind->generator).params;
    // Later writes win: generator defaults, then the kind's, then the manifest's. For "mine" the
    // pitch goes from 180 to 1400, unless the manifest sets its own.
    for (const Param& p : params) synth.numbers[p.name] = p.value;
    for (const auto& [name, v] : kind->defaults) synth.numbers[name] = v;
    synth.steps = kind->steps;
    synth.wave  = kind->wave;
    if (kind->generator == Generator::Music) synth.scale = "major";

    const bool notes = kind->generator == Generator::Notes, music = kind->generator == Generator::Music;
    for (const auto& [key, v] : value.items()) {
        if (key == "kind") continue;
        const auto param =
            std::find_if(params.begin(), params.end(), [&](const Param& p) { return key == p.name; });
        if (param != params.end()) {
            if (!v.is_number()) Fail(source, where, "\"" + key + "\" must be a number");
            const float x = v.get<float>();
            // Written as a negated range test so that a NaN, which fails both comparisons, is
            // refused as well.
            if (!(x >= param->lo && x <= param->hi))
                Fail(source, where,
                     "\"" + key + "\" must lie from " + std::to_string(param->lo) + " to " +
                         std::to_string(param->hi));
            synth.numbers[key] = x;
        } else if (key == "steps" && notes) {
            if (!v.is_array() || v.empty()) Fail(source, where, "\"steps\" must be a list of semitones");
            // The manifest's steps replace those of the kind instead of adding to them.
            synth.steps.clear();
            for (const json& s : v) {
                if (!s.is_number() || std::fabs(s.get<float>()) > 48.0f)
                    Fail(source, where, "\"steps\" are semitones from -48 to 48");
                synth.steps.push_back(s.get<float>());
            }
        } else if (key == "wave" && (notes || music)) {
            if (!v.is_string() || std::none_of(std::begin(kWaves), std::end(kWaves),
                                               [&](const char* w) { return v.get<std::string>() == w; }))
                Fail(source, where, "\"wave\" is \"sine\", \"triangle\", \"square\" or \"saw\"");
            synth.wave = v.get<std::string>();
        } else if (key == "scale" && music) {
            if (!v.is_string() || std::none_of(std::begin(kScales), std::end(kScales),
                                               [&](const char* s) { return v.get<std::string>() == s; }))
                Fail(source, where,
                     "\"scale\" is \"major\", \"minor\", \"pentatonic\", \"dorian\" or \"phrygian\"");
            synth.scale = v.get<std::string>();
        } else if ((key == "melody" || key == "bass") && music) {
            // Parsed only to check it; the text itself is stored, and Music reads it again when
            // the loop is made.
            std::vector<float> pattern;
            if (!v.is_string() || !ReadPattern(v.get<std::string>(), pattern))
                Fail(source, where,
                     "\"" + key + "\" is scale degrees (-21 to 21) and rests (\".\") between spaces");
            (key == "melody" ? synth.melody : synth.bass) = v.get<std::string>();
        } else {
            // Also reached by keys that belong to another generator, such as "melody" on a "coin",
            // so a misplaced setting is reported rather than ignored.
            Fail(source, where, "a \"" + synth.kind + "\" sound has no \"" + key + "\"");
        }
    }
    // Checked after all keys, because one corner may come from the manifest and the other from a
    // default: a "chop" with "low" set to 2000 fails against its default "high" of 1800.
    if (synth.numbers.contains("low") && synth.Number("low") >= synth.Number("high"))
        Fail(source, where, "\"low\" must lie under \"high\"");
    return synth;
}

SynthSamples Synthesise(const SoundSynth& synth, float length, int sampleRate, std::uint32_t seed) {
    SynthSamples out;
    Noise        noise(seed);
    const Kind*  kind = FindKind(synth.kind);
    SoundSynth   plain;
    if (!kind) { // no kind given: a quiet tone of the clip's length
        // Numbers left out here read as 0, so the tone has no slide or vibrato, and its single
        // note spans the clip.
        plain.numbers = {
            {"gain", 0.2f}, {"pitch", 440.0f}, {"decay", 10.0f}, {"repeat", 1.0f}, {"attack", 0.01f}};
        plain.steps = {0.0f};
        plain.wave  = "sine";
    }
    const SoundSynth& s = kind ? synth : plain;
    const Context     c{s, sampleRate, noise};
    // The length argument is not used for music. The edges are not faded either, as that would put
    // a dip where the loop joins.
    if (kind && kind->generator == Generator::Music) {
        out.samples = Music(c);
        out.loops   = true;
        Normalise(out.samples, s.Number("gain"));
        return out;
    }
    // Rounded to the nearest sample; a negative length counts as 0.
    out.samples.assign(
        static_cast<std::size_t>(std::llround(static_cast<double>(std::max(length, 0.0f)) * sampleRate)),
        0.0f);
    // Generators divide by the clip's length, so an empty clip returns before one runs.
    if (out.samples.empty()) return out;
    RowOf(kind ? kind->generator : Generator::Notes).fill(c, out.samples);
    // Fading goes first: it can lower the loudest sample, and the peak should match the gain in
    // what is returned.
    FadeEdges(out.samples, sampleRate);
    Normalise(out.samples, s.Number("gain"));
    return out;
}

} // namespace vorrowdun::engine
