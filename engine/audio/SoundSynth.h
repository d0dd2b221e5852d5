// How a sound clip is made, since no recordings come with the game: each clip names a kind
// (chop, mine, hit, button, music, …) and the kind's parameters it changes, in the resource
// manifest beside the clip's length. The kinds share a few generators — struck things, notes,
// gulps, a howl, washes of noise and looping music — each shaped by its numbers.
#pragma once

#include <cstdint>
#include <map>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

namespace vorrowdun::engine {

struct SoundSynth {
    std::string kind; // "" when the manifest gives none: a plain quiet tone
    // Every number of the kind's generator: its defaults, then what the manifest sets.
    std::map<std::string, float, std::less<>> numbers;
    std::vector<float>                        steps; // notes: semitones over "pitch", in order (or together)
    std::string                               wave;  // notes and music: "sine", "triangle", "square" or "saw"
    std::string scale;  // music: "major", "minor", "pentatonic", "dorian", "phrygian"
    std::string melody; // music: scale degrees by eighth note, "." a rest ("0 2 4 . 7")
    std::string bass;   // music: a scale degree per bar

    [[nodiscard]] float Number(std::string_view name) const; // 0 when the generator has none
    bool                operator==(const SoundSynth&) const = default;
};

// The kinds, in a stable order.
[[nodiscard]] std::vector<std::string> SoundKinds();

// Reads a sound's "synth" entry (`where` names it in errors); throws ManifestError.
[[nodiscard]] SoundSynth ReadSoundSynth(const nlohmann::json& value, const std::string& source,
                                        const std::string& where);

// A clip's samples, mono, between -1 and 1. A looping kind (music) gives one turn of its loop,
// which a voice repeats for as long as the clip lasts; any other gives the clip's whole length.
struct SynthSamples {
    std::vector<float> samples;
    bool               loops = false;
};
[[nodiscard]] SynthSamples Synthesise(const SoundSynth& synth, float length, int sampleRate,
                                      std::uint32_t seed);

} // namespace vorrowdun::engine
