#include "engine/backend/ToneMixer.h"

#include "engine/core/Log.h"

#include <SDL.h>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <numbers>

namespace vorrowdun::engine {

namespace {

// A pentatonic scale over two octaves: any two clips sound well together.
constexpr std::array<float, 10> kPitches{262.0f, 294.0f, 330.0f, 392.0f, 440.0f,
                                         523.0f, 587.0f, 659.0f, 784.0f, 880.0f};
constexpr float                 kLoudness = 0.2f;  // a voice at volume 1
constexpr float                 kFade     = 0.01f; // seconds in and out, so tones do not click

} // namespace

// ---- synthesis

float ToneSynth::PitchOf(const std::string& clip) {
    std::uint32_t h = 2166136261u; // FNV-1a
    for (unsigned char c : clip) h = (h ^ c) * 16777619u;
    return kPitches[h % kPitches.size()];
}

ToneSynth::Voice* ToneSynth::Find(VoiceId id) {
    for (Voice& v : voices_)
        if (v.id == id) return &v;
    return nullptr;
}

VoiceId ToneSynth::Start(const VoiceStart& start) {
    Voice v{next_++, PitchOf(start.clip),
            static_cast<std::int64_t>(
                std::llround(static_cast<double>(std::max(start.length, 0.0f)) * sampleRate_))};
    v.volume = std::clamp(start.volume, 0.0f, 1.0f);
    v.heard  = start.heard;
    v.loop   = start.loop;
    if (v.length > 0) voices_.push_back(v);
    return v.id;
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

void ToneSynth::Mix(float* out, int frames) {
    const auto fade = static_cast<std::int64_t>(kFade * static_cast<float>(sampleRate_));
    for (Voice& v : voices_) {
        if (v.paused) continue;
        const float gain = v.heard ? v.volume * kLoudness : 0.0f;
        for (int i = 0; i < frames; ++i) {
            if (v.position >= v.length) {
                if (!v.loop) break;
                v.position = 0;
            }
            const std::int64_t edge = std::min(v.position, v.length - 1 - v.position);
            const float  envelope = edge >= fade ? 1.0f : static_cast<float>(edge) / static_cast<float>(fade);
            const double t        = static_cast<double>(v.position) / sampleRate_;
            out[i] += gain * envelope * static_cast<float>(std::sin(2.0 * std::numbers::pi * v.pitch * t));
            ++v.position;
        }
    }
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
    device_       = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
    if (device_ == 0) {
        Log::Warn(std::string("no audio device: ") + SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    SDL_PauseAudioDevice(device_, 0);
}

ToneMixer::~ToneMixer() {
    if (device_ == 0) return;
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void ToneMixer::Fill(void* self, std::uint8_t* stream, int bytes) {
    auto&     mixer  = *static_cast<ToneMixer*>(self);
    const int frames = bytes / static_cast<int>(sizeof(float));
    std::memset(stream, 0, static_cast<std::size_t>(bytes));
    const std::lock_guard hold(mixer.lock_);
    mixer.synth_.Mix(reinterpret_cast<float*>(stream), frames);
}

VoiceId ToneMixer::Start(const VoiceStart& voice) {
    if (device_ == 0) return silentNext_++;
    const std::lock_guard hold(lock_);
    return synth_.Start(voice);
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
