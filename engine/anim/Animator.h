// The animation component of a scene object: its named states (see AnimationPlayer), the
// events of their clips delivered by name to the object's components, the pose their keyframes
// give the object's parts (every descendant of the part's name, each moved from the pose it had
// when first animated: a boot named like the leg it is worn on moves with it), and whether it
// animates always or only while the main camera sees it.
// Interface animators are the same component with triggers that select states.
#pragma once

#include "engine/anim/AnimationPlayer.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"

#include <string>
#include <string_view>
#include <vector>

namespace vorrowdun::engine {

class Camera;

enum class AnimationCulling {
    Always           = 0,
    OnlyWhileVisible = 1, // inside the main camera's view volume; with no main camera, never
};

class Animator : public Component, public AnimationPlayer {
public:
    Animator();

    using AnimationPlayer::AddClip;
    // Adds a state for the manifest's clip of that name; nullptr (logged) when there is none.
    AnimationState* AddClip(std::string_view manifestClip, std::string stateName = {});

    [[nodiscard]] AnimationCulling Culling() const { return culling_; }
    void                           SetCulling(AnimationCulling culling) { culling_ = culling; }

    // On unscaled time it plays on while the time scale is 0: the windows that open and close
    // while the game stands still (the pause window, a window waiting for an ad). Switching
    // keeps every state where it is.
    [[nodiscard]] bool UnscaledTime() const { return unscaled_; }
    void               SetUnscaledTime(bool unscaled);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnUnknownState(std::string_view name) override;

private:
    friend class AnimationSystem;
    // One frame: evaluated and its events delivered, or skipped while culled.
    void Animate(const Camera* mainCamera);
    void ApplyPose();

    // A part the keyframes move, with the pose it had when first found.
    struct Piece {
        Ref<Transform> part;
        Vector3        position;
        Quaternion     rotation;
        Vector3        scale;
    };
    struct Bound {
        std::string        name;
        std::vector<Piece> pieces; // none: no descendant has that name
    };
    Bound& Bind(const std::string& name);

    AnimationCulling        culling_  = AnimationCulling::Always;
    bool                    unscaled_ = false;
    std::vector<Bound>      bound_;
    std::vector<PoseSample> pose_;
};

// The per-engine service that animates every enabled animator at the frame's animation step,
// in the order they were enabled.
class AnimationSystem {
public:
    AnimationSystem();

private:
    friend class Animator;
    void Add(Animator& animator);
    void Remove(const Animator& animator);
    void Step();

    std::vector<Ref<Animator>> animators_;
};

} // namespace vorrowdun::engine
