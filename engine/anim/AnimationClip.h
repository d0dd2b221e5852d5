// Animation clips as the manifest lists them: a length, how the clip wraps at its end, the
// layer and speed its state starts with, the events placed at clip times, and the keyframes
// that move the animated model's parts.
#pragma once

#include "engine/core/Message.h"
#include "engine/math/Vector.h"

#include <optional>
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

// A part's pose at a clip time, as offsets from the pose the part has at rest: each channel
// that a key leaves out is taken between the keys that give it.
struct PoseKey {
    float                  time = 0.0f;
    std::optional<Vector3> move;  // added to the rest position
    std::optional<Vector3> turn;  // Euler degrees, turned after the rest rotation
    std::optional<Vector3> scale; // multiplies the rest scale

    bool operator==(const PoseKey&) const = default;
};

// The keys of one part, in time order. The part is found by name among the animated object's
// descendants; "." is the animated object itself (which may turn and scale, never move: its
// place is the game's).
struct PoseTrack {
    static constexpr const char* kSelf = ".";

    std::string          part;
    std::vector<PoseKey> keys;

    // The channel's offset at `time` (straight between keys, held before the first and after
    // the last); none when no key gives the channel.
    [[nodiscard]] std::optional<Vector3> Move(float time) const;
    [[nodiscard]] std::optional<Vector3> Turn(float time) const;
    [[nodiscard]] std::optional<Vector3> Scale(float time) const;

    bool operator==(const PoseTrack&) const = default;
};

struct AnimationClip {
    std::string                 name;
    float                       length = 0.0f;
    WrapMode                    wrap   = WrapMode::Once;
    int                         layer  = 0;
    float                       speed  = 1.0f;
    std::vector<AnimationEvent> events; // in time order; events at one time keep their listed order
    std::vector<PoseTrack>      tracks; // one per part it moves

    bool operator==(const AnimationClip&) const = default;
};

} // namespace vorrowdun::engine
