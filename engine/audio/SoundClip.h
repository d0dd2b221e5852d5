// A sound clip as the manifest lists it: its name, how long it plays and how it is made.
#pragma once

#include "engine/audio/SoundSynth.h"

#include <string>

namespace vorrowdun::engine {

struct SoundClip {
    std::string name;
    float       length = 0.0f; // seconds
    SoundSynth  synth{};

    bool operator==(const SoundClip&) const = default;
};

} // namespace vorrowdun::engine
