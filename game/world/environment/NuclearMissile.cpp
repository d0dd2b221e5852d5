#include "game/world/environment/NuclearMissile.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/core/feedback/EffectMngr.h"
#include "game/core/feedback/SoundMngr.h"
#include "game/core/run/RunEvents.h"
#include "game/core/run/VDSystem.h"
#include "game/data/Item.h"
#include "game/data/ItemDatabase.h"
#include "game/data/Natural.h"
#include "game/data/NaturalDatabase.h"
#include "game/world/creatures/CreatureBase.h"
#include "game/world/naturals/NaturalObject.h"

#include <algorithm>
#include <string>

namespace vorrowdun {

namespace {

constexpr int   kDustEffect = 36;
constexpr float kHitPause   = 0.01f;

// What a blast hits: a creature or a natural object, whichever collider of it was in reach.
struct BlastTarget {
    engine::Ref<CreatureBase>  creature;
    engine::Ref<NaturalObject> natural;
};

// Already down: a creature dead or hidden, a natural object hidden or felled. A billboard whose
// ad is pending stands at no HP and is still hit.
bool AlreadyDown(const BlastTarget& t) {
    if (t.creature) return !t.creature->isLive || !t.creature->gameObject().ActiveInHierarchy();
    if (!t.natural || !t.natural->gameObject().ActiveInHierarchy()) return true;
    if (t.natural->hp > 0.0f) return false;
    const NaturalDatabase* table = NaturalDatabase::instance.Get();
    return !table || table->NaturalAt(t.natural->naturalID).naturalType != NaturalType::Billboard;
}

} // namespace

void NuclearMissile::OnCreate() {
    if (engine::Transform* trail = transform().Find(kTrailPath)) missileTr = *trail;
}

void NuclearMissile::OnStart() {
    firstSet = true;
    if (const VDSystem* vd = VDSystem::Find(); vd && vd->database)
        power = vd->database->ItemAt(kItemID)->itemPower;
    Launch();
}

void NuclearMissile::OnEnable() {
    if (firstSet) Launch(); // the first showing launches at its first frame
}

void NuclearMissile::Launch() {
    if (missileTr) {
        missileTr->gameObject().SetActive(true);
        missileTr->SetLocalPosition({0.0f, kTrailHeight, 0.0f});
    }
    fire = false;
    targetsInViewRadius.clear();
    if (SoundMngr* speakers = SoundMngr::instance.Get())
        speakers->Play3DSound(speakers->nuclearStart, transform().Position());
    StartRoutine("PathUpdate", PathUpdate());
}

engine::Routine NuclearMissile::PathUpdate() {
    if (!missileTr) co_return;
    for (;;) {
        co_await engine::NextFrame{};
        missileTr->Translate(engine::Vector3{0.0f, -speed * engine::Time::Delta(), 0.0f});
        const float y = missileTr->Position().y;
        if (y <= fireY && !fire) {
            StartRoutine("FireNuclear", FireNuclear());
            fire = true;
        } else if (y <= removeY) {
            co_return; // it stays there until the strike is put away
        }
    }
}

engine::Routine NuclearMissile::FireNuclear() {
    targetsInViewRadius.clear();
    for (engine::Collider* c : engine::QuerySphere(transform().Position(), range, targetMask))
        targetsInViewRadius.emplace_back(c);
    if (EffectMngr* effects = EffectMngr::instance.Get()) effects->SetActiveObject(kDustEffect, transform());
    if (SoundMngr* speakers = SoundMngr::instance.Get())
        speakers->Play3DSound(speakers->nuclearFire, transform().Position());

    // Each object once, however many of its colliders are in reach.
    std::vector<BlastTarget> targets;
    for (const engine::Ref<engine::Collider>& c : targetsInViewRadius) {
        if (!c) continue;
        engine::GameObject& obj = c->gameObject();
        BlastTarget         t;
        if (obj.CompareTag("Creature"))
            t.creature = obj.GetComponentInParent<CreatureBase>();
        else if (obj.CompareTag("Rock") || obj.CompareTag("Vegetation"))
            t.natural = obj.GetComponentInParent<NaturalObject>();
        if (!t.creature && !t.natural) continue;
        const bool listed = std::any_of(targets.begin(), targets.end(), [&t](const BlastTarget& o) {
            return t.creature ? o.creature == t.creature : o.natural == t.natural;
        });
        if (!listed) targets.push_back(t);
    }

    int hit = 0;
    for (const BlastTarget& t : targets) {
        if (AlreadyDown(t)) continue; // felled by an earlier hit of this blast, or before it
        if (t.creature)
            t.creature->Hurt(power);
        else
            t.natural->Hurt(power);
        ++hit;
        co_await engine::WaitSeconds(kHitPause);
    }
    RunEvents::Report("nuclear blast: " + std::to_string(hit) + " objects");
    targetsInViewRadius.clear();
    gameObject().SetActive(false);
}

} // namespace vorrowdun
