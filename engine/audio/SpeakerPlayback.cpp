/*
 * Tracks one main voice, which Play replaces, and a list of one-shots that may overlap it and each
 * other. Voices are started in the mixer, but whether one has ended is worked out here from the
 * clock and its clip's length. Volume and mute changes are pushed to the voices already started.
 */
#include "engine/audio/SpeakerPlayback.h"

#include <algorithm>

namespace vorrowdun::engine {

bool SpeakerPlayback::Heard() const {
    return !mute_ && (!positional_ || InRange());
}

bool SpeakerPlayback::Running(const Voice& v, bool loops) const {
    // A 2-second clip started at 10 runs until just before 12; a loop has no end.
    return loops || Now() - v.startedAt < static_cast<double>(v.clip.length);
}

VoiceId SpeakerPlayback::StartVoice(const SoundClip& clip, float scale, bool loop, bool oneShot) {
    VoiceStart start;
    start.clip      = clip.name;
    start.length    = clip.length;
    start.speaker   = Label();
    start.speakerId = SpeakerId();
    start.volume    = volume_ * scale;
    start.heard     = Heard();
    start.loop      = loop;
    start.oneShot   = oneShot;
    start.time      = Now();
    return Mixer().Start(start);
}

void SpeakerPlayback::PruneOneShots() {
    // Finished one-shots leave the list only here or in Stop, so callers prune before adding or
    // updating.
    std::erase_if(oneShots_, [this](const Voice& v) { return !Running(v, false); });
}

void SpeakerPlayback::PushVolumes() {
    const bool heard = Heard();
    if (main_) Mixer().SetVolume(main_->id, volume_, heard);
    PruneOneShots();
    // Each one-shot keeps its own scale: volume 0.5 with scale 0.5 sends 0.25.
    for (const Voice& v : oneShots_) Mixer().SetVolume(v.id, volume_ * v.scale, heard);
}

void SpeakerPlayback::SetVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    PushVolumes();
}

void SpeakerPlayback::SetMute(bool mute) {
    if (mute == mute_) return;
    mute_ = mute;
    PushVolumes();
}

void SpeakerPlayback::Play() {
    if (main_) Mixer().Stop(main_->id);
    main_.reset();
    paused_ = false;
    if (!clip_) return;
    // Remembers how this voice was started, so a later change to loop_ doesn't alter whether it
    // counts as running.
    mainLoops_ = loop_;
    main_      = Voice{StartVoice(*clip_, 1.0f, loop_, false), *clip_, Now(), 1.0f};
}

void SpeakerPlayback::PlayOneShot(const SoundClip& clip, float volumeScale) {
    PruneOneShots();
    oneShots_.push_back({StartVoice(clip, volumeScale, false, true), clip, Now(), volumeScale});
}

void SpeakerPlayback::Pause() {
    // A voice that has run out can't be paused, though main_ still holds it.
    if (!main_ || paused_ || !Running(*main_, mainLoops_)) return;
    paused_ = true;
    Mixer().Pause(main_->id);
}

void SpeakerPlayback::Stop() {
    if (main_) Mixer().Stop(main_->id);
    main_.reset();
    paused_ = false;
    PruneOneShots();
    for (const Voice& v : oneShots_) Mixer().Stop(v.id);
    oneShots_.clear();
}

bool SpeakerPlayback::IsPlaying() const {
    if (main_ && !paused_ && Running(*main_, mainLoops_)) return true;
    return std::any_of(oneShots_.begin(), oneShots_.end(),
                       [this](const Voice& v) { return Running(v, false); });
}

} // namespace vorrowdun::engine
