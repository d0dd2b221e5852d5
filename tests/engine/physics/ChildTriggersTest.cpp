// Triggers on children: a tower's range sphere sits on a child of the tower, which opts in to
// hear it; every opted-in ancestor hears each event once, with the creature as `other`, and the
// tower's own collider makes no contact with its range.
#include "PhysicsKit.h"

namespace vorrowdun::engine {
namespace {

using kit::ContactLog;
using Lines = std::vector<std::string>;

// Base > Tower (a solid box) > Range (a sphere trigger overlapping the box); a creature parked
// away. Every object logs; `optIn` names the objects that hear their children.
struct TowerScene {
    Lines       lines;
    GameObject* base;
    GameObject* tower;
    GameObject* range;
    GameObject* creature;

    explicit TowerScene(std::initializer_list<const char*> optIn) {
        base  = &CreateObject("Base");
        tower = &kit::Block("Tower", {0, 0, 0}, {1, 1, 1});
        tower->GetTransform().SetParent(&base->GetTransform());
        range = &kit::Ball("Range", {0, 0, 0}, 3.0f);
        range->GetTransform().SetParent(&tower->GetTransform());
        range->GetComponent<Collider>()->SetTrigger(true);
        creature = &kit::Pillar("Creature", {10, 0, 0}, 0.4f, 1.8f, "Creature");
        for (GameObject* o : {base, tower, range, creature}) o->AddComponent<ContactLog>(lines);
        for (const char* name : optIn)
            for (GameObject* o : {base, tower})
                if (o->Name() == name) o->AddComponent<ChildTriggers>();
    }
};

TEST(ChildTriggers, EveryOptedInAncestorHearsEachEventOnceWithTheOtherCollider) {
    struct Row {
        const char*                        what;
        std::initializer_list<const char*> optIn;
        Lines                              first, enter, exit;
    };
    const Row rows[] = {
        {"nobody opts in: the range's object alone hears it, and the tower meets its own range",
         {},
         {"Tower enter Range", "Range enter Tower"},
         {"Range enter Creature", "Creature enter Range", "Tower stay Range", "Range stay Tower"},
         {"Tower stay Range", "Range stay Tower", "Range exit Creature", "Creature exit Range"}},
        {"the tower opts in",
         {"Tower"},
         {},
         {"Range enter Creature", "Tower enter Creature", "Creature enter Range"},
         {"Range exit Creature", "Tower exit Creature", "Creature exit Range"}},
        {"the tower and its base opt in",
         {"Tower", "Base"},
         {},
         {"Range enter Creature", "Tower enter Creature", "Base enter Creature", "Creature enter Range"},
         {"Range exit Creature", "Tower exit Creature", "Base exit Creature", "Creature exit Range"}},
        {"only the base opts in: it hears both the tower and its range, which then meet no more",
         {"Base"},
         {},
         {"Range enter Creature", "Base enter Creature", "Creature enter Range"},
         {"Range exit Creature", "Base exit Creature", "Creature exit Range"}},
    };
    for (const Row& row : rows) {
        Engine     engine;
        TowerScene scene(row.optIn);
        kit::RunSteps(engine, 1);
        EXPECT_EQ(scene.lines, row.first) << row.what;
        scene.lines.clear();
        scene.creature->GetTransform().SetPosition({2, 0, 0});
        kit::RunSteps(engine, 1);
        EXPECT_EQ(scene.lines, row.enter) << row.what;
        scene.lines.clear();
        scene.creature->GetTransform().SetPosition({10, 0, 0});
        kit::RunSteps(engine, 1);
        EXPECT_EQ(scene.lines, row.exit) << row.what;
    }
}

TEST(ChildTriggers, OptingOutStopsTheTowerHearingItsRange) {
    Engine         engine;
    TowerScene     scene({"Tower"});
    ChildTriggers& optIn = *scene.tower->GetComponent<ChildTriggers>();
    scene.creature->GetTransform().SetPosition({2, 0, 0});
    kit::RunSteps(engine, 1);
    scene.lines.clear();
    optIn.SetEnabled(false);
    kit::RunSteps(engine, 1);
    // The tower's box and its range now meet; the creature's contact goes on, heard by the range.
    EXPECT_EQ(scene.lines, (Lines{"Tower enter Range", "Range enter Tower", "Range stay Creature",
                                  "Creature stay Range"}));
}

} // namespace
} // namespace vorrowdun::engine
