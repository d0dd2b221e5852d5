/*
 * Plays named clip states against a clock given by the caller. Play, FadeTo, Blend and the
 * triggers only set a state's flags, weight and fade rate; Evaluate then moves the playing states
 * on by the time since the last evaluation and fires the events they crossed, and SamplePose mixes
 * their tracks into one offset per part. SamplePose belongs after Evaluate, since a state that was
 * started but not yet evaluated gives no pose.
 */
#include "engine/anim/AnimationPlayer.h"

#include <algorithm>
#include <cmath>

namespace vorrowdun::engine {

AnimationPlayer::AnimationPlayer(Clock clock) : clock_(std::move(clock)) {
    lastEvaluatedAt_ = clock_();
}

// Shifts the stored times by the gap between the two clocks, so no state jumps. With the old clock
// at 10, the last evaluation at 9 and the new clock at 100, the shift is 90 and the last
// evaluation becomes 99, still one second ago.
void AnimationPlayer::SetClock(Clock clock) {
    const double before = clock_();
    clock_              = std::move(clock);
    const double by     = clock_() - before;
    lastEvaluatedAt_ += by;
    for (auto& s : states_) s->startedAt_ += by;
}

AnimationState& AnimationPlayer::AddClip(const AnimationClip& clip, std::string stateName) {
    if (stateName.empty()) stateName = clip.name;
    AnimationState* s = State(stateName);
    if (s) {
        // A known name reuses its state object. Halt raises the run number, so events still queued
        // from the clip about to be replaced are dropped before their pointers are followed.
        Halt(*s);
    } else {
        // Each state has its own allocation, so references to it hold while the list grows, even
        // when an event adds a state during Evaluate.
        states_.push_back(std::make_unique<AnimationState>());
        s = states_.back().get();
    }
    s->name_  = std::move(stateName);
    s->clip_  = clip;
    s->speed_ = clip.speed;
    s->layer_ = clip.layer;
    s->wrap_  = clip.wrap;
    std::stable_sort(s->clip_.events.begin(), s->clip_.events.end(),
                     [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
    keyed_ = keyed_ || !s->clip_.tracks.empty();
    return *s;
}

AnimationState* AnimationPlayer::State(std::string_view name) {
    for (auto& s : states_)
        if (s->name_ == name) return s.get();
    return nullptr;
}

const AnimationState* AnimationPlayer::State(std::string_view name) const {
    for (const auto& s : states_)
        if (s->name_ == name) return s.get();
    return nullptr;
}

AnimationState* AnimationPlayer::Named(std::string_view name) {
    AnimationState* s = State(name);
    if (!s) OnUnknownState(name);
    return s;
}

void AnimationPlayer::Start(AnimationState& s) {
    s.playing_       = true;
    s.evaluated_     = false;
    s.time_          = 0.0;
    s.startedAt_     = clock_();
    s.weight_        = 0.0f;
    s.targetWeight_  = 1.0f;
    s.fadeRate_      = 0.0f;
    // A state started by an event carries the current pass number, which makes the running
    // Evaluate skip it; its time begins to move in the next one.
    s.startedInPass_ = evaluating_ ? pass_ : 0;
    ++s.run_;
}

void AnimationPlayer::Halt(AnimationState& s) {
    s.playing_      = false;
    s.evaluated_    = false;
    s.time_         = 0.0;
    s.weight_       = 0.0f;
    s.targetWeight_ = 0.0f;
    s.fadeRate_     = 0.0f;
    ++s.run_;
}

// Touches only playing states on the same layer. The fade rate is for a full unit of weight: a
// state at 0.5 faded over 2 seconds is gone after 1.
void AnimationPlayer::StopLayerExcept(const AnimationState& keep, bool fade, float seconds) {
    for (auto& s : states_) {
        if (s.get() == &keep || !s->playing_ || s->layer_ != keep.layer_) continue;
        if (fade && seconds > 0.0f) {
            s->targetWeight_ = 0.0f;
            s->fadeRate_     = 1.0f / seconds;
        } else {
            Halt(*s);
        }
    }
}

bool AnimationPlayer::Play(std::string_view name) {
    AnimationState* s = Named(name);
    if (!s) return false;
    // A state that is already playing keeps its time and only gets full weight; it does not start
    // over.
    if (!s->playing_) Start(*s);
    s->weight_       = 1.0f;
    s->targetWeight_ = 1.0f;
    s->fadeRate_     = 0.0f;
    StopLayerExcept(*s, false, 0.0f);
    return true;
}

bool AnimationPlayer::FadeTo(std::string_view name, float seconds) {
    AnimationState* s = Named(name);
    if (!s) return false;
    if (!s->playing_) Start(*s);
    s->targetWeight_ = 1.0f;
    if (seconds > 0.0f) {
        s->fadeRate_ = 1.0f / seconds;
    } else {
        s->weight_   = 1.0f;
        s->fadeRate_ = 0.0f;
    }
    StopLayerExcept(*s, true, seconds);
    return true;
}

// Unlike Play and FadeTo, this leaves the other states of the layer alone. A negative weight
// counts as 0, and a weight of 0 with no fade time halts the state at once.
bool AnimationPlayer::Blend(std::string_view name, float weight, float seconds) {
    AnimationState* s = Named(name);
    if (!s) return false;
    if (!s->playing_) Start(*s);
    s->targetWeight_ = std::max(weight, 0.0f);
    if (seconds > 0.0f) {
        s->fadeRate_ = 1.0f / seconds;
    } else {
        s->weight_   = s->targetWeight_;
        s->fadeRate_ = 0.0f;
        if (s->targetWeight_ <= 0.0f) Halt(*s);
    }
    return true;
}

void AnimationPlayer::Stop(std::string_view name) {
    if (AnimationState* s = State(name)) Halt(*s);
}

void AnimationPlayer::StopAll() {
    for (auto& s : states_) Halt(*s);
}

bool AnimationPlayer::IsPlaying(std::string_view name) const {
    const AnimationState* s = State(name);
    return s && s->playing_;
}

bool AnimationPlayer::IsPlaying() const {
    return std::any_of(states_.begin(), states_.end(), [](const auto& s) { return s->playing_; });
}

void AnimationPlayer::PlayDefaultIfIdle() {
    if (!defaultState_.empty() && !IsPlaying()) Play(defaultState_);
}

void AnimationPlayer::AddTrigger(std::string trigger, std::string stateName) {
    triggers_[std::move(trigger)] = std::move(stateName);
}

bool AnimationPlayer::SetTrigger(std::string_view trigger) {
    // The count is taken before the lookup, so triggers without a mapped state are counted too.
    lastTrigger_ = std::string(trigger);
    auto count   = triggerCounts_.find(trigger);
    if (count == triggerCounts_.end()) count = triggerCounts_.emplace(std::string(trigger), 0).first;
    ++count->second;

    const auto it = triggers_.find(trigger);
    if (it == triggers_.end()) return false;
    AnimationState* s = Named(it->second);
    if (!s) return false;
    // Play would leave a running state's time as it is, so the halt is what makes a repeated
    // trigger restart the clip from 0.
    Halt(*s);
    return Play(it->second);
}

int AnimationPlayer::TriggerCount(std::string_view trigger) const {
    const auto it = triggerCounts_.find(trigger);
    return it == triggerCounts_.end() ? 0 : it->second;
}

// Marks the time up to now as already evaluated, so the states do not advance through it.
void AnimationPlayer::Skip() {
    lastEvaluatedAt_ = clock_();
}

void AnimationPlayer::Advance(AnimationState& s, double now, std::vector<Fired>& fired) {
    // A state started between two evaluations moves only by its own share: last evaluation at 0.9,
    // start at 1.0 and now at 1.2 give 0.2 seconds.
    const double from    = std::max(lastEvaluatedAt_, s.startedAt_);
    const double elapsed = std::max(now - from, 0.0);
    const bool   first   = !s.evaluated_;
    const bool   fires   = !s.FadingOut();
    const double length  = s.clip_.length;
    const double t0      = s.time_;
    double       t1      = t0 + elapsed * static_cast<double>(s.speed_);
    bool         ended   = false;

    // An event fires when the time crosses it: (t0, t1], and [0, t1] on the first evaluation
    // so that an event at time 0 fires.
    const auto crossed = [&](double at) { return (first ? at >= t0 : at > t0) && at <= t1; };

    // A looping state's time is never wrapped here; each event is tested once per lap instead.
    // With length 2 and time going from 1.5 to 4.25, laps 0 to 2 are tried, and an event at 0.25
    // fires at 2.25 and 4.25.
    if (s.wrap_ == WrapMode::Loop && length > 0.0) {
        if (fires && t1 >= t0) {
            const auto lastLap = static_cast<std::int64_t>(std::floor(t1 / length));
            for (auto lap = static_cast<std::int64_t>(std::floor(t0 / length)); lap <= lastLap; ++lap)
                for (const AnimationEvent& e : s.clip_.events)
                    if (e.time >= 0.0f && e.time <= s.clip_.length &&
                        crossed(static_cast<double>(lap) * length + e.time))
                        fired.push_back({&e, s.run_});
        }
    } else {
        // The time stops at the length. A HoldLast state then has equal start and end times in
        // later passes, so an event at the very end does not fire again.
        if (t1 >= length) {
            t1    = length;
            ended = s.wrap_ == WrapMode::Once;
        }
        if (fires)
            for (const AnimationEvent& e : s.clip_.events)
                if (crossed(e.time)) fired.push_back({&e, s.run_});
    }

    s.time_      = t1;
    s.evaluated_ = true;

    if (s.fadeRate_ > 0.0f) {
        // Fades run on elapsed clock time, so the clip's speed does not change them.
        const auto step = static_cast<float>(elapsed) * s.fadeRate_;
        if (s.weight_ < s.targetWeight_) {
            s.weight_ = std::min(s.weight_ + step, s.targetWeight_);
        } else {
            s.weight_ = std::max(s.weight_ - step, s.targetWeight_);
        }
        if (s.weight_ == s.targetWeight_) s.fadeRate_ = 0.0f;
    }
    if (ended || (s.targetWeight_ <= 0.0f && s.weight_ <= 0.0f)) {
        // The pass and weight at the end are kept so that SamplePose can still show the last frame
        // after this pass.
        s.endedInPass_ = pass_;
        s.endWeight_   = s.weight_;
        // The run stays the same, so the events crossed on the way to the end still fire.
        s.playing_   = false;
        s.evaluated_ = false;
        s.time_      = 0.0;
        s.weight_    = 0.0f;
        s.fadeRate_  = 0.0f;
    }
}

void AnimationPlayer::Evaluate(const EventSink& sink) {
    const double now = clock_();
    evaluating_      = true;
    // Raised before any state advances, so that states started by this pass's events can be told
    // from those started earlier.
    ++pass_;
    std::vector<Fired> fired;
    // Index loop: an event may add states.
    for (std::size_t i = 0; i < states_.size(); ++i) {
        AnimationState& s = *states_[i];
        if (!s.playing_ || s.startedInPass_ == pass_) continue;
        fired.clear();
        // The state is fully advanced, perhaps even ended, before its events are delivered, so
        // what an event does to it is not overwritten.
        Advance(s, now, fired);
        for (const Fired& f : fired) {
            // An event may stop, restart or fade out its own state: the rest of its events
            // then stay silent.
            if (s.run_ != f.run || s.FadingOut()) break;
            sink(*f.event);
        }
    }
    // Set only after the loop, because Advance measures from the previous value.
    lastEvaluatedAt_ = now;
    evaluating_      = false;
}

namespace {

// What one layer, then the layers so far, give one target's channel.
struct Channel {
    Vector3 sum;
    float   weight = 0.0f;
    Vector3 value; // over the layers below
    bool    given = false;

    void Add(std::optional<Vector3> v, float w, Vector3 rest) {
        if (v) {
            // Offsets are summed as differences from rest, 0 for move and turn and 1 for scale.
            sum += (*v - rest) * w;
            weight += w;
        }
    }
    // The layer covers what lies below as far as its weight goes.
    void EndLayer() {
        if (weight > 0.0f) {
            // Weights of 1 or more are averaged and hide the layers below. With less, the sum is
            // already weighted: an offset of 8 at weight 0.25 over a value of 4 gives 4 * 0.75 + 2
            // = 5.
            value = weight >= 1.0f ? sum / weight : value * (1.0f - weight) + sum;
            given = true;
        }
        sum    = {};
        weight = 0.0f;
    }
};

struct Target {
    std::string name;
    Channel     move, turn, scale;
};

} // namespace

void AnimationPlayer::SamplePose(std::vector<PoseSample>& out) const {
    out.clear();
    if (!keyed_) return;
    struct Giving {
        const AnimationState* state;
        float                 time;
        float                 weight;
    };
    std::vector<Giving> giving;
    for (const auto& s : states_) {
        if (s->clip_.tracks.empty()) continue;
        const float length = s->clip_.length;
        if (s->playing_ && s->evaluated_ && s->weight_ > 0.0f) {
            auto t = static_cast<float>(s->time_);
            // Brings the unwrapped loop time back into the clip: 4.25 with length 2 is sampled at
            // 0.25.
            if (s->wrap_ == WrapMode::Loop && length > 0.0f) t = std::fmod(t, length);
            giving.push_back({s.get(), std::min(t, length), s->weight_});
        } else if (!s->playing_ && s->endedInPass_ == pass_ && pass_ != 0 && s->endWeight_ > 0.0f) {
            // A state that ended in the latest pass gives its final frame once more; the next
            // Evaluate raises the pass number and drops it.
            giving.push_back({s.get(), length, s->endWeight_});
        }
    }
    // Groups the states by layer, lowest first, as the loop below needs to lay each layer over the
    // earlier ones.
    std::stable_sort(giving.begin(), giving.end(),
                     [](const Giving& a, const Giving& b) { return a.state->layer_ < b.state->layer_; });

    std::vector<Target> targets;
    const auto          target = [&](const std::string& name) -> Target& {
        for (Target& t : targets)
            if (t.name == name) return t;
        targets.push_back({name, {}, {}, {}});
        return targets.back();
    };
    const Vector3 one = Vector3::One();
    for (std::size_t i = 0; i < giving.size();) {
        const int layer = giving[i].state->layer_;
        for (; i < giving.size() && giving[i].state->layer_ == layer; ++i)
            for (const PoseTrack& track : giving[i].state->clip_.tracks) {
                // The reference is good only until the next lookup, which may grow the list.
                Target& t = target(track.part);
                t.move.Add(track.Move(giving[i].time), giving[i].weight, {});
                t.turn.Add(track.Turn(giving[i].time), giving[i].weight, {});
                t.scale.Add(track.Scale(giving[i].time), giving[i].weight, one);
            }
        // Targets this layer did not touch have weight 0 and keep their value from below.
        for (Target& t : targets) {
            t.move.EndLayer();
            t.turn.EndLayer();
            t.scale.EndLayer();
        }
    }
    for (const Target& t : targets) {
        PoseSample sample{t.name, {}, {}, {}};
        if (t.move.given) sample.move = t.move.value;
        if (t.turn.given) sample.turn = t.turn.value;
        // Adds back the rest scale of 1 taken off in Add. A channel that nothing gave stays empty,
        // which differs from an offset of zero.
        if (t.scale.given) sample.scale = t.scale.value + one;
        out.push_back(std::move(sample));
    }
}

} // namespace vorrowdun::engine
