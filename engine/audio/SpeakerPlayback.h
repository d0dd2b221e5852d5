// What a speaker plays: its clip, volume, loop, mute and positional range, the main voice that
// Play restarts and the one-shots layered on top of it. Time is unscaled engine time, so sounds
// run on and end while the game is paused.
#pragma once

#include "engine/audio/Mixer.h"
#include "engine/audio/SoundClip.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vorrowdun::engine {

class SpeakerPlayback {
public:
    virtual ~SpeakerPlayback() = default;

    // The clip Play plays; setting it leaves what already plays alone.
    void SetClip(std::optional<SoundClip> clip) { clip_ = std::move(clip); }
    [[nodiscard]] const std::optional<SoundClip>& Clip() const { return clip_; }
    [[nodiscard]] bool                            HasClip() const { return clip_.has_value(); }

    // 0..1; applies to what plays at once.
    void                SetVolume(float volume);
    [[nodiscard]] float Volume() const { return volume_; }
    void                SetLoop(bool loop) { loop_ = loop; }
    [[nodiscard]] bool  Loop() const { return loop_; }
    // A muted speaker plays on, unheard.
    void               SetMute(bool mute);
    [[nodiscard]] bool Mute() const { return mute_; }
    // A positional speaker is heard only within `Range()` of the listener.
    void                SetPositional(bool positional) { positional_ = positional; }
    [[nodiscard]] bool  Positional() const { return positional_; }
    void                SetRange(float range) { range_ = range; }
    [[nodiscard]] float Range() const { return range_; }

    // Plays the clip from its start, cutting the clip that played; one-shots play on. Without
    // a clip nothing plays.
    void Play();
    // Plays `clip` once on top of whatever plays, at the speaker's volume times `volumeScale`.
    void PlayOneShot(const SoundClip& clip, float volumeScale = 1.0f);
    // Holds the clip where it is (one-shots play on); Play starts it again from the start.
    void Pause();
    // Ends the clip and every one-shot.
    void Stop();
    // The clip or a one-shot is still sounding (paused does not count).
    [[nodiscard]] bool IsPlaying() const;
    [[nodiscard]] bool Paused() const { return main_.has_value() && paused_; }

protected:
    // The distance the game's positional sounds carry.
    static constexpr float kDefaultRange = 16.0f;

    [[nodiscard]] virtual double        Now() const       = 0; // unscaled seconds
    [[nodiscard]] virtual MixerBackend& Mixer()           = 0;
    [[nodiscard]] virtual bool          InRange() const   = 0; // of the listener
    [[nodiscard]] virtual std::string   Label() const     = 0;
    [[nodiscard]] virtual std::uint64_t SpeakerId() const = 0;

private:
    struct Voice {
        VoiceId   id = 0;
        SoundClip clip;
        double    startedAt = 0.0;
        float     scale     = 1.0f;
    };

    [[nodiscard]] bool    Heard() const;
    [[nodiscard]] bool    Running(const Voice& v, bool loops) const;
    [[nodiscard]] VoiceId StartVoice(const SoundClip& clip, float scale, bool loop, bool oneShot);
    void                  PruneOneShots();
    void                  PushVolumes();

    std::optional<SoundClip> clip_;
    float                    volume_     = 1.0f;
    bool                     loop_       = false;
    bool                     mute_       = false;
    bool                     positional_ = false;
    float                    range_      = kDefaultRange;

    std::optional<Voice> main_;
    bool                 mainLoops_ = false;
    bool                 paused_    = false;
    std::vector<Voice>   oneShots_;
};

} // namespace vorrowdun::engine
