// Scene pieces for the physics tests: blocks, balls and capsules on objects, a contact log, and
// running whole fixed steps.
#pragma once

#include "engine/core/Core.h"
#include "engine/physics/Physics.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace vorrowdun::engine::kit {

// Builds tagged, layered objects with one collider each, records their contact events as text and
// drives the engine in whole fixed steps. Block, Ball and Pillar create an object, hand it to
// Place, then add the collider, so the collider arrives on an object that already has its layer
// and position. They return the object so that a test can go on editing it.
inline GameObject& Place(GameObject& o, Vector3 position, std::string tag, int layer) {
    o.SetTag(std::move(tag));
    o.SetLayer(layer);
    o.GetTransform().SetPosition(position);
    return o;
}

inline GameObject& Block(std::string name, Vector3 position, Vector3 size, std::string tag = {},
                         int layer = 0) {
    GameObject& o = Place(CreateObject(std::move(name)), position, std::move(tag), layer);
    o.AddComponent<Collider>(BoxShape{size});
    return o;
}

inline GameObject& Ball(std::string name, Vector3 position, float radius, std::string tag = {},
                        int layer = 0) {
    GameObject& o = Place(CreateObject(std::move(name)), position, std::move(tag), layer);
    o.AddComponent<Collider>(SphereShape{radius});
    return o;
}

inline GameObject& Pillar(std::string name, Vector3 position, float radius, float height,
                          std::string tag = {}, int layer = 0) {
    GameObject& o = Place(CreateObject(std::move(name)), position, std::move(tag), layer);
    o.AddComponent<Collider>(CapsuleShape{radius, height});
    return o;
}

// Writes "<self> enter|stay|exit <other>" for each contact event of its object.
struct ContactLog : Component {
    // Keeps a pointer to the caller's list, so the list must outlive this component; several logs
    // may share one list and so record a common order.
    explicit ContactLog(std::vector<std::string>& lines) : out(&lines) {}
    void OnTriggerEnter(Collider& o) override { Note("enter", o); }
    void OnTriggerStay(Collider& o) override { Note("stay", o); }
    void OnTriggerExit(Collider& o) override { Note("exit", o); }
    void Note(const char* what, Collider& o) {
        out->push_back(gameObject().Name() + " " + what + " " + o.gameObject().Name());
    }
    std::vector<std::string>* out;
};

// Runs frames of exactly one fixed step each.
inline void RunSteps(Engine& engine, int steps) {
    PhysicsWorld&       world = CurrentPhysics();
    const std::uint64_t from  = world.Steps();
    for (int i = 0; i < steps; ++i) engine.Tick(0.02);
    // The count is relative, so earlier steps do not matter. ASSERT_EQ returns from this helper
    // alone: the calling test goes on after a failure.
    ASSERT_EQ(world.Steps(), from + static_cast<std::uint64_t>(steps));
}

} // namespace vorrowdun::engine::kit
