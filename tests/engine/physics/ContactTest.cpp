// Trigger contacts, one row per rule, step by step; and the sequences the game's volumes rely on.
#include "PhysicsKit.h"

#include <algorithm>
#include <functional>
#include <map>

namespace vorrowdun::engine {
namespace {

using kit::ContactLog;
using Lines = std::vector<std::string>;

// A trigger box T at the origin and three solid unit boxes A, B, C parked away from it; every
// object logs its contact events.
struct Pieces {
    Lines       lines;
    GameObject* t = nullptr;
    GameObject* a = nullptr;
    GameObject* b = nullptr;
    GameObject* c = nullptr;

    Pieces() {
        t = &kit::Block("T", {0, 0, 0}, {2, 2, 2});
        a = &kit::Block("A", {10, 0, 0}, {1, 1, 1});
        b = &kit::Block("B", {20, 0, 0}, {1, 1, 1});
        c = &kit::Block("C", {30, 0, 0}, {1, 1, 1});
        Col(*t).SetTrigger(true);
        for (GameObject* o : {t, a, b, c}) o->AddComponent<ContactLog>(lines);
    }
    static Collider& Col(GameObject& o) { return *o.GetComponent<Collider>(); }
    static void      Inside(GameObject& o) { o.GetTransform().SetPosition({0, 0, 0}); }
    static void      Outside(GameObject& o) { o.GetTransform().SetPosition({10, 0, 0}); }
};

struct StepScript {
    std::function<void(Pieces&)> before;
    Lines                        events;
};

struct ContactRow {
    const char*                  rule;
    std::function<void(Pieces&)> setup;
    std::vector<StepScript>      steps;
};

const Lines kEnterA = {"T enter A", "A enter T"};
const Lines kStayA  = {"T stay A", "A stay T"};
const Lines kExitA  = {"T exit A", "A exit T"};
const auto  kNone   = [](Pieces&) {};
const auto  kAIn    = [](Pieces& p) { Pieces::Inside(*p.a); };
const auto  kABIn   = [](Pieces& p) {
    Pieces::Inside(*p.a);
    Pieces::Inside(*p.b);
};

// Acts on its object's enter with `other` (by name): hides or switches something off.
struct OnEnter : Component {
    OnEnter(std::string o, std::function<void()> a) : other(std::move(o)), act(std::move(a)) {}
    void OnTriggerEnter(Collider& c) override {
        if (c.gameObject().Name() == other) act();
    }
    std::string           other;
    std::function<void()> act;
};

TEST(Contacts, OneRowPerRule) {
    const ContactRow rows[] = {
        {"a solid enters, stays in and leaves a trigger",
         kNone,
         {{kAIn, kEnterA}, {kNone, kStayA}, {[](Pieces& p) { Pieces::Outside(*p.a); }, kExitA}, {kNone, {}}}},
        {"two triggers make a contact",
         [](Pieces& p) { Pieces::Col(*p.a).SetTrigger(true); },
         {{kAIn, kEnterA}}},
        {"two solids make none", [](Pieces& p) { Pieces::Col(*p.t).SetTrigger(false); }, {{kAIn, {}}}},
        {"layers the matrix keeps apart make none, until one moves to another layer",
         [](Pieces& p) {
             p.t->SetLayer(8);
             p.a->SetLayer(9);
             CurrentPhysics().Layers().SetMeet(8, 9, false);
         },
         {{kAIn, {}}, {[](Pieces& p) { p.a->SetLayer(10); }, kEnterA}}},
        {"solid to trigger keeps the contact",
         kNone,
         {{kAIn, kEnterA}, {[](Pieces& p) { Pieces::Col(*p.a).SetTrigger(true); }, kStayA}}},
        {"trigger to solid keeps it while the other is a trigger",
         [](Pieces& p) { Pieces::Col(*p.a).SetTrigger(true); },
         {{kAIn, kEnterA}, {[](Pieces& p) { Pieces::Col(*p.a).SetTrigger(false); }, kStayA}}},
        {"the only trigger turned solid ends the contact",
         kNone,
         {{kAIn, kEnterA}, {[](Pieces& p) { Pieces::Col(*p.t).SetTrigger(false); }, kExitA}}},
        {"a body switched to kinematic and back keeps the contact",
         [](Pieces& p) { p.a->AddComponent<PhysicsBody>().SetUsesGravity(false); },
         {{kAIn, kEnterA},
          {[](Pieces& p) { p.a->GetComponent<PhysicsBody>()->SetKinematic(true); }, kStayA},
          {[](Pieces& p) { p.a->GetComponent<PhysicsBody>()->SetKinematic(false); }, kStayA}}},
        {"hiding forgets without an exit; showing inside enters afresh",
         kNone,
         {{kAIn, kEnterA},
          {[](Pieces& p) { p.a->SetActive(false); }, {}},
          {kNone, {}},
          {[](Pieces& p) { p.a->SetActive(true); }, kEnterA}}},
        {"disabling the collider forgets without an exit; enabling inside enters afresh",
         kNone,
         {{kAIn, kEnterA},
          {[](Pieces& p) { Pieces::Col(*p.a).SetEnabled(false); }, {}},
          {[](Pieces& p) { Pieces::Col(*p.a).SetEnabled(true); }, kEnterA}}},
        {"hidden and shown again between two steps enters afresh",
         kNone,
         {{kAIn, kEnterA},
          {[](Pieces& p) {
               p.a->SetActive(false);
               p.a->SetActive(true);
           },
           kEnterA}}},
        {"destroyed, it is forgotten without an exit at the end of its frame",
         kNone,
         {{kAIn, kEnterA}, {[](Pieces& p) { Destroy(*p.a); }, kStayA}, {kNone, {}}, {kNone, {}}}},
        {"the trigger hidden forgets as well",
         kNone,
         {{kAIn, kEnterA},
          {[](Pieces& p) { p.t->SetActive(false); }, {}},
          {[](Pieces& p) { p.t->SetActive(true); }, kEnterA}}},
        {"in one step the enters come first, then the stays, then the exits",
         kNone,
         {{[](Pieces& p) {
               Pieces::Inside(*p.b);
               Pieces::Inside(*p.c);
           },
           {"T enter B", "B enter T", "T enter C", "C enter T"}},
          {[](Pieces& p) {
               Pieces::Outside(*p.c);
               Pieces::Inside(*p.a);
           },
           {"T enter A", "A enter T", "T stay B", "B stay T", "T exit C", "C exit T"}}}},
        {"a trigger grown at run time reaches what it did not",
         kNone,
         {{[](Pieces& p) {
               p.a->GetTransform().SetPosition({1.8f, 0, 0});
           },
           {}},
          {[](Pieces& p) {
               Pieces::Col(*p.t).SetSize({4, 2, 4});
           },
           kEnterA}}},
        {"a moved parent carries its child's collider in",
         [](Pieces& p) { p.a->GetTransform().SetParent(&CreateObject("P").GetTransform()); },
         {{[](Pieces& p) {
               p.a->GetTransform().Parent()->SetPosition({-10, 0, 0});
           },
           kEnterA},
          {[](Pieces& p) {
               p.a->GetTransform().Parent()->SetPosition({0, 0, 0});
           },
           kExitA}}},
        {"a collider hidden by an earlier callback of the step gets none of its later events",
         [](Pieces& p) { p.t->AddComponent<OnEnter>("A", [b = p.b] { b->SetActive(false); }); },
         {{kABIn, kEnterA},
          {[](Pieces& p) { p.b->SetActive(true); }, {"T enter B", "B enter T", "T stay A", "A stay T"}}}},
        {"one that switches its own collider off in a callback: its later components and the other get "
         "nothing",
         [](Pieces& p) {
             p.t->AddComponent<OnEnter>("A", [t = p.t] { Pieces::Col(*t).SetEnabled(false); });
             p.t->AddComponent<ContactLog>(p.lines);
         },
         {{kAIn, {"T enter A"}}}},
        {"hidden and shown again by an earlier callback, its event of that step is stale",
         [](Pieces& p) {
             p.t->AddComponent<OnEnter>("A", [b = p.b] {
                 b->SetActive(false);
                 b->SetActive(true);
             });
         },
         {{kABIn, kEnterA}, {kNone, {"T enter B", "B enter T", "T stay A", "A stay T"}}}},
        {"colliders of one object make no contact with each other",
         [](Pieces& p) {
             p.t->AddComponent<Collider>(BoxShape{{1, 1, 1}});
         },
         {{kNone, {}}, {kAIn, kEnterA}}},
    };
    for (const ContactRow& row : rows) {
        Engine engine;
        Pieces pieces;
        row.setup(pieces);
        kit::RunSteps(engine, 1);
        ASSERT_EQ(pieces.lines, Lines{}) << row.rule << ": nothing before the first move";
        for (std::size_t i = 0; i < row.steps.size(); ++i) {
            pieces.lines.clear();
            row.steps[i].before(pieces);
            kit::RunSteps(engine, 1);
            EXPECT_EQ(pieces.lines, row.steps[i].events) << row.rule << ", step " << i + 1;
        }
    }
}

// A zombie that walks into a tower's range and stands there stays its target: it falls onto
// the ground inside the range, comes to rest, and over many steps the pair keeps its contact
// without an exit or a fresh enter.
TEST(Contacts, ARestingPairKeepsItsContactOverManyStepsWithoutAnExit) {
    Engine      engine;
    Lines       lines;
    GameObject& range = kit::Ball("Range", {0, 0, 0}, 4.0f);
    range.GetComponent<Collider>()->SetTrigger(true);
    range.AddComponent<ContactLog>(lines);
    kit::Block("Ground", {0, -0.5f, 0}, {20, 1, 20});
    GameObject& zombie = kit::Pillar("Zombie", {2, 3, 0}, 0.4f, 1.8f);
    zombie.AddComponent<PhysicsBody>();
    kit::RunSteps(engine, 600);
    EXPECT_NEAR(zombie.GetTransform().Position().y, 0.9f, 1e-3f) << "it stands on the ground";
    std::erase_if(lines, [](const std::string& l) { return l.ends_with("Ground"); });
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front(), "Range enter Zombie");
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Range enter Zombie"), 1);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Range exit Zombie"), 0);
    EXPECT_EQ(lines.back(), "Range stay Zombie") << "every step after the first is a stay";
    EXPECT_EQ(lines.size(), 600u);
}

