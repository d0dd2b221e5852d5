// The contact step of the physics world: which pairs of colliders are looked at again, whether
// they meet (swept for triggers that moved), and who hears of it.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>

namespace vorrowdun::engine {

void PhysicsWorld::SetHearsChildren(GameObject& object, bool on) {
    if (on) {
        ++hearsChildren_[&object];
    } else {
        ForgetHearer(object);
    }
    // Which pairs may meet below it, and who hears them, has changed.
    if (!object.ActiveInHierarchy()) return;
    for (Collider* c : object.GetComponentsInChildren<Collider>())
        if (c->live_) MarkStale(*c);
}

void PhysicsWorld::ForgetHearer(const GameObject& object) {
    if (auto it = hearsChildren_.find(&object); it != hearsChildren_.end() && --it->second <= 0)
        hearsChildren_.erase(it);
}

bool PhysicsWorld::HearsChildren(const GameObject& object) const {
    return !hearsChildren_.empty() && hearsChildren_.contains(&object);
}

bool PhysicsWorld::HeardTogether(const Collider& a, const Collider& b) const {
    GameObject& oa = a.gameObject();
    GameObject& ob = b.gameObject();
    if (&oa == &ob) return true;
    if (hearsChildren_.empty()) return false;
    // Those who hear `a`: its object and its ancestors that hear their children.
    std::vector<const GameObject*> hearA{&oa};
    for (const Transform* t = oa.GetTransform().Parent(); t; t = t->Parent())
        if (HearsChildren(t->gameObject())) hearA.push_back(&t->gameObject());
    for (const Transform* t = &ob.GetTransform(); t; t = t->Parent()) {
        const GameObject* o = &t->gameObject();
        if ((o == &ob || HearsChildren(*o)) && std::find(hearA.begin(), hearA.end(), o) != hearA.end())
            return true;
    }
    return false;
}

Vector3 PhysicsWorld::SweptBy(const Collider& c) const {
    if (!c.trigger_ || !c.swept_ || !c.stepped_) return Vector3::Zero();
    return space_.Item(c.id_).shape.center - c.steppedAt_;
}

std::vector<PhysicsWorld::Contact> PhysicsWorld::StalePairs(bool all) {
    std::vector<Contact> pairs;
    for (Collider* c : stale_) {
        if (!c || !c->live_) continue;
        const SpaceItem& it = space_.Item(c->id_);
        // When every collider is stale the triggers find every pair.
        if (all && !it.trigger) continue;
        Bounds        box   = it.bounds;
        const Vector3 d     = SweptBy(*c);
        const bool    swept = !(d == Vector3::Zero());
        // A trigger reaches whatever its way from the previous step passed.
        if (swept) {
            box.min = {std::min(box.min.x, box.min.x - d.x), std::min(box.min.y, box.min.y - d.y),
                       std::min(box.min.z, box.min.z - d.z)};
            box.max = {std::max(box.max.x, box.max.x - d.x), std::max(box.max.y, box.max.y - d.y),
                       std::max(box.max.z, box.max.z - d.z)};
        }
        space_.ForEachNear(box, [&](CollisionSpace::Id otherId) {
            if (otherId == c->id_) return;
            const SpaceItem& o = space_.Item(otherId);
            if (!it.trigger && !o.trigger) return;
            if (!layers_.Contact(it.layer, o.layer)) return;
            Collider* other = static_cast<Collider*>(o.user);
            if (!swept) {
                // Found where this one stands, the pair is found by a stale trigger's own search
                // as well: that trigger keeps it (the earlier-made of two).
                if (other->contactsStale_ && o.trigger && (!it.trigger || o.order < it.order)) return;
                // Neither swept: only where they stand counts.
                if (!Overlaps(it.shape, o.shape) && SweptBy(*other) == Vector3::Zero()) return;
            }
            Collider* a = it.order < o.order ? c : other;
            Collider* b = a == c ? other : c;
            pairs.push_back({a, b, a->order_, b->order_, a->run_, b->run_});
        });
    }
    std::sort(pairs.begin(), pairs.end());
    pairs.erase(std::unique(pairs.begin(), pairs.end(),
                            [](const Contact& x, const Contact& y) { return x.a == y.a && x.b == y.b; }),
                pairs.end());
    return pairs;
}

bool PhysicsWorld::Meets(Contact& c) const {
    const SpaceItem& ia = space_.Item(c.a->id_);
    const SpaceItem& ib = space_.Item(c.b->id_);
    if (!ia.trigger && !ib.trigger) return false;
    if (!layers_.Contact(ia.layer, ib.layer)) return false;
    if (HeardTogether(*c.a, *c.b)) return false;
    const bool now   = Overlaps(ia.shape, ib.shape);
    bool       met   = now;
    float      along = 1.0f;
    const auto sweep = [&](const Collider& mover, const SpaceItem& moving, const SpaceItem& fixed) {
        if (!moving.trigger) return;
        const Vector3 d = SweptBy(mover);
        if (d == Vector3::Zero()) return;
        if (const auto t = SweepEnter(moving.shape, d, fixed.shape)) {
            met   = true;
            along = std::min(along, *t);
        }
    };
    sweep(*c.a, ia, ib);
    sweep(*c.b, ib, ia);
    if (!met) return false;
    c.passing = !now;
    c.along   = along;
    return true;
}

void PhysicsWorld::Counted(const Contact& c, int by) {
    c.a->contactCount_ += by;
    c.b->contactCount_ += by;
}

void PhysicsWorld::UpdateContacts() {
    const bool everything = layers_.Version() != layersSeen_;
    if (everything) {
        // The matrix changed: every pair is looked at again.
        layersSeen_ = layers_.Version();
        for (CollisionSpace::Id id = 0; id < space_.Capacity(); ++id) {
            const SpaceItem& it = space_.Item(id);
            if (it.used && it.live) MarkStale(*static_cast<Collider*>(it.user));
        }
    }
    std::vector<Contact> met;
    for (Contact& c : StalePairs(everything))
        if (Meets(c)) met.push_back(c);

    // Old contacts that neither side's change touched stay as they are.
    std::vector<Contact> next;
    std::vector<Contact> enters;
    std::vector<Contact> stays;
    std::vector<Contact> exits;
    next.reserve(contacts_.size() + met.size());
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < contacts_.size() || j < met.size()) {
        if (j == met.size() || (i < contacts_.size() && contacts_[i] < met[j])) {
            const Contact& old = contacts_[i++];
            if (old.passing || old.a->contactsStale_ || old.b->contactsStale_) {
                Counted(old, -1);
                exits.push_back(old);
            } else {
                stays.push_back(old);
                next.push_back(old);
            }
        } else if (i == contacts_.size() || met[j] < contacts_[i]) {
            Counted(met[j], +1);
            enters.push_back(met[j]);
            next.push_back(met[j++]);
        } else {
            // Met again: a stay where it stands now; passed and left behind, an exit.
            const Contact& old = contacts_[i++];
            const Contact& now = met[j++];
            if (now.passing) {
                Counted(old, -1);
                exits.push_back(old);
            } else {
                stays.push_back(now);
                next.push_back(now);
            }
        }
    }
    contacts_ = std::move(next);
    std::stable_sort(enters.begin(), enters.end(),
                     [](const Contact& x, const Contact& y) { return x.along < y.along; });

