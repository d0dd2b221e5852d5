// The named states of one animated object: play, cross-fade and blend by state name, per-state
// speed, layer and wrap, trigger-driven state selection for interface animators, the
// evaluation that advances the states and fires the events their clips cross, and the pose
// their keyframes give the object's parts.
#pragma once

#include "engine/anim/AnimationClip.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vorrowdun::engine {

class AnimationPlayer;

// One target's pose after an evaluation, as offsets from its rest pose (see PoseKey): a channel
// is there only when a state that plays keys it.
struct PoseSample {
    std::string            target; // a part's name, or PoseTrack::kSelf
    std::optional<Vector3> move;
    std::optional<Vector3> turn;
    std::optional<Vector3> scale; // a multiplier
};

// One state: a clip with its own time, speed, layer, wrap and weight.
class AnimationState {
public:
    [[nodiscard]] const std::string&   Name() const { return name_; }
    [[nodiscard]] const AnimationClip& Clip() const { return clip_; }
    [[nodiscard]] float                Length() const { return clip_.length; }

    [[nodiscard]] float    Speed() const { return speed_; }
    void                   SetSpeed(float speed) { speed_ = speed; }
    [[nodiscard]] int      Layer() const { return layer_; }
    void                   SetLayer(int layer) { layer_ = layer; }
    [[nodiscard]] WrapMode Wrap() const { return wrap_; }
    void                   SetWrap(WrapMode wrap) { wrap_ = wrap; }

    [[nodiscard]] bool Playing() const { return playing_; }
    // Playing, with its weight on its way to 0: it fires no events and stops at weight 0.
    [[nodiscard]] bool  FadingOut() const { return playing_ && targetWeight_ <= 0.0f; }
    [[nodiscard]] float Weight() const { return weight_; }
    // Clip time since the state started; a looping state's time runs on past its length.
    [[nodiscard]] double Time() const { return time_; }

private:
    friend class AnimationPlayer;

    // One target's pose after an evaluation, as offsets from its rest pose (see PoseKey): a channel
    // is there only when a state that plays keys it.
    struct PoseSample {
        std::string            target; // a part's name, or PoseTrack::kSelf
        std::optional<Vector3> move;
        std::optional<Vector3> turn;
        std::optional<Vector3> scale; // a multiplier
    };

    std::string   name_;
    AnimationClip clip_;
    float         speed_ = 1.0f;
    int           layer_ = 0;
    WrapMode      wrap_  = WrapMode::Once;

    bool          playing_       = false;
    bool          evaluated_     = false; // its first evaluation has happened
    double        time_          = 0.0;
    double        startedAt_     = 0.0;
    float         weight_        = 0.0f;
    float         targetWeight_  = 0.0f;
    float         fadeRate_      = 0.0f; // weight per second; 0 = at its target already
    std::uint64_t run_           = 0;    // bumped on every start and stop
    std::uint64_t startedInPass_ = 0;
    std::uint64_t endedInPass_   = 0; // the evaluation that reached its end, and its weight then
    float         endWeight_     = 0.0f;
};

class AnimationPlayer {
public:
    // `clock` gives the current scaled time in seconds.
    using Clock = std::function<double()>;
    // Receives each event an evaluation fires, in firing order.
    using EventSink = std::function<void(const AnimationEvent&)>;

    explicit AnimationPlayer(Clock clock);
    virtual ~AnimationPlayer() = default;
    // Takes its time from another clock from now on; the states go on from where they are.
    void SetClock(Clock clock);
    AnimationPlayer(const AnimationPlayer&)            = delete;
    AnimationPlayer& operator=(const AnimationPlayer&) = delete;

    // Adds a state for `clip`, named `stateName` or else after the clip. A state of that name
    // is replaced (stopped first).
    AnimationState&                     AddClip(const AnimationClip& clip, std::string stateName = {});
    [[nodiscard]] AnimationState*       State(std::string_view name);
    [[nodiscard]] const AnimationState* State(std::string_view name) const;

    // Plays the state at full weight at once and stops the other states of its layer; a state
    // already playing keeps its time. False (nothing changes) for an unknown name.
    bool Play(std::string_view name);
    // Fades the state in over `seconds` and the other states of its layer out; a state already
    // playing or fading in is not restarted. 0 seconds switches at once.
    bool FadeTo(std::string_view name, float seconds);
    // Moves the state's weight to `weight` over `seconds` without touching the other states;
    // the default is full weight at once.
    bool               Blend(std::string_view name, float weight = 1.0f, float seconds = 0.0f);
    void               Stop(std::string_view name);
    void               StopAll();
    [[nodiscard]] bool IsPlaying(std::string_view name) const;
    [[nodiscard]] bool IsPlaying() const; // any state

    // The state played when the object is enabled with nothing playing.
    void                             SetDefaultState(std::string name) { defaultState_ = std::move(name); }
    [[nodiscard]] const std::string& DefaultState() const { return defaultState_; }
    void                             PlayDefaultIfIdle();

    // Interface animators: a trigger selects a state, which starts again from its beginning.
    void AddTrigger(std::string trigger, std::string stateName);
    // True when the trigger selected a state; unknown triggers are counted and change nothing.
    bool                             SetTrigger(std::string_view trigger);
    [[nodiscard]] int                TriggerCount(std::string_view trigger) const;
    [[nodiscard]] const std::string& LastTrigger() const { return lastTrigger_; }

    // Advances every playing state to the clock's time and fires the events each crosses.
    // States started while an evaluation runs (from an event) are first evaluated by the next.
    void Evaluate(const EventSink& sink);
    // A frame in which the object is not animated: the states' times stand still.
    void Skip();

    // The pose the states give their targets as the last evaluation left them: within a layer
    // the states blend by weight, and a higher layer covers the ones below as far as its
    // weight goes (a layer under full weight blends towards the rest pose). A state that ended
    // in that evaluation still gives its last frame. Targets no playing state keys are left out.
    void               SamplePose(std::vector<PoseSample>& out) const;
    [[nodiscard]] bool HasKeys() const { return keyed_; }

protected:
    // Play, FadeTo, Blend or a trigger named a state this player does not have.
    virtual void OnUnknownState(std::string_view /*name*/) {}

private:
    struct Fired {
        const AnimationEvent* event;
        std::uint64_t         run;
    };

    // State(name), telling OnUnknownState when there is none.
    AnimationState* Named(std::string_view name);
    void            Start(AnimationState& s);
    void            Halt(AnimationState& s);
    void            StopLayerExcept(const AnimationState& keep, bool fade, float seconds);
    void            Advance(AnimationState& s, double now, std::vector<Fired>& fired);

    Clock                                           clock_;
    std::vector<std::unique_ptr<AnimationState>>    states_;
    std::map<std::string, std::string, std::less<>> triggers_;
    std::map<std::string, int, std::less<>>         triggerCounts_;
    std::string                                     defaultState_;
    std::string                                     lastTrigger_;
    double                                          lastEvaluatedAt_ = 0.0;
    std::uint64_t                                   pass_            = 0;
    bool                                            evaluating_      = false;
    bool                                            keyed_           = false; // a clip has keyframes
};

} // namespace vorrowdun::engine