// A component that keeps the default stay hook is asked once, then no more; one that handles
// stays hears every step.
struct EntersOnly : Component {
    int  enters = 0;
    void OnTriggerEnter(Collider&) override { ++enters; }
};

TEST(Contacts, StaysReachOnlyComponentsThatHandleThem) {
    Engine      engine;
    Lines       lines;
    GameObject& range = kit::Ball("Range", {0, 0, 0}, 2.0f);
    range.GetComponent<Collider>()->SetTrigger(true);
    const EntersOnly& quiet = range.AddComponent<EntersOnly>();
    range.AddComponent<ContactLog>(lines);
    kit::Block("Item", {0, 0, 0}, {1, 1, 1});
    std::map<const Component*, int> stays;
    engine.SetHookObserver([&](const Component& c, Hook hook) {
        if (hook == Hook::TriggerStay) ++stays[&c];
    });
    kit::RunSteps(engine, 20);
    EXPECT_EQ(quiet.enters, 1);
    EXPECT_EQ(stays[&quiet], 1) << "asked once, found not to handle stays";
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Range stay Item"), 19);
}

// Layers kept apart for contacts alone still stop each other: a dropped item falls onto the
// ground and lies on it, and neither hears of the other.
TEST(Contacts, LayersApartForContactsOnlyStillStopEachOther) {
    Engine engine;
    Lines  lines;
    CurrentPhysics().Layers().SetContact(10, 21, false);
    GameObject& ground = kit::Block("Ground", {0, 0.5f, 0}, {20, 1, 20}, "", 10);
    ground.GetComponent<Collider>()->SetTrigger(true);
    ground.AddComponent<ContactLog>(lines);
    kit::Block("Floor", {0, -0.5f, 0}, {20, 1, 20}, "", 10);
    GameObject& item = kit::Ball("Item", {0, 2, 0}, 0.25f, "", 21);
    item.AddComponent<PhysicsBody>();
    item.AddComponent<ContactLog>(lines);
    kit::RunSteps(engine, 100);
    EXPECT_NEAR(item.GetTransform().Position().y, 0.25f, 1e-3f) << "it lies on the floor";
    EXPECT_EQ(lines, Lines{}) << "and makes no contact with the ground's volume";
    CurrentPhysics().Layers().SetContact(10, 21, true);
    kit::RunSteps(engine, 1);
    EXPECT_EQ(lines, (Lines{"Ground enter Item", "Item enter Ground"})) << "a matrix change is seen at once";
}

