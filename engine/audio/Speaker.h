// The audio components of scene objects: speakers (see SpeakerPlayback) and the listener that
// positional speakers are heard from, and the per-engine audio service that holds the mixer.
#pragma once

#include "engine/audio/Mixer.h"
#include "engine/audio/SpeakerPlayback.h"
#include "engine/core/Component.h"
#include "engine/math/Vector.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace vorrowdun::engine {

class Speaker : public Component, public SpeakerPlayback {
public:
    Speaker();
    // A destroyed speaker's sounds end with it (also when its scene unloads).
    ~Speaker() override;

protected:
    // A speaker whose object is hidden, or that is switched off, falls silent.
    void OnDisable() override;

private:
    [[nodiscard]] double        Now() const override;
    [[nodiscard]] MixerBackend& Mixer() override;
    [[nodiscard]] bool          InRange() const override;
    [[nodiscard]] std::string   Label() const override;
    [[nodiscard]] std::uint64_t SpeakerId() const override { return id_; }

    std::uint64_t id_;
};

// Where positional speakers are heard from: usually on the main camera or the player. The
// first active, enabled one counts; with none, positional speakers are silent.
class Listener : public Component {};

class AudioSystem {
public:
    // Starts with the headless backend, which records.
    AudioSystem();

    // The backend voices go to; set it before anything plays.
    void                        SetBackend(std::unique_ptr<MixerBackend> backend);
    [[nodiscard]] MixerBackend& Mixer() { return *backend_; }
    // The headless backend, or nullptr when another is in use.
    [[nodiscard]] RecordingMixer* Recorder();

    [[nodiscard]] static std::optional<Vector3> ListenerPosition();

private:
    friend class Speaker;
    std::unique_ptr<MixerBackend> backend_;
    std::uint64_t                 nextSpeaker_ = 1;
};

} // namespace vorrowdun::engine
