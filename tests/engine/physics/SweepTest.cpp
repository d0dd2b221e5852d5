// Swept triggers: a projectile moved by per-frame code (speed x frame time) meets a thin target
// at any frame time, what it passes through enters in path order and exits in the next step,
// and a trigger that jumps rather than travels meets only where it lands.
#include "PhysicsKit.h"

namespace vorrowdun::engine {
namespace {

using kit::ContactLog;
using Lines = std::vector<std::string>;

// Flies along +x at 15 units per second, moved in its frame code; with `stopsOnHit` it hides on
// the first collider it meets, as a projectile does.
struct Flight : Component {
    explicit Flight(bool stops) : stopsOnHit(stops) {}
    void OnFrame() override { transform().Translate({15.0f * Time::Delta(), 0, 0}); }
    void OnTriggerEnter(Collider& other) override {
        hits.push_back(other.gameObject().Name());
        if (stopsOnHit) gameObject().SetActive(false);
    }
    bool  stopsOnHit;
    Lines hits;
};

GameObject& Projectile(bool box, bool stopsOnHit) {
    GameObject& p = box ? kit::Block("P", {0, 0, 0}, {0.2f, 0.2f, 0.2f}) : kit::Ball("P", {0, 0, 0}, 0.1f);
    p.GetComponent<Collider>()->SetTrigger(true);
    p.AddComponent<Flight>(stopsOnHit);
    return p;
}

void FlyFor(Engine& engine, double dt, double seconds) {
    for (double t = 0.0; t < seconds; t += dt) engine.Tick(dt);
}

TEST(SweptTriggers, AProjectileHitsAThinTargetAtEveryFrameTime) {
    struct Row {
        const char* what;
        bool        box;
        double      dt;
    };
    const Row rows[] = {
        {"a ball at 1/64 s", false, 1.0 / 64},
        {"a ball at 0.25 s (3.75 units a frame)", false, 0.25},
        {"a box at 1/64 s", true, 1.0 / 64},
        {"a box at 0.25 s", true, 0.25},
    };
    for (const Row& row : rows) {
        Engine engine;
        kit::Ball("Target", {5, 0, 0}, 0.4f, "Creature");
        kit::Block("Wall", {9, 0, 0}, {0.1f, 2, 2});
        Flight& flight = *Projectile(row.box, true).GetComponent<Flight>();
        FlyFor(engine, row.dt, 1.0);
        EXPECT_EQ(flight.hits, Lines{"Target"}) << row.what;

        // Past the target, the wall: a tenth of a unit thick.
        flight.hits.clear();
        flight.transform().SetPosition({6, 0, 0});
        flight.gameObject().SetActive(true);
        FlyFor(engine, row.dt, 1.0);
        EXPECT_EQ(flight.hits, Lines{"Wall"}) << row.what;
    }
}

TEST(SweptTriggers, WhatAProjectilePassesEntersInPathOrderAndExitsInTheNextStep) {
    Engine engine;
    Lines  lines;
    // B is made first, so that the order of making would put it first.
    kit::Ball("B", {5.5f, 0, 0}, 0.3f).AddComponent<ContactLog>(lines);
    kit::Ball("A", {4.5f, 0, 0}, 0.3f).AddComponent<ContactLog>(lines);
    GameObject& p = Projectile(false, false);
    p.AddComponent<ContactLog>(lines);
    std::vector<std::uint64_t> steps;
    engine.SetHookObserver([&](const Component& c, Hook hook) {
        if (dynamic_cast<const ContactLog*>(&c) && (hook == Hook::TriggerEnter || hook == Hook::TriggerExit))
            steps.push_back(CurrentPhysics().Steps());
    });
    // Frames of 0.25 s: from 3.75 to 7.5 in one, past both.
    FlyFor(engine, 0.25, 1.0);
    EXPECT_EQ(lines, (Lines{"A enter P", "P enter A", "B enter P", "P enter B", "B exit P", "P exit B",
                            "A exit P", "P exit A"}));
    ASSERT_EQ(steps.size(), 8u);
    EXPECT_EQ(steps[3], steps[0]) << "the enters come in one step";
    EXPECT_EQ(steps[4], steps[0] + 1) << "the exits in the next";
    EXPECT_EQ(steps[7], steps[4]);
}

TEST(SweptTriggers, ATriggerThatJumpsMeetsOnlyWhereItLands) {
    struct Row {
        const char*                    what;
        std::function<void(Collider&)> jump;
    };
    const Row rows[] = {
        {"hidden, moved past and shown again",
         [](Collider& c) {
             c.gameObject().SetActive(false);
             c.transform().SetPosition({10, 0, 0});
             c.gameObject().SetActive(true);
         }},
        {"not swept, moved past",
         [](Collider& c) {
             c.SetSwept(false);
             c.transform().SetPosition({10, 0, 0});
         }},
    };
    for (const Row& row : rows) {
        Engine      engine;
        Lines       lines;
        GameObject& target = kit::Ball("Target", {5, 0, 0}, 0.4f);
        target.AddComponent<ContactLog>(lines);
        GameObject& cell = kit::Block("Cell", {0, 0, 0}, {0.9f, 0.9f, 0.9f});
        cell.GetComponent<Collider>()->SetTrigger(true);
        kit::RunSteps(engine, 1);
        row.jump(*cell.GetComponent<Collider>());
        kit::RunSteps(engine, 2);
        EXPECT_EQ(lines, Lines{}) << row.what;
        cell.GetTransform().SetPosition({5, 0, 0});
        kit::RunSteps(engine, 1);
        EXPECT_EQ(lines, Lines{"Target enter Cell"}) << row.what << ": where it lands, it meets";
    }
}

} // namespace
} // namespace vorrowdun::engine