// The build grid's check: blocked on enter and on every stay, free on exit.
struct GridCheck : Component {
    bool blocked = false;
    void OnTriggerEnter(Collider&) override { blocked = true; }
    void OnTriggerStay(Collider&) override { blocked = true; }
    void OnTriggerExit(Collider&) override { blocked = false; }
};

TEST(Contacts, TwoInOneTriggerOneLeavingGivesBlockedFreeBlocked) {
    Engine      engine;
    GameObject& grid = kit::Block("Grid", {0, 0, 0}, {2, 2, 2});
    grid.GetComponent<Collider>()->SetTrigger(true);
    GridCheck&  check = grid.AddComponent<GridCheck>();
    GameObject& a     = kit::Block("A", {0, 0, 0.5f}, {1, 1, 1});
    GameObject& b     = kit::Block("B", {0, 0, -0.5f}, {1, 1, 1});

    std::vector<bool> seen;
    kit::RunSteps(engine, 1);
    seen.push_back(check.blocked);
    a.GetTransform().SetPosition({10, 0, 0});
    kit::RunSteps(engine, 1); // B stays (blocked), then A exits (free)
    seen.push_back(check.blocked);
    kit::RunSteps(engine, 1);
    seen.push_back(check.blocked);
    EXPECT_EQ(seen, (std::vector<bool>{true, false, true}));
    (void)b;
}

