// The map manager: the level's map blocks, colours, picture and day music.
// Stand-in until the run subsystem lands: only the day music the sound manager plays.
#pragma once

#include "engine/audio/SoundClip.h"
#include "engine/core/Component.h"

#include <optional>

namespace vorrowdun {

class MapMngr : public engine::Component {
public:
    std::optional<engine::SoundClip> dayTimeSound; // the level's day music (scene data)
};

} // namespace vorrowdun
