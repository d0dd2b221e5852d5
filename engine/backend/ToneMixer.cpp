/*
 * Synthesises sound clips and mixes the playing voices into SDL's audio stream. The game's thread
 * starts and changes voices through ToneMixer, while SDL's audio thread calls Fill, which has
 * ToneSynth add up the voices. Both sides take lock_ before touching the voices. Samples are made
 * once per clip name and length, outside the lock, and shared with the voices that play them.
 * Without a device, voices get ids but nothing is mixed.
 */
#include "engine/backend/ToneMixer.h"

#include "engine/core/Log.h"
#include "engine/render/Resources.h"

#include <SDL.h>
#include <algorithm>
#include <cmath>
#include <cstring>

namespace vorrowdun::engine {

namespace {

constexpr float kLoudness = 0.6f; // a voice at volume 1: a few play at once without clipping

// The seed depends on the name alone, so a clip gets the same seed each time it is made.
std::uint32_t SeedOf(const std::string& clip) {
    std::uint32_t h = 2166136261u; // FNV-1a
    for (unsigned char c : clip) h = (h ^ c) * 16777619u;
    return h;
}

} // namespace

// ---- synthesis

std::shared_ptr<const SynthSamples> ToneSynth::Make(const SoundClip& clip) const {
    return std::make_shared<const SynthSamples>(
        Synthesise(clip.synth, clip.length, sampleRate_, SeedOf(clip.name)));
}

// Gives null once a voice has ended or been stopped, so Pause and SetVolume on an old id do
// nothing.
ToneSynth::Voice* ToneSynth::Find(VoiceId id) {
    for (Voice& v : voices_)
        if (v.id == id) return &v;
    return nullptr;
}

VoiceId ToneSynth::Start(const VoiceStart& start, std::shared_ptr<const SynthSamples> sound) {
    // Seconds become frames: 0.5 s at a rate of 48000 is 24000. A negative length counts as 0.
    Voice v{next_++, std::move(sound),
            static_cast<std::int64_t>(
                std::llround(static_cast<double>(std::max(start.length, 0.0f)) * sampleRate_))};
    v.volume = std::clamp(start.volume, 0.0f, 1.0f);
    v.heard  = start.heard;
    v.loop   = start.loop;
    // Mix reads the sound unchecked and takes positions modulo its size, so a missing or empty one
    // must not get in. The id is used up even then, and the caller receives one that matches no
    // voice.
    if (v.length > 0 && v.sound && !v.sound->samples.empty()) voices_.push_back(std::move(v));
    return next_ - 1;
}

void ToneSynth::Stop(VoiceId id) {
    std::erase_if(voices_, [id](const Voice& v) { return v.id == id; });
}

void ToneSynth::Pause(VoiceId id) {
    if (Voice* v = Find(id)) v->paused = true;
}

void ToneSynth::SetVolume(VoiceId id, float volume, bool heard) {
    if (Voice* v = Find(id)) {
        v->volume = std::clamp(volume, 0.0f, 1.0f);
        v->heard  = heard;
    }
}

// Adds to what `out` already holds, so the caller clears it first.
void ToneSynth::Mix(float* out, int frames) {
    for (Voice& v : voices_) {
        if (v.paused) continue;
        // An unheard voice gets gain 0 but still moves on, so it returns at the place it would
        // have reached. A paused one keeps its position.
        const float               gain    = v.heard ? v.volume * kLoudness : 0.0f;
        const std::vector<float>& samples = v.sound->samples;
        const auto                size    = static_cast<std::int64_t>(samples.size());
        for (int i = 0; i < frames; ++i) {
            if (v.position >= v.length) {
                if (!v.loop) break;
                v.position = 0;
            }
            // A music loop turns for as long as its clip lasts; anything else ends with its samples.
            const std::int64_t at = v.sound->loops ? v.position % size : v.position;
            // With 4 samples and a length of 10, a looping sound plays 0 1 2 3 0 1 2 3 0 1. Any
            // other plays 0 to 3, then stays silent until the length is reached.
            if (at < size) out[i] += gain * samples[static_cast<std::size_t>(at)];
            ++v.position;
        }
    }
    // Removed after the loop above, which is still walking the voices. Looping voices stay until
    // stopped.
    std::erase_if(voices_, [](const Voice& v) { return !v.loop && v.position >= v.length; });
}

// ---- the device

ToneMixer::ToneMixer() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warn(std::string("no audio: ") + SDL_GetError());
        return;
    }
    SDL_AudioSpec want{};
    want.freq     = kSampleRate;
    want.format   = AUDIO_F32SYS;
    want.channels = 1;
    want.samples  = 1024;
    want.callback = [](void* self, Uint8* stream, int bytes) { Fill(self, stream, bytes); };
    want.userdata = this;
    // The final 0 allows no change of format, so SDL converts if the hardware differs and Fill can
    // count on mono floats.
    device_       = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
    if (device_ == 0) {
        Log::Warn(std::string("no audio device: ") + SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    // SDL opens devices paused; the callback starts running from here.
    SDL_PauseAudioDevice(device_, 0);
}

ToneMixer::~ToneMixer() {
    // Without a device the constructor has already left the audio subsystem, or never entered it.
    // Otherwise closing comes first, as it ends the callbacks that use this object.
    if (device_ == 0) return;
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void ToneMixer::Fill(void* self, std::uint8_t* stream, int bytes) {
    auto&     mixer  = *static_cast<ToneMixer*>(self);
    const int frames = bytes / static_cast<int>(sizeof(float));
    // SDL does not clear the buffer, and Mix only adds.
    std::memset(stream, 0, static_cast<std::size_t>(bytes));
    const std::lock_guard hold(mixer.lock_);
    mixer.synth_.Mix(reinterpret_cast<float*>(stream), frames);
}

// The map is not guarded by lock_, so calls belong on the game's thread. A listed clip is made
// with its own length and synth settings, an unlisted one with the given length and default
// settings.
std::shared_ptr<const SynthSamples>& ToneMixer::Samples(const std::string& clip, float length) {
    auto& sound = made_[{clip, length}];
    if (!sound) {
        const SoundClip* listed = Resources::Sound(clip);
        sound                   = synth_.Make(listed ? *listed : SoundClip{clip, length, {}});
    }
    return sound;
}

void ToneMixer::Prepare(const SoundClip& clip) {
    if (device_ != 0) (void)Samples(clip.name, clip.length);
}

VoiceId ToneMixer::Start(const VoiceStart& voice) {
    // These ids never reach synth_, so stopping or changing such a voice finds nothing.
    if (device_ == 0) return silentNext_++;
    // Made here, on the game's thread, before the device's thread is held up.
    const auto&           sound = Samples(voice.clip, voice.length);
    const std::lock_guard hold(lock_);
    return synth_.Start(voice, sound);
}

void ToneMixer::Stop(VoiceId voice) {
    const std::lock_guard hold(lock_);
    synth_.Stop(voice);
}

void ToneMixer::Pause(VoiceId voice) {
    const std::lock_guard hold(lock_);
    synth_.Pause(voice);
}

void ToneMixer::SetVolume(VoiceId voice, float volume, bool heard) {
    const std::lock_guard hold(lock_);
    synth_.SetVolume(voice, volume, heard);
}

} // namespace vorrowdun::engine
