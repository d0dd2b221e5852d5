// Where the sounds of the speakers go: a mixer backend receives every voice a speaker starts,
// stops, pauses or changes. The headless backend records the plays for tests and logs; the
// desktop backend plays them.
#pragma once

#include "engine/audio/SoundClip.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vorrowdun::engine {

using VoiceId = std::uint64_t;

// One sound a speaker starts: its main clip (Play) or a one-shot layered on top.
struct VoiceStart {
    std::string   clip;
    float         length = 0.0f;
    std::string   speaker;          // the speaker's object name
    std::uint64_t speakerId = 0;    // tells speakers apart that share a name
    float         volume    = 1.0f; // the speaker's volume times the one-shot's scale
    bool          heard     = true; // false while muted or beyond the speaker's range
    bool          loop      = false;
    bool          oneShot   = false;
    double        time      = 0.0; // unscaled engine time of the start
};

class MixerBackend {
public:
    virtual ~MixerBackend() = default;

    // Returns the voice's id, never 0.
    virtual VoiceId Start(const VoiceStart& voice) = 0;
    // Ids of voices that ended by themselves, or are unknown, are ignored.
    virtual void Stop(VoiceId voice)                                = 0;
    virtual void Pause(VoiceId voice)                               = 0;
    virtual void SetVolume(VoiceId voice, float volume, bool heard) = 0;
    // Makes `clip` ready to play, so that its first start costs no more than any other. A
    // backend that makes no sound has nothing to do.
    virtual void Prepare(const SoundClip& clip) { (void)clip; }
};

// The headless backend: keeps every start, in order.
class RecordingMixer final : public MixerBackend {
public:
    VoiceId Start(const VoiceStart& voice) override;
    void    Stop(VoiceId voice) override;
    void    Pause(VoiceId voice) override;
    void    SetVolume(VoiceId voice, float volume, bool heard) override;

    [[nodiscard]] const std::vector<VoiceStart>& Plays() const { return plays_; }
    // Starts of `clip`, heard or not.
    [[nodiscard]] int Count(std::string_view clip) const;
    [[nodiscard]] int Stops() const { return stops_; }
    void              Clear();

private:
    std::vector<VoiceStart> plays_;
    VoiceId                 next_  = 1;
    int                     stops_ = 0;
};

} // namespace vorrowdun::engine