TEST(Contacts, TimeScaleZeroForTwoSecondsRunsNoStepAndNoStay) {
    Engine      engine;
    Lines       lines;
    GameObject& t = kit::Block("T", {0, 0, 0}, {2, 2, 2});
    t.GetComponent<Collider>()->SetTrigger(true);
    t.AddComponent<ContactLog>(lines);
    kit::Block("A", {0, 0, 0}, {1, 1, 1});
    kit::RunSteps(engine, 2);
    EXPECT_EQ(lines, (Lines{"T enter A", "T stay A"}));

    lines.clear();
    const std::uint64_t steps = CurrentPhysics().Steps();
    Time::SetScale(0.0f);
    for (int i = 0; i < 16; ++i) {
        engine.Tick(0.125);
        EXPECT_EQ(Time::Delta(), 0.0f);
        EXPECT_EQ(Time::UnscaledDelta(), 0.125f) << "game code still sees the real frame time";
    }
    EXPECT_EQ(CurrentPhysics().Steps(), steps);
    EXPECT_EQ(lines, Lines{});

    Time::SetScale(1.0f);
    engine.Tick(0.125);
    EXPECT_EQ(CurrentPhysics().Steps(), steps + 6);
    EXPECT_EQ(lines, Lines(6, "T stay A"));
}

// An object placed where a collider already stands sees it in its first contact events, after
// its own start code.
struct StartThenContacts : ContactLog {
    using ContactLog::ContactLog;
    void OnStart() override { out->push_back(gameObject().Name() + " start"); }
};

struct PlacesATrap : Component {
    explicit PlacesATrap(Lines& l) : lines(&l) {}
    void OnFrame() override {
        if (Time::Frame() != 2) return;
        GameObject& trap = kit::Block("Trap", {0, 0, 0}, {2, 1, 2});
        trap.GetComponent<Collider>()->SetTrigger(true);
        trap.AddComponent<StartThenContacts>(*lines);
    }
    Lines* lines;
};

TEST(Contacts, APlacedVolumeMeetsWhatStandsInItAfterItsStart) {
    Engine engine;
    Lines  lines;
    kit::Block("Creature", {0, 0, 0}, {1, 1, 1}).AddComponent<PlacesATrap>(lines);
    for (int i = 0; i < 4; ++i) engine.Tick(0.02);
    EXPECT_EQ(lines, (Lines{"Trap start", "Trap enter Creature", "Trap stay Creature"}));
}

