/*
 * Looks up a part's offset at a clip time. Move, Turn and Scale share one search and differ only
 * in the channel they name; the search stops at the first key at or past the time, so it relies on
 * keys in time order.
 */
#include "engine/anim/AnimationClip.h"

namespace vorrowdun::engine {

namespace {

// The channel straight between the two keys around `time` that give it.
std::optional<Vector3> Sample(const std::vector<PoseKey>& keys, float time,
                              std::optional<Vector3> PoseKey::*channel) {
    const PoseKey* before = nullptr;
    for (const PoseKey& k : keys) {
        if (!(k.*channel)) continue;
        if (k.time >= time) {
            if (!before || k.time <= before->time) return k.*channel;
            // Keys at 1 s and 3 s sampled at 1.5 s give t = 0.25, a quarter of the way from a to
            // b.
            const float   t = (time - before->time) / (k.time - before->time);
            const Vector3 a = *(before->*channel), b = *(k.*channel);
            return a + (b - a) * t;
        }
        before = &k;
    }
    if (before) return before->*channel;
    return std::nullopt;
}

} // namespace

std::optional<Vector3> PoseTrack::Move(float time) const {
    return Sample(keys, time, &PoseKey::move);
}

std::optional<Vector3> PoseTrack::Turn(float time) const {
    return Sample(keys, time, &PoseKey::turn);
}

std::optional<Vector3> PoseTrack::Scale(float time) const {
    return Sample(keys, time, &PoseKey::scale);
}

} // namespace vorrowdun::engine