    // Where every collider looked at stands now: the next step sweeps triggers from here.
    for (Collider* c : std::exchange(stale_, {})) {
        if (!c) continue;
        c->contactsStale_ = false;
        if (!c->live_) continue;
        c->stepped_   = true;
        c->steppedAt_ = space_.Item(c->id_).shape.center;
    }

    for (const Contact& c : enters) Dispatch(c, ContactEvent::Enter);
    for (const Contact& c : stays) Dispatch(c, ContactEvent::Stay);
    for (const Contact& c : exits) Dispatch(c, ContactEvent::Exit);
}

void PhysicsWorld::Dispatch(const Contact& c, ContactEvent event) {
    if (Deliver(*c.a, *c.b, event, c)) (void)Deliver(*c.b, *c.a, event, c);
}

bool PhysicsWorld::Deliver(Collider& self, Collider& other, ContactEvent event, const Contact& c) {
    // A collider hidden or disabled by an earlier callback of this step has forgotten it.
    const auto current = [&] {
        return c.a->live_ && c.b->live_ && c.a->run_ == c.runA && c.b->run_ == c.runB;
    };
    GameObject& own = self.gameObject();
    for (Transform* t = &own.GetTransform(); t; t = t->Parent()) {
        GameObject& hearer = t->gameObject();
        if (&hearer != &own && !HearsChildren(hearer)) continue;
        for (int i = 0; i < hearer.ComponentCount(); ++i) {
            if (!current()) return false;
            Component& comp = hearer.ComponentAt(i);
            if (!comp.ActiveAndEnabled()) continue;
            switch (event) {
            case ContactEvent::Enter:
                ComponentHooks::TriggerEnter(comp, other);
                break;
            case ContactEvent::Stay:
                if (ComponentHooks::HearsTriggerStay(comp)) ComponentHooks::TriggerStay(comp, other);
                break;
            case ContactEvent::Exit:
                ComponentHooks::TriggerExit(comp, other);
                break;
            }
        }
        if (hearsChildren_.empty()) break;
    }
    return current();
}

} // namespace vorrowdun::engine
