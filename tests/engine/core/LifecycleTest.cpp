// The lifecycle of components: creation, enable, start, destroy, scene loads and quit.
#include "engine/core/Core.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace vorrowdun::engine {
namespace {

// Drives an engine through creation, frames, destroys, scene loads and quit, and compares the
// order of hook calls with an expected list. Hooks components append to this shared trace, which
// the fixture clears before each test; the fixture also supplies the engine that the free
// functions act on. Many tests build their objects, clear the trace to drop the creation lines,
// act, and then compare. Creation and enable can run inside the call that causes them, while
// starts, destroys and LoadScene requests wait for a Tick, so where a Tick stands is part of what
// a test checks.
std::vector<std::string> trace;

// Records every hook as "<object>.<label>.<hook>".
struct Hooks : Component {
    std::string label;
    explicit Hooks(std::string l = "c") : label(std::move(l)) {}
    // The name is read when the hook runs, so a rename between two hooks shows in the trace: one
    // object can log "tree.c.enable" and later "tree0.c.start".
    void Note(const char* hook) { trace.push_back(gameObject().Name() + "." + label + "." + hook); }
    void OnCreate() override { Note("create"); }
    void OnEnable() override { Note("enable"); }
    void OnStart() override { Note("start"); }
    void OnDisable() override { Note("disable"); }
    void OnDestroy() override { Note("destroy"); }
};

class Lifecycle : public ::testing::Test {
protected:
    void   SetUp() override { trace.clear(); }
    Engine engine;
};

// A pooled object's fields, set while it was inactive, are there when its hooks read them.
struct Pooled : Component {
    // The -1 marks a hook that has not run yet, which keeps it apart from one that ran and read
    // the default value 0.
    int  value = 0, seenAtCreate = -1, seenAtEnable = -1, creations = 0;
    void OnCreate() override {
        ++creations;
        seenAtCreate = value;
    }
    void OnEnable() override { seenAtEnable = value; }
};

TEST_F(Lifecycle, InactiveObjectRunsCreationAtFirstActivationAfterItsFieldsWereSet) {
    // The build hides the object after adding the component. No creation hook has run by then,
    // because hooks wait until the template's build has returned.
    RegisterTemplate("Effect/Pooled", []() -> GameObject& {
        GameObject& o = CreateObject("pooled");
        o.AddComponent<Pooled>();
        o.SetActive(false);
        return o;
    });
    GameObject* o = Instantiate("Effect/Pooled");
    ASSERT_NE(o, nullptr);
    Pooled& p = *o->GetComponent<Pooled>();
    EXPECT_EQ(p.creations, 0) << "an inactive template runs nothing at instantiation";
    p.value = 7;
    o->SetActive(true);
    EXPECT_EQ(p.seenAtCreate, 7);
    EXPECT_EQ(p.seenAtEnable, 7);
    o->SetActive(false);
    // Written while hidden again: the second activation must read 9 in its enable hook without a
    // second creation.
    p.value = 9;
    o->SetActive(true);
    EXPECT_EQ(p.creations, 1) << "creation runs once";
    EXPECT_EQ(p.seenAtEnable, 9) << "enable runs on every activation";
}

TEST_F(Lifecycle, EnableAndDisableRunParentFirstThenChildrenDepthFirstThenComponentsInAddOrder) {
    GameObject& p  = CreateObject("P");
    GameObject& c1 = CreateObject("C1", &p.GetTransform());
    GameObject& g1 = CreateObject("G1", &c1.GetTransform());
    GameObject& c2 = CreateObject("C2", &p.GetTransform());
    GameObject& c3 = CreateObject("C3", &p.GetTransform());
    c3.SetActive(false); // stays out of both passes
    for (GameObject* o : {&p, &c1, &g1, &c2, &c3}) {
        o->AddComponent<Hooks>("a");
        o->AddComponent<Hooks>("b");
    }
    // The components were added to active objects, so creation is behind them. Hiding and showing
    // the parent then yields enable lines with no create lines among them.
    p.SetActive(false);
    trace.clear();
    p.SetActive(true);
    const std::vector<std::string> kEnable = {
        "P.a.enable",  "P.b.enable",  "C1.a.enable", "C1.b.enable",
        "G1.a.enable", "G1.b.enable", "C2.a.enable", "C2.b.enable",
    };
    EXPECT_EQ(trace, kEnable);
    trace.clear();
    p.SetActive(false);
    const std::vector<std::string> kDisable = {
        "P.a.disable",  "P.b.disable",  "C1.a.disable", "C1.b.disable",
        "G1.a.disable", "G1.b.disable", "C2.a.disable", "C2.b.disable",
    };
    // Disabling follows the same order as enabling, not the reverse: a parent's components hear it
    // before those of its children.
    EXPECT_EQ(trace, kDisable);
    EXPECT_FALSE(g1.ActiveInHierarchy());
    // Hiding a parent leaves the child's own flag as it was, which is what lets the child come
    // back when the parent is shown.
    EXPECT_TRUE(g1.ActiveSelf());
}

TEST_F(Lifecycle, ComponentAddedAtRunTimeIsCreatedAndEnabledInsideTheCallAndStartsBeforeItsFirstFrame) {
    struct Counter : Hooks {
        int  frames = 0;
        void OnFrame() override {
            ++frames;
            trace.push_back("frame");
        }
    };
    GameObject& o = CreateObject("O");
    Counter&    c = o.AddComponent<Counter>();
    // No Tick has run yet, so both hooks must have come from within AddComponent.
    EXPECT_EQ(trace, (std::vector<std::string>{"O.c.create", "O.c.enable"}));
    engine.Tick(0.125);
    EXPECT_EQ(trace, (std::vector<std::string>{"O.c.create", "O.c.enable", "O.c.start", "frame"}));
    c.SetEnabled(false);
    engine.Tick(0.125);
    EXPECT_EQ(c.frames, 1) << "a disabled component gets no frames";
    EXPECT_EQ(trace.back(), "O.c.disable");
}

TEST_F(Lifecycle, DisabledComponentStartsOnlyOnceItIsEnabled) {
    GameObject& o = CreateObject("O");
    Hooks&      h = o.AddComponent<Hooks>();
    // Disabling before the first Tick leaves the start pending; it is neither run nor lost, and
    // comes in a Tick after the component is enabled again.
    h.SetEnabled(false);
    engine.Tick(0.125);
    EXPECT_EQ(trace, (std::vector<std::string>{"O.c.create", "O.c.enable", "O.c.disable"}));
    h.SetEnabled(true);
    engine.Tick(0.125);
    EXPECT_EQ(trace.back(), "O.c.start");
}

TEST_F(Lifecycle, DestroyIsDeferredToTheFrameAndRunsDisableThenDestroy) {
    GameObject& o     = CreateObject("O");
    GameObject& child = CreateObject("K", &o.GetTransform());
    o.AddComponent<Hooks>();
    child.AddComponent<Hooks>();
    Ref<GameObject> ref(o), childRef(child);
    engine.Tick(0.125);
    trace.clear();
    Destroy(o);
    // The second request must not run the child's hooks twice: K appears once for disable and once
    // for destroy.
    Destroy(child); // already going with its parent
    EXPECT_TRUE(ref) << "still there until the frame's destroy step";
    engine.Tick(0.125);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(childRef);
    // Each object finishes both of its hooks before the next one begins, parent before child.
    EXPECT_EQ(trace, (std::vector<std::string>{"O.c.disable", "O.c.destroy", "K.c.disable", "K.c.destroy"}));
}

// What a destroyed tree is made of is fixed once, before its hooks: an object that leaves it
// in its own disable hook still goes (its hooks have run), and one put under it meanwhile goes
// too, after its own hooks.
TEST_F(Lifecycle, ADestroyedTreeFreesWhatRanItsHooksWhereverTheHooksMovedIt) {
    struct Moves : Hooks {
        Ref<GameObject> to;    // where it puts `moved` in its disable hook
        Ref<GameObject> moved; // null: itself
        using Hooks::Hooks;
        // Notes the hook first and moves afterwards. `to` is dereferenced here, so it must be set
        // before the component is disabled.
        void OnDisable() override {
            Hooks::OnDisable();
            (moved ? *moved : gameObject()).GetTransform().SetParent(&to->GetTransform());
        }
    };
    GameObject& outside = CreateObject("Q");
    outside.AddComponent<Hooks>();
    GameObject& newcomer = CreateObject("N");
    newcomer.AddComponent<Hooks>();
    GameObject& parent                     = CreateObject("P");
    GameObject& child                      = CreateObject("K", &parent.GetTransform());
    // On the parent, this pulls the newcomer into the tree while the tree is being destroyed; the
    // one on the child moves the child out to `outside`.
    Moves&      adopts                     = parent.AddComponent<Moves>("adopts");
    adopts.to                              = parent;
    adopts.moved                           = newcomer;
    child.AddComponent<Moves>("leaves").to = outside;
    Ref<GameObject> childRef(child), newcomerRef(newcomer);
    engine.Tick(0.125);
    trace.clear();

    Destroy(parent);
    engine.Tick(0.125);
    // P and K were fixed as the tree before any hook ran. N joined during P's disable hook, so its
    // own hooks come after theirs.
    EXPECT_EQ(trace, (std::vector<std::string>{"P.adopts.disable", "P.adopts.destroy", "K.leaves.disable",
                                               "K.leaves.destroy", "N.c.disable", "N.c.destroy"}));
    EXPECT_FALSE(childRef) << "it left the tree after its hooks ran, and went all the same";
    EXPECT_FALSE(newcomerRef);
    EXPECT_EQ(outside.GetTransform().ChildCount(), 0);
    trace.clear();
    // The object that briefly took in the child must still be whole: its own destroy runs just its
    // two hooks, with nothing left over from K.
    Destroy(outside);
    engine.Tick(0.125);
    EXPECT_EQ(trace, (std::vector<std::string>{"Q.c.disable", "Q.c.destroy"}));
}

TEST_F(Lifecycle, DestroyingOneComponentLeavesItsObject) {
    GameObject& o = CreateObject("O");
    Hooks&      a = o.AddComponent<Hooks>("a");
    o.AddComponent<Hooks>("b");
    Ref<Hooks> ra(a);
    Destroy(a);
    engine.Tick(0.125);
    EXPECT_FALSE(ra);
    ASSERT_EQ(o.ComponentCount(), 1);
    EXPECT_EQ(o.GetComponent<Hooks>()->label, "b");
}

// A quit hook's writes reach the last settings flush; kept objects hear the quit too.
struct Store {
    int              pending = 0;
    std::vector<int> flushed;
    Store() {
        // The handler keeps a pointer to this service, so the service must stay at one address for
        // as long as the engine can flush. A flush records `pending` without resetting it.
        Engine::Current().AddStepHandler(FrameStep::SettingsFlush, [this] { flushed.push_back(pending); });
    }
};
struct SavesAtQuit : Component {
    int value;
    explicit SavesAtQuit(int v) : value(v) {}
    void OnApplicationQuit() override { GetService<Store>().pending += value; }
};

TEST_F(Lifecycle, QuitHooksRunBeforeTheLastSettingsFlush) {
    // Fetched before the first Tick because making the service registers its flush handler; made
    // later, it would miss the first flush.
    Store&      store = GetService<Store>();
    GameObject& kept  = CreateObject("kept");
    kept.AddComponent<SavesAtQuit>(1);
    KeepAcrossLoads(kept);
    CreateObject("plain").AddComponent<SavesAtQuit>(10);
    GameObject& hidden = CreateObject("hidden");
    hidden.AddComponent<SavesAtQuit>(100);
    hidden.SetActive(false);
    engine.Tick(0.125);
    engine.SendApplicationQuit();
    engine.SendApplicationQuit(); // once only
    // The Tick flushes 0. The quit adds 1 from the kept object and 10 from the plain one, then
    // flushes 11; the hidden object's 100 stays out, and the second quit call adds no flush.
    EXPECT_EQ(store.flushed, (std::vector<int>{0, 11}));
}

TEST_F(Lifecycle, PauseReachesEveryLiveComponent) {
    struct Pausable : Component {
        std::vector<bool> seen;
        void              OnApplicationPause(bool paused) override { seen.push_back(paused); }
    };
    GameObject& kept = CreateObject("kept");
    Pausable&   a    = kept.AddComponent<Pausable>();
    KeepAcrossLoads(kept);
    Pausable& b = CreateObject("plain").AddComponent<Pausable>();
    // One component sits in the kept set and one outside it, so a broadcast that walked just one
    // of the two would leave a list empty.
    engine.SendApplicationPause(true);
    engine.SendApplicationPause(false);
    EXPECT_EQ(a.seen, (std::vector<bool>{true, false}));
    EXPECT_EQ(b.seen, (std::vector<bool>{true, false}));
}

// ---------------------------------------------------------------- scenes

TEST_F(Lifecycle, UnloadingASceneRunsNoDisableOrDestroyHooks) {
    RegisterScene(1, "with hooks", [] {
        GameObject& tent = CreateObject("tent");
        tent.AddComponent<Hooks>();
        CreateObject("pole", &tent.GetTransform()).AddComponent<Hooks>();
    });
    RegisterScene(2, "next", [] { CreateObject("ground"); });
    LoadSceneNow(1);
    engine.Tick(0.125);
    Ref<GameObject> tent(Find("tent"));
    ASSERT_TRUE(tent);
    trace.clear();
    // LoadScene is a request that the next Tick carries out, unlike LoadSceneNow above, which
    // loads within the call.
    LoadScene(2);
    engine.Tick(0.125);
    // The message is evaluated only if the check fails, so front() is not called on an empty
    // trace.
    EXPECT_TRUE(trace.empty()) << trace.front();
    EXPECT_FALSE(tent);
    EXPECT_EQ(ActiveSceneIndex(), 2);
    EXPECT_NE(Find("ground"), nullptr);
}

TEST_F(Lifecycle, KeptObjectsSurviveALoadAlone) {
    RegisterScene(1, "lobby", [] { CreateObject("lobby thing"); });
    GameObject& keeper = CreateObject("SaveDataMngr");
    KeepAcrossLoads(keeper);
    // Both objects exist before the load and differ just in being kept, so the load alone decides
    // which handle turns null.
    Ref<GameObject> kept(keeper), dropped(&CreateObject("dropped"));
    LoadSceneNow(1);
    EXPECT_TRUE(kept);
    EXPECT_FALSE(dropped);
    EXPECT_EQ(kept->GetScene(), &engine.KeptSet());
}

// Finds walk the kept set, then the scenes in the order they were asked for (not by index), each
// depth-first from its roots, and see active objects only.
TEST_F(Lifecycle, FindsSeeActiveObjectsInKeptThenLoadRequestThenHierarchyOrder) {
    RegisterScene(4, "map", [] {
        GameObject& a = CreateObject("A");
        CreateObject("A1", &a.GetTransform()).SetTag("Crate");
        GameObject& hidden = CreateObject("A2", &a.GetTransform());
        hidden.SetTag("Crate");
        hidden.SetActive(false);
        CreateObject("A3", &a.GetTransform()).SetTag("Crate");
        // The parent gets its tag after its children, so finding A before A1 shows that the order
        // comes from the hierarchy and not from the time of tagging.
        a.SetTag("Crate");
        CreateObject("B").SetTag("Crate");
    });
    RegisterScene(3, "game", [] { CreateObject("C").SetTag("Crate"); });
    GameObject& kept = CreateObject("K");
    kept.SetTag("Crate");
    KeepAcrossLoads(kept);
    // Scene 4 is asked for before scene 3, so B must come before C although its build index is
    // higher.
    LoadScene(4);
    LoadSceneAdditive(3);
    engine.Tick(0.125);

    std::vector<std::string> names;
    for (GameObject* o : FindAllWithTag("Crate")) names.push_back(o->Name());
    EXPECT_EQ(names, (std::vector<std::string>{"K", "A", "A1", "A3", "B", "C"}));
    EXPECT_EQ(FindWithTag("Crate"), &kept);

    // A bare name matches at any depth, and a leading slash ties the path to a root: "/A/A1" is
    // found but "/A1" is not, as A1 is a child. Hidden objects and the empty path give nothing.
    const struct {
        const char* path;
        const char* found; // nullptr: nothing
    } rows[] = {
        {"A3", "A3"},    {"A/A3", "A3"},    {"/A/A1", "A1"}, {"/A1", nullptr},
        {"A2", nullptr}, {"A/A2", nullptr}, {"C", "C"},      {"", nullptr},
    };
    for (const auto& r : rows) {
        GameObject* o = Find(r.path);
        EXPECT_EQ(o ? o->Name() : "(none)", r.found ? r.found : "(none)") << '"' << r.path << '"';
    }
}

// The map scene and the game scene requested in one frame load together: every object of both
// exists before any creation code, and all creation runs before any start.
struct FindsAtCreation : Hooks {
    std::string lookFor;
    bool        found = false;
    explicit FindsAtCreation(std::string tag) : lookFor(std::move(tag)) {}
    // The lookup runs inside the creation hook, so it finds just what already exists and is active
    // at that moment.
    void OnCreate() override {
        Hooks::OnCreate();
        found = FindWithTag(lookFor) != nullptr;
    }
};

TEST_F(Lifecycle, ScenesLoadedInOneStepAllExistBeforeCreationAndAllCreateBeforeAnyStart) {
    RegisterScene(4, "map", [] {
        GameObject& m = CreateObject("map");
        m.SetTag("MapMngr");
        // Each scene's component looks for the tag set in the other scene. Creation code run right
        // after each scene's build would leave the first of the two with nothing to find.
        m.AddComponent<FindsAtCreation>("GameManager");
    });
    RegisterScene(3, "game", [] {
        GameObject& g = CreateObject("game");
        g.SetTag("GameManager");
        g.AddComponent<FindsAtCreation>("MapMngr");
    });
    LoadScene(4);
    LoadSceneAdditive(3);
    engine.Tick(0.125);
    EXPECT_TRUE(FindWithTag("MapMngr")->GetComponent<FindsAtCreation>()->found);
    EXPECT_TRUE(FindWithTag("GameManager")->GetComponent<FindsAtCreation>()->found);
    engine.Tick(0.125);
    const std::vector<std::string> kOrder = {
        "map.c.create", "map.c.enable", "game.c.create", "game.c.enable", "map.c.start", "game.c.start",
    };
    EXPECT_EQ(trace, kOrder);
    EXPECT_EQ(LoadedSceneIndices(), (std::vector<int>{4, 3}));
    // The active scene is the one requested alone; the additive request joins it without taking
    // its place.
    EXPECT_EQ(ActiveSceneIndex(), 4);
}

TEST_F(Lifecycle, ScriptOrderSortsCreationAndStartSeparately) {
    // The order is looked up by type, so each role needs a type of its own. Plain Hooks has no
    // entry and sorts at 0 in both passes.
    struct Balance : Hooks {};
    struct Registry : Hooks {};
    struct Player : Hooks {};
    SetScriptOrder({
        {typeid(Balance), -20, 0},
        {typeid(Registry), -10, 5},
        {typeid(Player), 0, -5},
    });
    RegisterScene(3, "game", [] {
        CreateObject("player").AddComponent<Player>();
        CreateObject("registry").AddComponent<Registry>();
        CreateObject("plain").AddComponent<Hooks>();
        CreateObject("balance").AddComponent<Balance>();
    });
    LoadSceneNow(3);
    engine.Tick(0.125);
    const std::vector<std::string> kOrder = {
        // creation by priority: balance -20, registry -10, then player and plain at 0 in hierarchy order
        "balance.c.create",
        "balance.c.enable",
        "registry.c.create",
        "registry.c.enable",
        "player.c.create",
        "player.c.enable",
        "plain.c.create",
        "plain.c.enable",
        // start by priority: player -5, then balance and plain at 0 in hierarchy order, registry 5
        "player.c.start",
        "plain.c.start",
        "balance.c.start",
        "registry.c.start",
    };
    EXPECT_EQ(trace, kOrder);
}

TEST_F(Lifecycle, InstantiateRunsCreationInsideTheCallAndObjectsMadeInTheStartPassStartInIt) {
    struct Scatter : Hooks {
        void OnStart() override {
            Hooks::OnStart();
            // Instantiate runs the tree's create and enable before it returns, so those lines
            // carry the template's name "tree"; the start comes after the rename.
            for (int i = 0; i < 2; ++i)
                Instantiate("Tree", {static_cast<float>(i), 0, 0})->SetName("tree" + std::to_string(i));
        }
    };
    RegisterTemplate("Tree", []() -> GameObject& {
        GameObject& t = CreateObject("tree");
        t.AddComponent<Hooks>();
        return t;
    });
    GameObject& m = CreateObject("mngr");
    m.AddComponent<Scatter>();
    // Marks the point after the start pass: "tree0" and "tree1" starting before this line shows
    // that they were not put off to the next frame.
    engine.AddStepHandler(FrameStep::Physics, [] { trace.push_back("physics"); });
    trace.clear();
    engine.Tick(0.125);
    const std::vector<std::string> kOrder = {
        "mngr.c.start",  "tree.c.create", "tree.c.enable", // inside Instantiate, before it is renamed
        "tree.c.create", "tree.c.enable", "tree0.c.start", "tree1.c.start", // the same start pass
        "physics",
    };
    EXPECT_EQ(trace, kOrder);
    EXPECT_EQ(Find("tree1")->GetTransform().Position(), Vector3(1, 0, 0));
}

TEST_F(Lifecycle, TemplatesInstantiatedByATemplateBuildRunTheirHooksWithTheOuterOne) {
    RegisterTemplate("Effect/Spark", []() -> GameObject& {
        GameObject& s = CreateObject("spark");
        s.AddComponent<Hooks>();
        return s;
    });
    RegisterTemplate("Effect/Fire", []() -> GameObject& {
        GameObject& f = CreateObject("fire");
        f.AddComponent<Hooks>();
        Instantiate("Effect/Spark", &f.GetTransform());
        // Hooks wait for the outermost build here, so the rename comes first and even the create
        // line says "loose spark".
        Instantiate("Effect/Spark")->SetName("loose spark");
        return f;
    });
    GameObject* fire = Instantiate("Effect/Fire");
    ASSERT_NE(fire, nullptr);
    const std::vector<std::string> kOrder = {
        "fire.c.create",  "fire.c.enable",        "spark.c.create",
        "spark.c.enable", "loose spark.c.create", "loose spark.c.enable",
    };
    EXPECT_EQ(trace, kOrder);
}

TEST_F(Lifecycle, UnknownTemplateOrSceneIsLoggedAndChangesNothing) {
    LogCapture log;
    EXPECT_EQ(Instantiate("Actor/Nobody"), nullptr);
    LoadScene(99);
    engine.Tick(0.125);
    EXPECT_TRUE(log.Contains("no template named 'Actor/Nobody'"));
    EXPECT_TRUE(log.Contains("no scene has build index 99"));
    // With nothing loaded the active index is -1, and the failed request leaves it so.
    EXPECT_EQ(ActiveSceneIndex(), -1);
}

TEST_F(Lifecycle, TemplateBuildThatThrowsLeavesNothingBehind) {
    // The object exists when the build throws. Instantiate catches the exception, logs it, removes
    // the half-made object without running hooks, and returns null.
    RegisterTemplate("Broken", []() -> GameObject& {
        CreateObject("half made").AddComponent<Hooks>();
        throw std::runtime_error("missing part");
    });
    LogCapture log;
    EXPECT_EQ(Instantiate("Broken"), nullptr);
    EXPECT_TRUE(log.Contains("missing part"));
    EXPECT_EQ(Find("half made"), nullptr);
    EXPECT_TRUE(trace.empty());
}

} // namespace
} // namespace vorrowdun::engine
