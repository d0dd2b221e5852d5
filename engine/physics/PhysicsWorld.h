// The physics of one engine (a service): the colliders in a spatial grid, the layer matrix, the
// fixed step that moves bodies and reports trigger contacts, and the queries game code asks.
//
// Each frame's physics step runs the fixed 0.02 s steps its scaled time has made due (at most
// FixedStepClock::kMaxStepsPerFrame; none while the time scale is 0). A step moves the bodies,
// then finds the contacts and reports them: every enter, then every stay, then every exit.
// A contact is two live colliders whose layers make contacts (LayerMatrix::Contact), at least
// one a trigger, overlapping; it stays a contact when either changes between solid and trigger
// (while one is still a trigger) or a body changes to or from kinematic. Hiding an object or
// disabling a collider forgets its contacts without an exit; coming back inside a volume gives a
// fresh enter.
//
// A step looks again only at the pairs of colliders that moved or changed since the one before:
// a pair at rest keeps its contact, without an exit or a fresh enter, for as long as both stand
// still. A trigger that moved is swept (unless switched off, Collider::SetSwept) from where it
// stood at the previous step to where it stands now: what it meets on the way enters in the order of its path
// (enters of the step go by how far along it they happened, those seen only where things stand now last), and
// what it passed through enters in that step and exits in the next.
//
// Each side hears of a contact through the trigger hooks of the enabled components on its
// collider's own object, and of those on every ancestor that has ChildTriggers; a component
// that keeps the default stay hook hears no more stays. Colliders on one object, or both heard
// by one ancestor, never make a contact with each other.
//
// A transform written by game code is seen by the very next query, without waiting for a step.
#pragma once

