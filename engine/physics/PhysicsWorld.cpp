/*
 * Carries bodies through fixed steps, keeps the collision space in agreement with colliders and
 * transforms, and answers ray and sphere queries. RunFrame asks the clock how many steps are due;
 * a step syncs, integrates the bodies, syncs again and then updates the contacts. Sync is the link
 * between transforms and the space: the queries and the step call it before they read shapes,
 * which otherwise stand at old places. A collider that moves or is refreshed also goes on the
 * stale list and is counted under its tag.
 */
#include "engine/physics/PhysicsWorld.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsBody.h"

#include <algorithm>
#include <cmath>
#include <tuple>

namespace vorrowdun::engine {

namespace {

// The world of the engine that asked last, so that a stream of queries skips the service lookup.
PhysicsWorld* cachedWorld = nullptr;
std::uint64_t cachedEpoch = 0;

// Pushes out of overlaps per move piece: the deepest first, then what is left.
constexpr int kPushRounds = 4;
// A body slower than this on a surface that holds it up stops.
constexpr float kRestSpeed = 0.05f;
// A surface holds a body up when its normal is within about 45 degrees of straight up.
constexpr float kSupportY = 0.7f;

} // namespace

PhysicsWorld& CurrentPhysics() {
    Engine& engine = Engine::Current();
    // The pointer holds only while the epoch read along with it still matches; otherwise the
    // engine is asked for its service again.
    if (!cachedWorld || cachedEpoch != engine.Epoch()) {
        cachedWorld = &engine.Service<PhysicsWorld>();
        cachedEpoch = engine.Epoch();
    }
    return *cachedWorld;
}

PhysicsWorld::PhysicsWorld() : engine_(&Engine::Current()) {
    engine_->AddStepHandler(FrameStep::Physics, [this] { RunFrame(); });
}

PhysicsWorld::~PhysicsWorld() {
    // The epoch may still match once this world is gone, so without this CurrentPhysics could
    // return a dead object.
    if (cachedWorld == this) cachedWorld = nullptr;
}

bool PhysicsWorld::Contact::operator<(const Contact& o) const {
    // Orders (1, 5) sort before (2, 3): the second number counts only when the first ones are
    // equal.
    return std::tie(orderA, orderB) < std::tie(o.orderA, o.orderB);
}

// ---------------------------------------------------------------- colliders and bodies

void PhysicsWorld::Register(Collider& c) {
    // Order numbers only grow and are not handed out again, so they give creation order even after
    // colliders have gone.
    c.order_ = nextOrder_++;
    c.id_    = space_.Add(c.order_, &c);
    byTransform_[&c.transform()].push_back(&c);
    // This count mirrors the length of the transform's list, which lets Sync pass over transforms
    // without colliders before any map lookup.
    ++c.transform().colliders_;
}

// The collider's object and transform must still exist here: the tag is read for the count and the
// transform is the key of the map.
void PhysicsWorld::Unregister(Collider& c) {
    if (c.live_) {
        ForgetContacts(c);
        CountChange(c);
    }
    // The slot is emptied, not erased: erasing would shift the later entries and make their
    // staleSlot_ wrong.
    if (c.contactsStale_) stale_[c.staleSlot_] = nullptr;
    space_.Remove(c.id_);
    if (auto it = byTransform_.find(&c.transform()); it != byTransform_.end()) {
        if (std::erase(it->second, &c) != 0) --c.transform().colliders_;
        if (it->second.empty()) byTransform_.erase(it);
    }
}

void PhysicsWorld::SetLive(Collider& c, bool live) {
    if (c.live_ == live) return;
    c.live_ = live;
    // Showing counts twice, here and in Refresh, while hiding counts once, so a tag's number is
    // good for noticing a change, not for counting events.
    CountChange(c);
    if (live) {
        ++c.run_;
        c.stepped_ = false; // shown somewhere new: not swept from where it was hidden
        // Sync skips hidden colliders, so the space may hold an old shape; it is brought up to
        // date before the collider goes live there.
        Refresh(c);
        space_.SetLive(c.id_, true);
    } else {
        ForgetContacts(c);
        space_.SetLive(c.id_, false);
    }
}

// Copies everything the space keeps about a collider, so it has to run after any of these settings
// changes. The collider must already have its id from Register.
void PhysicsWorld::Refresh(Collider& c) {
    CountChange(c);
    MarkStale(c);
    space_.SetShape(c.id_, c.WorldShape());
    space_.SetLayer(c.id_, c.gameObject().Layer());
    space_.SetTrigger(c.id_, c.trigger_);
    space_.SetQueried(c.id_, c.metByQueries_);
    space_.SetMobile(c.id_, Mobile(c));
}

void PhysicsWorld::ForgetContacts(Collider& c) {
    if (c.contactCount_ == 0) return;
    std::erase_if(contacts_, [&](const Contact& k) {
        if (k.a != &c && k.b != &c) return false;
        // Only the partner's count drops here; the collider's own is zeroed once after the loop.
        // With partners x and y, each loses one and the collider goes from 2 to 0.
        --(k.a == &c ? k.b : k.a)->contactCount_;
        return true;
    });
    c.contactCount_ = 0;
}

void PhysicsWorld::MarkStale(Collider& c) {
    // The flag keeps a collider on the list at most once, so that its one slot number stays enough
    // to find it.
    if (c.contactsStale_) return;
    c.contactsStale_ = true;
    c.staleSlot_     = stale_.size();
    stale_.push_back(&c);
}

void PhysicsWorld::Register(PhysicsBody& b) {
    bodies_.push_back(&b);
}

void PhysicsWorld::Unregister(PhysicsBody& b) {
    std::erase(bodies_, &b);
}

// PushOut passes over mobile colliders, so two bodies that both move by their own motion do not
// push each other apart.
bool PhysicsWorld::Mobile(const Collider& c) {
    const PhysicsBody* body = c.gameObject().GetComponent<PhysicsBody>();
    return body && body->live_ && !body->kinematic_;
}

void PhysicsWorld::BodyChanged(GameObject& object) {
    for (Collider* c : object.GetComponents<Collider>())
        if (c->live_) space_.SetMobile(c->id_, Mobile(*c));
}

void PhysicsWorld::Sync() {
    if (!engine_->HasTransformChanges()) return;
    for (Transform* t : engine_->DrainTransformChanges()) {
        // A transform without colliders needs no work, and the count tells so without hashing.
        if (t->colliders_ == 0) continue;
        const auto it = byTransform_.find(t);
        if (it == byTransform_.end()) continue;
        for (Collider* c : it->second) {
            if (!c->live_) continue;
            CountChange(*c);
            MarkStale(*c);
            space_.SetShape(c->id_, c->WorldShape());
            space_.SetLayer(c->id_, c->gameObject().Layer());
        }
    }
}

void PhysicsWorld::CountChange(const Collider& c) {
    const std::string& tag = c.gameObject().Tag();
    if (!tag.empty()) ++tagChanges_[tag];
}

std::uint64_t PhysicsWorld::TagChanges(const std::string& tag) {
    // Moves written just before the call must be in the count, or the caller would take an old
    // number for the present one.
    Sync();
    const auto it = tagChanges_.find(tag);
    return it == tagChanges_.end() ? 0 : it->second;
}

// ---------------------------------------------------------------- queries

std::optional<RayHit> PhysicsWorld::CastRay(Vector3 origin, Vector3 direction, float maxDistance,
                                            LayerMask mask, QueryTriggers triggers) {
    Sync();
    const float len = direction.Magnitude();
    // Written as negated comparisons so that NaN is turned away too; an infinite distance passes.
    if (!(len > 0.0f) || !(maxDistance >= 0.0f)) return std::nullopt;
    // The direction is made unit length so that distances are in world units: direction (0, 0, 5)
    // with a limit of 10 reaches 10 units, not 50.
    const Ray  ray{origin, direction / len, maxDistance};
    const auto hit = space_.CastRay(ray, mask, triggers);
    if (!hit) return std::nullopt;
    Collider*             c = static_cast<Collider*>(space_.Item(hit->id).user);
    GameObject&           o = c->gameObject();
    std::optional<RayHit> out(std::in_place);
    out->collider = c;
    out->object   = &o;
    out->tag      = o.Tag();
    out->layer    = o.Layer();
    out->point    = ray.origin + ray.direction * hit->entry.distance;
    out->normal   = hit->entry.normal;
    out->distance = hit->entry.distance;
    return out;
}

std::vector<Collider*> PhysicsWorld::QuerySphere(Vector3 center, float radius, LayerMask mask,
                                                 QueryTriggers triggers) {
    Sync();
    // The scratch list is kept between calls to save allocations; the caller gets a vector of its
    // own.
    space_.OverlapSphere(center, radius, mask, triggers, scratch_);
    std::vector<Collider*> out;
    out.reserve(scratch_.size());
    for (const CollisionSpace::Id id : scratch_) out.push_back(static_cast<Collider*>(space_.Item(id).user));
    return out;
}

// ---------------------------------------------------------------- movement

std::vector<Shape> PhysicsWorld::SolidShapes(GameObject& object) const {
    // The shapes are copies of what the space held at the last Sync, so they can be moved about
    // without touching it.
    std::vector<Shape> out;
    for (const Collider* c : object.GetComponents<Collider>())
        if (c->live_ && !c->trigger_) out.push_back(space_.Item(c->id_).shape);
    return out;
}

int PhysicsWorld::Pieces(const std::vector<Shape>& shapes, Vector3 motion, int most) {
    float thin = std::numeric_limits<float>::infinity();
    for (const Shape& s : shapes) thin = std::min(thin, s.Thickness());
    if (shapes.empty() || !(thin > 0.0f)) return 1;
    // Thickness is a half extent. A ball of radius 0.5 moving 0.9 goes in pieces of at most 0.25:
    // 3.6 rounds up to 4. Once `most` caps the count, pieces get longer than that.
    return std::clamp(static_cast<int>(std::ceil(motion.Magnitude() / (thin * 0.5f))), 1, most);
}

Vector3 PhysicsWorld::PushOut(std::vector<Shape>& shapes, const Transform& self, int layer,
                              std::vector<Penetration>& pushes) {
    pushes.clear();
    Vector3 total;
    // Sunk 0.1 into a floor and 0.02 into a wall, a box goes up in round one, sideways in round
    // two, and round three finds nothing and ends the loop.
    for (int round = 0; round < kPushRounds; ++round) {
        Penetration deepest;
        bool        found = false;
        for (const Shape& s : shapes) {
            space_.ForEachNear(s.WorldBounds(), [&](CollisionSpace::Id id) {
                const SpaceItem& it = space_.Item(id);
                if (it.trigger || it.mobile || !layers_.Meet(layer, it.layer)) return;
                if (static_cast<const Collider*>(it.user)->transform().IsChildOf(self)) return;
                if (const auto p = Penetrate(s, it.shape); p && (!found || p->depth > deepest.depth)) {
                    deepest = *p;
                    found   = true;
                }
            });
        }
        if (!found) break;
        const Vector3 push = deepest.normal * deepest.depth;
        // All shapes shift together, so an object with several colliders keeps its form.
        for (Shape& s : shapes) s.Translate(push);
        total += push;
        pushes.push_back(deepest);
    }
    return total;
}

void PhysicsWorld::Integrate(PhysicsBody& body, float dt) {
    if (!body.live_ || body.kinematic_) return;
    GameObject&        object = body.gameObject();
    Transform&         t      = object.transform();
    std::vector<Shape> shapes = SolidShapes(object);
    Vector3            v      = body.velocity_;
    // Gravity goes in before the motion is taken from the velocity: from rest, 0.02 s at -9.81
    // gives -0.1962 and a first move of about -0.0039.
    if (body.usesGravity_) v += gravity_ * dt;

    const Vector3 motion = v * dt;
    const int     pieces = Pieces(shapes, motion, 8);
    const Vector3 piece  = motion / static_cast<float>(pieces);

    std::vector<Penetration> pushes;
    Vector3                  moved;
    bool                     held = false;
    for (int i = 0; i < pieces; ++i) {
        for (Shape& s : shapes) s.Translate(piece);
        // The sum follows the shapes exactly, piece and push alike, so it can be applied to the
        // transform in one go at the end.
        moved += piece + PushOut(shapes, t, object.Layer(), pushes);
        for (const Penetration& p : pushes) {
            const float vn = Dot(v, p.normal);
            // Support is noted before the test on vn, so a body that is no longer sinking into the
            // floor still counts as held.
            if (p.normal.y >= kSupportY) held = true;
            if (vn >= 0.0f) continue;
            // Stop going into the surface; friction eats into the sliding in proportion.
            const Vector3 slide = v - p.normal * vn;
            const float   speed = slide.Magnitude();
            const float   lost  = PhysicsBody::kFriction * -vn;
            // With vn at -2 the slide loses 2 * kFriction and the body leaves at 2 * kBounce. A
            // loss as large as the slide stops it, which also avoids dividing by a zero speed.
            v                   = (speed > lost ? slide * ((speed - lost) / speed) : Vector3::Zero()) -
                p.normal * (vn * PhysicsBody::kBounce);
        }
    }
    // Support is required because a body at the top of its flight is slow as well and must go on
    // falling.
    if (held && v.SqrMagnitude() < kRestSpeed * kRestSpeed) v = Vector3::Zero();
    body.velocity_ = v;
    // At rest the push back up ends where it began, but for rounding: keep the place exactly.
    if (v == Vector3::Zero() && moved.SqrMagnitude() < 1e-10f) return;
    if (!(moved == Vector3::Zero())) t.SetPosition(t.Position() + moved);
}

// ---------------------------------------------------------------- the step

void PhysicsWorld::RunFrame() {
    const int steps = clock_.Advance(engine_->ExactDelta());
    for (int i = 0; i < steps; ++i) Step();
}

void PhysicsWorld::Step() {
    ++steps_;
    const float dt = static_cast<float>(clock_.Step());
    Sync();
    for (std::size_t i = 0; i < bodies_.size(); ++i) Integrate(*bodies_[i], dt);
    // The bodies have just written their transforms; the contacts must be found from the new
    // places.
    Sync();
    UpdateContacts();
}

} // namespace vorrowdun::engine
