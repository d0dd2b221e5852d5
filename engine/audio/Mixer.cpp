/*
 * Makes no sound: it keeps each start in order and counts stops, while pauses and volume changes
 * leave no trace.
 */
#include "engine/audio/Mixer.h"

#include <algorithm>

namespace vorrowdun::engine {

VoiceId RecordingMixer::Start(const VoiceStart& voice) {
    plays_.push_back(voice);
    return next_++;
}

void RecordingMixer::Stop(VoiceId) {
    ++stops_;
}

void RecordingMixer::Pause(VoiceId) {}

void RecordingMixer::SetVolume(VoiceId, float, bool) {}

int RecordingMixer::Count(std::string_view clip) const {
    return static_cast<int>(
        std::count_if(plays_.begin(), plays_.end(), [&](const VoiceStart& v) { return v.clip == clip; }));
}

// The next id is not reset, so ids stay distinct across clears.
void RecordingMixer::Clear() {
    plays_.clear();
    stops_ = 0;
}

} // namespace vorrowdun::engine
