/*
 * Runs a meteor's fall and strike. OnStart begins the first fall and OnEnable the later ones; both
 * start PathUpdate, which lowers the object each frame, calls FireMeteor once at fireY and
 * switches the parent off at removeY.
 */
#include "game/world/environment/Meteor.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/core/feedback/EffectMngr.h"
#include "game/core/feedback/SoundMngr.h"
#include "game/core/player/PlayerCtrl.h"
#include "game/world/structures/BuildItem.h"

namespace vorrowdun {

namespace {

constexpr int   kExplodeEffect   = 41;
constexpr float kStructureFactor = 3.0f;

} // namespace

void Meteor::OnCreate() {
    thisTr = transform();
}

void Meteor::OnStart() {
    targetsInViewRadius.clear();
    firstSet = true;
    fire     = false;
    StartRoutine("PathUpdate", PathUpdate());
}

// Each later showing of the effect: from the top again.
void Meteor::OnEnable() {
    // Set before the early return, so that the first fall, begun in OnStart, is also timed from
    // its showing.
    fallStart_ = engine::Time::Now();
    if (!firstSet) return; // the first showing falls from its first frame on
    transform().SetLocalPosition({0.0f, kStartHeight, 0.0f});
    targetsInViewRadius.clear();
    fire = false;
    StartRoutine("PathUpdate", PathUpdate());
}

engine::Routine Meteor::PathUpdate() {
    if (SoundMngr::instance) SoundMngr::instance->HpUpSound();
    engine::Transform* parent = thisTr->Parent();
    // Each height is worked out from this fixed top, so the start position must be set before the
    // routine begins. From 7 at speed 4, y reaches 0 after 1.75 s and -3 after 2.5 s.
    const float        top    = thisTr->Position().y;
    for (;;) {
        co_await engine::NextFrame();
        // Straight down at `speed`, counted from the moment it was shown, so that a meteor whose
        // fall begins a frame late still strikes when it should.
        const auto      fallen = static_cast<float>(engine::Time::Now() - fallStart_) * speed;
        engine::Vector3 at     = thisTr->Position();
        at.y                   = top - fallen;
        thisTr->SetPosition(at);
        const float y = at.y;
        // The strike is tested first, so a long frame that passes both heights still strikes; the
        // putting away then waits for the next frame.
        if (y <= fireY && !fire) {
            FireMeteor();
            fire = true;
        } else if (y <= removeY) {
            if (parent) parent->gameObject().SetActive(false);
            co_return;
        }
    }
}

void Meteor::FireMeteor() {
    targetsInViewRadius.clear();
    for (engine::Collider* c : engine::QuerySphere(thisTr->Position(), range, targetMask))
        targetsInViewRadius.emplace_back(c);
    for (const engine::Ref<engine::Collider>& c : targetsInViewRadius) {
        if (!c) continue;
        engine::GameObject& obj = c->gameObject();
        if (obj.CompareTag("Player")) {
            if (auto* player = obj.GetComponent<PlayerCtrl>()) player->Hurt(power, true);
        } else if (obj.CompareTag("Structure")) {
            // The collider may sit on a child, so the BuildItem is looked for up the hierarchy. A
            // power of 20 costs a structure 60.
            if (auto* structure = obj.GetComponentInParent<BuildItem>())
                structure->Hurt(power * kStructureFactor);
        }
    }
    if (EffectMngr::instance) EffectMngr::instance->SetActiveObject(kExplodeEffect, *thisTr);
    if (SoundMngr::instance) SoundMngr::instance->CampfireSmoke();
}

} // namespace vorrowdun
