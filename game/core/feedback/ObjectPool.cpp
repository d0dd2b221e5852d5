/*
 * Hands out effect instances by reusing hidden ones and making new ones when none is free. Nothing
 * is checked out or returned explicitly: the active flag alone marks an instance as taken, and
 * hiding it by any route frees it. A request looks for a free instance, sets its place and other
 * values, and only then activates it, because activation starts its behaviour. A pointer kept
 * after the instance was hidden may therefore refer to an effect that now serves another request.
 */
#include "game/core/feedback/ObjectPool.h"

#include "engine/core/Template.h"
#include "game/core/feedback/FollowTarget.h"
#include "game/core/feedback/LifeTime.h"
#include "game/world/structures/ProjectileBase.h"

namespace vorrowdun {

using engine::GameObject;
using engine::Transform;
using engine::Vector3;

namespace {

// An effect without a ProjectileBase is left as it is and is still shown by the caller.
void HandProjectile(GameObject& effect, Transform& target, float power) {
    if (ProjectileBase* projectile = effect.GetComponent<ProjectileBase>())
        projectile->SetValue(target, power);
}

} // namespace

GameObject* ObjectPool::Make(Vector3 position) {
    GameObject* effect =
        engine::Instantiate("Effect/" + name, position, engine::Quaternion::Identity(), &transform());
    // Only instances that were really made enter the list; a failed one leaves the pool unchanged
    // and gives nullptr.
    if (effect) objectPool.emplace_back(effect);
    return effect;
}

void ObjectPool::CreateEffect() {
    if (GameObject* effect = Make(transform().Position())) effect->SetActive(false);
}

GameObject* ObjectPool::FirstFree() const {
    // The scan runs in creation order: with instance 0 shown and 1 and 2 hidden, it returns 1.
    // References whose object is gone are skipped, but keep their place in the list.
    for (const engine::Ref<GameObject>& effect : objectPool)
        if (effect && !effect->ActiveSelf()) return effect.Get();
    return nullptr;
}

// Does not activate anything: the instance comes out of Make already shown, unlike in
// CreateEffect, which hides it.
GameObject* ObjectPool::AddEffect(Transform& point, bool rotateOn) {
    GameObject* effect = Make(point.Position());
    if (!effect) return nullptr;
    effect->transform().SetPosition(point.Position());
    if (rotateOn) effect->transform().SetRotation(point.Rotation());
    return effect;
}

GameObject* ObjectPool::AddEffect(Vector3 point) {
    GameObject* effect = Make(point);
    if (effect) effect->transform().SetPosition(point);
    return effect;
}

GameObject* ObjectPool::OnEffect(Transform& point) {
    GameObject* effect = FirstFree();
    if (!effect) return AddEffect(point, false);
    effect->transform().SetPosition(point.Position());
    effect->SetActive(true);
    return effect;
}

GameObject* ObjectPool::OnEffect(Vector3 point) {
    GameObject* effect = FirstFree();
    if (!effect) return AddEffect(point);
    effect->transform().SetPosition(point);
    effect->SetActive(true);
    return effect;
}

GameObject* ObjectPool::OnRotateEffect(Transform& point) {
    GameObject* effect = FirstFree();
    if (!effect) return AddEffect(point, true);
    effect->transform().SetPosition(point.Position());
    effect->transform().SetRotation(point.Rotation());
    effect->SetActive(true);
    return effect;
}

// The same request as the plain one; the separate name marks that the caller is expected to keep
// the result.
GameObject* ObjectPool::OnAndReturnEffect(Transform& point) {
    return OnEffect(point);
}

GameObject* ObjectPool::OnEffect(Transform& point, Transform& target, float power) {
    GameObject* effect = FirstFree();
    if (!effect) {
        // A new one is made hidden, like those made at start, so that it knows its target
        // before it is shown and flies.
        CreateEffect();
        // Finds the instance just added, since the first search showed that no other was free. It
        // is still nullptr if the template could not be made.
        effect = FirstFree();
        if (!effect) return nullptr;
    }
    effect->transform().SetPosition(point.Position());
    effect->transform().SetRotation(point.Rotation());
    // The target and power must be set before the activation below, so that a reused projectile
    // does not start with those of its previous flight.
    HandProjectile(*effect, target, power);
    effect->SetActive(true);
    return effect;
}

GameObject* ObjectPool::OnEffect(Transform& point, float time) {
    GameObject* effect = FirstFree();
    if (!effect) {
        effect = AddEffect(point, false);
        // The new instance began counting its template's life when it was made: count again.
        if (LifeTime* life = effect ? effect->GetComponent<LifeTime>() : nullptr) life->CountAgain(time);
        return effect;
    }
    effect->transform().SetPosition(point.Position());
    // Set while the effect is still hidden, because LifeTime starts its countdown from OnEnable.
    // With a time of 3, the activation below starts a wait of 3 seconds, so CountAgain is not
    // needed here.
    if (LifeTime* life = effect->GetComponent<LifeTime>()) life->lifeTime = time;
    effect->SetActive(true);
    return effect;
}

GameObject* ObjectPool::OnEffectAndFollow(Transform& point, bool rotateOn) {
    GameObject* effect = FirstFree();
    if (!effect) {
        effect = AddEffect(point, false);
    } else {
        effect->transform().SetPosition(point.Position());
        effect->SetActive(true);
    }
    // Covers both the new and the reused instance. An effect without a FollowTarget simply stays
    // where it was placed.
    if (FollowTarget* follow = effect ? effect->GetComponent<FollowTarget>() : nullptr)
        follow->StartFollowing(point, rotateOn);
    return effect;
}

} // namespace vorrowdun
