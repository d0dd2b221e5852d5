/*
 * Evaluates a scene object's animation states at the frame's animation step, delivers the events
 * they cross to its components and writes the resulting pose onto its transforms. Enabling an
 * animator adds it to the list that step walks; disabling stops its states and empties its entry,
 * which the end of a step drops. Events go out before the pose is applied, so a handler can hide
 * the object in between. A part's rest pose is captured when it is first needed, and later poses
 * are offsets from that.
 */
#include "engine/anim/Animator.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Message.h"
#include "engine/core/Time.h"
#include "engine/render/Renderer.h"
#include "engine/render/Resources.h"

#include <algorithm>

namespace vorrowdun::engine {

Animator::Animator() : AnimationPlayer([] { return Time::Now(); }) {}

void Animator::SetUnscaledTime(bool unscaled) {
    if (unscaled == unscaled_) return;
    unscaled_ = unscaled;
    if (unscaled) {
        SetClock([] { return Time::UnscaledNow(); });
    } else {
        SetClock([] { return Time::Now(); });
    }
}

AnimationState* Animator::AddClip(std::string_view manifestClip, std::string stateName) {
    const AnimationClip* clip = Resources::Clip(manifestClip);
    if (!clip) {
        Log::Warn("Animator on \"" + gameObject().Name() + "\": no clip \"" + std::string(manifestClip) +
                  "\" in the manifest");
        return nullptr;
    }
    return &AddClip(*clip, std::move(stateName));
}

void Animator::OnEnable() {
    GetService<AnimationSystem>().Add(*this);
    // Skip comes before the default state starts, so the time spent disabled is not taken for
    // animation time.
    Skip();
    PlayDefaultIfIdle();
}

void Animator::OnDisable() {
    StopAll();
    GetService<AnimationSystem>().Remove(*this);
}

void Animator::OnUnknownState(std::string_view name) {
    Log::Warn("Animator on \"" + gameObject().Name() + "\": no state \"" + std::string(name) + "\"");
}

void Animator::Animate(const Camera* mainCamera) {
    if (culling_ == AnimationCulling::OnlyWhileVisible &&
        !(mainCamera && mainCamera->Sees(transform().Position()))) {
        Skip();
        return;
    }
    Evaluate([this](const AnimationEvent& e) {
        // An event may hide the object (a window closing itself): the rest are not delivered.
        if (!ActiveAndEnabled()) return;
        // A copy: a handler may replace the clip that holds the event while the others wait.
        const AnimationEvent event = e;
        DeliverByName(gameObject(), event.function, event.arg);
    });
    // Asked again because an event just delivered may have disabled the object, whose parts should
    // then stay as they are.
    if (HasKeys() && ActiveAndEnabled()) ApplyPose();
}

namespace {

// Walks depth first and keeps going below a match, so equal names at different depths are all
// found; the root itself is not tested.
void FindDescendants(Transform& root, std::string_view name, std::vector<Transform*>& found) {
    for (int i = 0; i < root.ChildCount(); ++i) {
        Transform* child = root.GetChild(i);
        if (child->gameObject().Name() == name) found.push_back(child);
        FindDescendants(*child, name, found);
    }
}

} // namespace

// The rest pose is read once per name and kept, before any offset touches the part. A name without
// parts is kept too, which saves searching the tree again every frame. The reference returned
// holds only until the next new name grows the list.
Animator::Bound& Animator::Bind(const std::string& name) {
    for (Bound& b : bound_)
        if (b.name == name) return b;
    std::vector<Transform*> parts;
    if (name == PoseTrack::kSelf)
        parts.push_back(&transform());
    else
        FindDescendants(transform(), name, parts);
    Bound b{name, {}};
    for (Transform* part : parts)
        b.pieces.push_back(
            {Ref<Transform>(part), part->LocalPosition(), part->LocalRotation(), part->LocalScale()});
    bound_.push_back(std::move(b));
    return bound_.back();
}

// Offsets go onto the stored rest pose, not the current one, so they don't add up: a rest x of 2
// with a move of 0.5 gives 2.5 on every frame. A channel the sample lacks leaves that property
// alone.
void Animator::ApplyPose() {
    SamplePose(pose_);
    for (const PoseSample& sample : pose_) {
        const Quaternion turn = sample.turn ? Quaternion::FromEuler(*sample.turn) : Quaternion();
        for (const Piece& piece : Bind(sample.target).pieces) {
            Transform* part = piece.part.Get();
            if (!part) continue;
            // The animator's own transform takes turn and scale from its keys, but not movement.
            if (sample.move && part != &transform()) {
                const Vector3 p = piece.position + *sample.move;
                if (!(part->LocalPosition() == p)) part->SetLocalPosition(p);
            }
            if (sample.turn) {
                const Quaternion q = piece.rotation * turn;
                if (!(part->LocalRotation() == q)) part->SetLocalRotation(q);
            }
            if (sample.scale) {
                const Vector3 s{piece.scale.x * sample.scale->x, piece.scale.y * sample.scale->y,
                                piece.scale.z * sample.scale->z};
                if (!(part->LocalScale() == s)) part->SetLocalScale(s);
            }
        }
    }
}

AnimationSystem::AnimationSystem() {
    Engine::Current().AddStepHandler(FrameStep::Animation, [this] { Step(); });
}

void AnimationSystem::Add(Animator& animator) {
    animators_.emplace_back(animator);
}

// The entry is emptied rather than erased, because an event may disable an animator while Step is
// walking the list by index.
void AnimationSystem::Remove(const Animator& animator) {
    for (Ref<Animator>& r : animators_)
        if (r.Get() == &animator) r.Reset();
}

void AnimationSystem::Step() {
    const Camera* main = Camera::Main();
    // Animators enabled by an event of this step start with the next one.
    const std::size_t count = animators_.size();
    // Indexed, since an event that enables an animator can grow the list and invalidate iterators.
    for (std::size_t i = 0; i < count; ++i) {
        Animator* a = animators_[i].Get();
        if (a && a->ActiveAndEnabled()) a->Animate(main);
    }
    std::erase_if(animators_, [](const Ref<Animator>& r) { return !r; });
}

} // namespace vorrowdun::engine
