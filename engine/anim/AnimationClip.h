// Animation clips as the manifest lists them: a length, how the clip wraps at its end, the
// layer and speed its state starts with, and the events placed at clip times.
#pragma once

#include "engine/core/Message.h"

#include <string>
#include <vector>

namespace vorrowdun::engine {

// What a clip does when its time reaches its length.
enum class WrapMode {
    Once     = 0, // the state stops at the end
    Loop     = 1, // the time wraps to the start and the events fire again on every lap
    HoldLast = 2, // the state stays on its last frame and keeps playing
};

// The argument an event passes to the function it names: it is delivered by name.
using EventArg = MessageArg;

// At `time` seconds of clip time, the function `function` is called on the animated object.
struct AnimationEvent {
    float       time = 0.0f;
    std::string function;
    EventArg    arg;

    bool operator==(const AnimationEvent&) const = default;
};

struct AnimationClip {
    std::string                 name;
    float                       length = 0.0f;
    WrapMode                    wrap   = WrapMode::Once;
    int                         layer  = 0;
    float                       speed  = 1.0f;
    std::vector<AnimationEvent> events; // in time order; events at one time keep their listed order

    bool operator==(const AnimationClip&) const = default;
};

} // namespace vorrowdun::engine