// A trap: bites every living creature in it at once when the first steps in, then every 0.8 s.
struct Creature : Component {
    int  bites = 0;
    bool live  = true;
};

struct Trap : Component {
    std::vector<Ref<Creature>> inside;
    bool                       attacking = false;
    int                        starts    = 0;

    void OnTriggerEnter(Collider& other) override {
        if (!other.gameObject().CompareTag("Creature")) return;
        Creature* c = other.gameObject().GetComponent<Creature>();
        if (!c) return;
        for (const auto& r : inside)
            if (r.Get() == c) return;
        inside.emplace_back(c);
        if (!attacking) {
            ++starts;
            StartRoutine("CheckcState", CheckcState());
        }
    }
    void OnTriggerExit(Collider& other) override {
        std::erase_if(inside,
                      [&](const Ref<Creature>& r) { return &r->gameObject() == &other.gameObject(); });
        if (attacking && inside.empty()) {
            StopRoutine("CheckcState");
            attacking = false;
        }
    }
    Routine CheckcState() {
        attacking = true;
        for (;;) {
            if (inside.empty()) {
                attacking = false;
                co_return;
            }
            for (const auto& r : inside) ++r->bites;
            co_await WaitSeconds(0.8f);
        }
    }
};

TEST(Contacts, ThreeCreaturesEnteringOneTrapInOneStepStartOneRoutineAndEachIsBittenOncePerPass) {
    Engine      engine;
    GameObject& trapObject = kit::Block("Trap", {0, 0, 0}, {3, 1, 3});
    trapObject.GetComponent<Collider>()->SetTrigger(true);
    Trap&                  trap = trapObject.AddComponent<Trap>();
    std::vector<Creature*> creatures;
    for (int i = 0; i < 3; ++i) {
        GameObject& c =
            kit::Pillar("Creature" + std::to_string(i), {20.0f + 5.0f * i, 0, 0}, 0.3f, 1, "Creature");
        creatures.push_back(&c.AddComponent<Creature>());
    }
    kit::RunSteps(engine, 1);
    for (int i = 0; i < 3; ++i) creatures[i]->transform().SetPosition({-1.0f + i, 0, 0});
    kit::RunSteps(engine, 1);
    EXPECT_EQ(trap.starts, 1);
    EXPECT_TRUE(trap.IsRoutineRunning("CheckcState"));
    // The routine's first pass ran inside its start, when only the first creature was listed.
    const auto bites = [&] {
        return std::vector<int>{creatures[0]->bites, creatures[1]->bites, creatures[2]->bites};
    };
    EXPECT_EQ(bites(), (std::vector<int>{1, 0, 0}));
    for (int pass = 2; pass <= 4; ++pass) {
        for (int f = 0; f < 45; ++f) engine.Tick(0.02); // 0.9 s: one more pass each time
        EXPECT_EQ(bites(), (std::vector<int>{pass, pass - 1, pass - 1})) << "pass " << pass;
    }
    EXPECT_EQ(trap.starts, 1);
    for (Creature* c : creatures) c->transform().SetPosition({50, 0, 0});
    kit::RunSteps(engine, 1);
    EXPECT_FALSE(trap.IsRoutineRunning("CheckcState"));
}

// Map blocks are shuffled in start code and the scatter's rays follow in the same pass.
struct ShufflesBlocks : Component {
    void OnStart() override { Find("Block")->GetTransform().SetPosition({40, 0, 40}); }
};
struct ProbesGround : Component {
    std::optional<RayHit> hit;
    void                  OnStart() override { hit = CastRay({40, 5, 40}, {0, -1, 0}, 6); }
};

TEST(Contacts, ABlockMovedInStartCodeIsSeenByARayInTheSamePass) {
    Engine engine;
    kit::Block("Block", {0, -0.5f, 0}, {10, 1, 10}, "DIRT");
    GameObject& manager = CreateObject("Managers");
    manager.AddComponent<ShufflesBlocks>();
    ProbesGround& probe = manager.AddComponent<ProbesGround>();
    engine.Tick(0.02);
    ASSERT_TRUE(probe.hit);
    EXPECT_EQ(probe.hit->tag, "DIRT");
    EXPECT_FLOAT_EQ(probe.hit->point.y, 0.5f);
}

} // namespace
} // namespace vorrowdun::engine
