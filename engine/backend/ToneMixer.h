// The desktop mixer: every voice a speaker starts plays its clip as the manifest makes it (see
// SoundSynth.h), for the clip's length, at the speaker's volume, silent while muted or out of
// the listener's range, looping when the speaker loops. A clip is made once: when it is prepared
// (a run prepares its clips while it loads) or else the first time it plays. Played through the default SDL
// audio device; with no device the game runs on silently.
#pragma once

#include "engine/audio/Mixer.h"
#include "engine/audio/SoundClip.h"

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace vorrowdun::engine {

// The voices and their samples, apart from any device.
class ToneSynth {
public:
    explicit ToneSynth(int sampleRate) : sampleRate_(sampleRate) {}

    // The clip's samples at this rate (its kind's, or a plain tone when it has none).
    [[nodiscard]] std::shared_ptr<const SynthSamples> Make(const SoundClip& clip) const;

    // Plays `sound` for the voice's length.
    VoiceId Start(const VoiceStart& voice, std::shared_ptr<const SynthSamples> sound);
    void    Stop(VoiceId voice);
    void    Pause(VoiceId voice);
    void    SetVolume(VoiceId voice, float volume, bool heard);

    // Adds the next `frames` mono samples to `out` and moves on; voices that ended go.
    void              Mix(float* out, int frames);
    [[nodiscard]] int Voices() const { return static_cast<int>(voices_.size()); }

private:
    struct Voice {
        VoiceId                             id;
        std::shared_ptr<const SynthSamples> sound;
        std::int64_t                        length;       // samples
        std::int64_t                        position = 0; // samples into the clip
        float                               volume   = 1.0f;
        bool                                heard    = true;
        bool                                loop     = false;
        bool                                paused   = false;
    };
    Voice* Find(VoiceId id);

    int                sampleRate_;
    std::vector<Voice> voices_;
    VoiceId            next_ = 1;
};

class ToneMixer final : public MixerBackend {
public:
    static constexpr int kSampleRate = 48000;

    // Opens the default audio device; without one every voice is accepted and never heard.
    ToneMixer();
    ~ToneMixer() override;
    ToneMixer(const ToneMixer&)            = delete;
    ToneMixer& operator=(const ToneMixer&) = delete;

    [[nodiscard]] bool HasDevice() const { return device_ != 0; }

    VoiceId Start(const VoiceStart& voice) override;
    void    Stop(VoiceId voice) override;
    void    Pause(VoiceId voice) override;
    void    SetVolume(VoiceId voice, float volume, bool heard) override;
    void    Prepare(const SoundClip& clip) override;

private:
    static void Fill(void* self, std::uint8_t* stream, int bytes);
    // The samples of `clip` at this length, made the first time they are asked for.
    std::shared_ptr<const SynthSamples>& Samples(const std::string& clip, float length);

    std::mutex lock_; // the device's thread mixes while the game starts and stops voices
    ToneSynth  synth_{kSampleRate};
    // Clips made so far, by name and length; only the game's thread touches it.
    std::map<std::pair<std::string, float>, std::shared_ptr<const SynthSamples>> made_;
    std::uint32_t                                                                device_     = 0;
    VoiceId                                                                      silentNext_ = 1;
};

} // namespace vorrowdun::engine
