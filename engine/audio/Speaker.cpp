/*
 * Connects speaker playback to the engine by answering the questions SpeakerPlayback asks: the
 * time, the mixer, the range and the label. The audio service holds the shared mixer and the
 * counter that gives speakers their ids.
 */
#include "engine/audio/Speaker.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace vorrowdun::engine {

Speaker::Speaker() : id_(GetService<AudioSystem>().nextSpeaker_++) {}

Speaker::~Speaker() {
    // Stop calls the Now and Mixer overrides, so it must run before this part of the object is
    // gone, and while an engine can still supply the service.
    if (Engine::HasCurrent()) Stop();
}

void Speaker::OnDisable() {
    Stop();
}

double Speaker::Now() const {
    return Time::UnscaledNow();
}

MixerBackend& Speaker::Mixer() {
    return GetService<AudioSystem>().Mixer();
}

bool Speaker::InRange() const {
    const std::optional<Vector3> listener = AudioSystem::ListenerPosition();
    // The edge counts as inside: with a range of 10, a listener 10 away hears it.
    return listener && Distance(*listener, transform().Position()) <= Range();
}

std::string Speaker::Label() const {
    return gameObject().Name();
}

AudioSystem::AudioSystem() : backend_(std::make_unique<RecordingMixer>()) {}

void AudioSystem::SetBackend(std::unique_ptr<MixerBackend> backend) {
    // A null backend leaves the present one in place, so Mixer() has something to return.
    if (backend) backend_ = std::move(backend);
}

RecordingMixer* AudioSystem::Recorder() {
    return dynamic_cast<RecordingMixer*>(backend_.get());
}

std::optional<Vector3> AudioSystem::ListenerPosition() {
    for (Listener* l : FindComponents<Listener>())
        if (l->ActiveAndEnabled()) return l->transform().Position();
    return std::nullopt;
}

} // namespace vorrowdun::engine