#include "engine/physics/CollisionSpace.h"
#include "engine/physics/FixedStepClock.h"
#include "engine/physics/LayerMatrix.h"

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace vorrowdun::engine {

class Collider;
class Engine;
class GameObject;
class PhysicsBody;
class Transform;

// The first collider a ray meets.
struct RayHit {
    Collider*   collider = nullptr;
    GameObject* object   = nullptr; // the collider's object
    std::string tag;
    int         layer = 0;
    Vector3     point;
    Vector3     normal;
    float       distance = 0.0f;
};

class PhysicsWorld {
public:
    static constexpr float kUnlimited = std::numeric_limits<float>::infinity();

    // Hooks itself to the current engine's physics step.
    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&)            = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The first collider on the mask's layers that the ray enters within `maxDistance` (equal
    // distances go to the earlier-made collider). A ray starting inside a collider passes out of
    // it unseen. A zero direction meets nothing.
    [[nodiscard]] std::optional<RayHit> CastRay(Vector3 origin, Vector3 direction,
                                                float maxDistance = kUnlimited, LayerMask mask = kAllLayers,
                                                QueryTriggers triggers = QueryTriggers::Meet);
    // The colliders on the mask's layers within `radius` of `center` (touching counts), in the
    // order they were made.
    [[nodiscard]] std::vector<Collider*> QuerySphere(Vector3 center, float radius,
                                                     LayerMask     mask     = kAllLayers,
                                                     QueryTriggers triggers = QueryTriggers::Meet);

    [[nodiscard]] LayerMatrix&       Layers() { return layers_; }
    [[nodiscard]] const LayerMatrix& Layers() const { return layers_; }
    [[nodiscard]] Vector3            Gravity() const { return gravity_; }
    void                             SetGravity(Vector3 g) { gravity_ = g; }
    // Fixed steps run since the world began.
    [[nodiscard]] std::uint64_t Steps() const { return steps_; }
    // How many times colliders on objects with this tag changed: moved, resized, switched
    // between solid and trigger, came or went. What others build from such colliders (the
    // navigation grid from the ground) knows by it when to build again.
    [[nodiscard]] std::uint64_t TagChanges(const std::string& tag);

private:
    friend class Collider;
    friend class PhysicsBody;
    friend class CharacterMover;
    friend class ChildTriggers;

    struct Contact {
        Collider*          a; // the earlier-made of the two
        Collider*          b;
        std::uint64_t      orderA; // their creation orders, which sort the contacts
        std::uint64_t      orderB;
        std::uint64_t      runA;
        std::uint64_t      runB;
        bool               passing = false; // met on a trigger's way, not where it stands: exits next
        float              along   = 1.0f;  // how far along the step's way they met (enters go by it)
        [[nodiscard]] bool operator<(const Contact& o) const;
    };
    enum class ContactEvent { Enter, Stay, Exit };

    // colliders
    void Register(Collider& c);
    void Unregister(Collider& c);
    void SetLive(Collider& c, bool live);
    void Refresh(Collider& c);
    void ForgetContacts(Collider& c);
    // Its pairs are looked at again in the next step.
    void MarkStale(Collider& c);
    void SetHearsChildren(GameObject& object, bool on);
    void ForgetHearer(const GameObject& object);
    // bodies
    void Register(PhysicsBody& b);
    void Unregister(PhysicsBody& b);
    // Whether colliders on the object move with a body's own motion.
    void                      BodyChanged(GameObject& object);
    [[nodiscard]] static bool Mobile(const Collider& c);

    // Applies transforms written since the last look.
    void Sync();
    void CountChange(const Collider& c);
    void RunFrame();
    void Step();
    void Integrate(PhysicsBody& body, float dt);
    void UpdateContacts();
    // The pairs of the stale colliders that may meet, each once, in pair order. With `all`
    // every live collider is stale.
    [[nodiscard]] std::vector<Contact> StalePairs(bool all);
    // Whether the pair meets in this step (and how far along a way); false leaves `c` as it was.
    [[nodiscard]] bool Meets(Contact& c) const;
    // Whether one object hears both colliders' events.
    [[nodiscard]] bool HeardTogether(const Collider& a, const Collider& b) const;
    [[nodiscard]] bool HearsChildren(const GameObject& object) const;
    // How far a trigger moved since the previous step (zero when it was not live then).
    [[nodiscard]] Vector3 SweptBy(const Collider& c) const;
    // Adds `by` to both colliders' counts of contacts.
    static void Counted(const Contact& c, int by);
    void        Dispatch(const Contact& c, ContactEvent event);
    // False when the contact ended meanwhile (a callback hid or disabled one of the two).
    [[nodiscard]] bool Deliver(Collider& self, Collider& other, ContactEvent event, const Contact& c);

    // How many pieces a move of `shapes` by `motion` goes in, at most `most`: each no longer than
    // half their thinnest part, so that they cannot pass through what is as thick.
    [[nodiscard]] static int Pieces(const std::vector<Shape>& shapes, Vector3 motion, int most);
    // The solid colliders of the object (live, not triggers), as shapes.
    [[nodiscard]] std::vector<Shape> SolidShapes(GameObject& object) const;
    // Pushes `shapes` out of the solid colliders they overlap that stop `self`: live, not
    // triggers, not moved by a body of their own, not on `self` or its children, on a layer that
    // meets `layer`. Gives the total offset and lists the pushes.
    Vector3 PushOut(std::vector<Shape>& shapes, const Transform& self, int layer,
                    std::vector<Penetration>& pushes);

    Engine*                                                      engine_;
    CollisionSpace                                               space_;
    LayerMatrix                                                  layers_;
    FixedStepClock                                               clock_;
    Vector3                                                      gravity_{0.0f, -9.81f, 0.0f};
    std::uint64_t                                                steps_     = 0;
    std::uint64_t                                                nextOrder_ = 1;
    std::unordered_map<const Transform*, std::vector<Collider*>> byTransform_;
    std::vector<PhysicsBody*>                                    bodies_;   // in creation order
    std::vector<Contact>                                         contacts_; // sorted
    std::vector<Collider*>                                       stale_;    // looked at next step; null: gone
    std::uint64_t                                                layersSeen_ = 0;
    std::unordered_map<const GameObject*, int>                   hearsChildren_;
    std::vector<CollisionSpace::Id>                              scratch_;
    std::unordered_map<std::string, std::uint64_t>               tagChanges_;
};

// The current engine's physics world.
[[nodiscard]] PhysicsWorld& CurrentPhysics();

// Game code's shortcuts to the current world's queries.
[[nodiscard]] inline std::optional<RayHit> CastRay(Vector3 origin, Vector3 direction,
                                                   float         maxDistance = PhysicsWorld::kUnlimited,
                                                   LayerMask     mask        = kAllLayers,
                                                   QueryTriggers triggers    = QueryTriggers::Meet) {
    return CurrentPhysics().CastRay(origin, direction, maxDistance, mask, triggers);
}
[[nodiscard]] inline std::vector<Collider*> QuerySphere(Vector3 center, float radius,
                                                        LayerMask     mask     = kAllLayers,
                                                        QueryTriggers triggers = QueryTriggers::Meet) {
    return CurrentPhysics().QuerySphere(center, radius, mask, triggers);
}

} // namespace vorrowdun::engine
