// A sound clip as the manifest lists it: its name and how long it plays.
#pragma once

#include <string>

namespace vorrowdun::engine {

struct SoundClip {
    std::string name;
    float       length = 0.0f; // seconds

    bool operator==(const SoundClip&) const = default;
};

} // namespace vorrowdun::engine
