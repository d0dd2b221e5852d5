// Handles test null once their object is gone, and stored callbacks keep their identity.
#include "engine/core/Core.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace vorrowdun::engine {
namespace {

// Checks Ref, Callback and CallbackList against a running engine, with objects made by free
// functions that act on the current one. The handle tests take a Ref while its object lives, end
// the object or its engine, and read the same Ref again. The callback tests build on that: a
// callback carries a Ref to its owner and an id, which together decide equality, and a null owner
// makes Invoke skip the function. Destroy takes effect in a Tick, so one stands between a Destroy
// and the checks after it.
struct Marker : Component {};

TEST(Handles, NullOnceDestroyedButNotWhileInactive) {
    Engine          engine;
    GameObject&     o = CreateObject("o");
    Ref<GameObject> obj(o);
    Ref<Marker>     comp(o.AddComponent<Marker>());
    Ref<Component>  base(comp);
    Ref<Transform>  tr(o.GetTransform());
    // Hiding comes before destroying so the first checks tell the two apart: an inactive object
    // still exists, and its handles test true.
    o.SetActive(false);
    EXPECT_TRUE(obj);
    EXPECT_TRUE(comp);
    EXPECT_EQ(base, comp);
    Destroy(o);
    // The object's components go with it in this frame, the transform included, so one Destroy
    // turns the handles of different types null.
    engine.Tick(0.125);
    EXPECT_FALSE(obj);
    EXPECT_FALSE(comp);
    EXPECT_FALSE(tr);
    EXPECT_EQ(obj, nullptr);
    EXPECT_THROW((void)obj->Name(), std::logic_error)
        << "reaching through a null handle throws, it does not crash";
}

// A handle names the engine its object was made in. Scene objects go with their engine; an
// object that outlives it (held outside every scene) still reads null through a handle in the
// next engine, by the epoch alone.
TEST(Handles, AHandleFromOneEngineReadsNullInTheNext) {
    struct Loose : Object {};
    // Declared outside the first engine's block, so the object is still allocated while the second
    // engine runs. The handles below also have to outlive the first engine.
    std::unique_ptr<Loose> loose;
    Ref<Loose>             oldLoose;
    Ref<GameObject>        old;
    Ref<Marker>            oldComponent;
    std::uint64_t          firstEpoch = 0;
    {
        Engine      first;
        GameObject& o = CreateObject("kept");
        // Being kept protects an object from scene loads, not from the end of its engine: `old`
        // must still read null later.
        KeepAcrossLoads(o);
        old          = &o;
        oldComponent = &o.AddComponent<Marker>();
        loose        = std::make_unique<Loose>();
        oldLoose     = loose.get();
        firstEpoch   = first.Epoch();
        ASSERT_TRUE(old);
        ASSERT_TRUE(oldLoose);
    }
    Engine second;
    // Fills the new engine with many objects and components, so that an old handle would have
    // plenty of chances to match a newcomer if storage or slots were used again.
    for (int i = 0; i < 1000; ++i) CreateObject("o" + std::to_string(i)).AddComponent<Marker>();
    EXPECT_FALSE(old);
    EXPECT_FALSE(oldComponent);
    EXPECT_EQ(old.Get(), nullptr);
    EXPECT_NE(second.Epoch(), firstEpoch);
    EXPECT_EQ(oldLoose.Get(), nullptr) << "its object is still there: only the epoch tells";
}

TEST(Engines, OnlyOneAtATime) {
    Engine engine;
    // The failed construction must leave the first engine as the current one, which the next line
    // checks.
    EXPECT_THROW(Engine second, std::logic_error);
    EXPECT_EQ(&Engine::Current(), &engine);
}

// ---------------------------------------------------------------- callbacks

struct Owner : Component {};

TEST(Callbacks, EqualOnesAreKeptOthersReplacedDeadOwnersSkipped) {
    Engine                   engine;
    Owner&                   a = CreateObject("a").AddComponent<Owner>();
    Owner&                   b = CreateObject("b").AddComponent<Owner>();
    std::vector<std::string> ran;
    // The text is copied into the function because it runs after this call has returned; `ran` is
    // captured by reference and has to outlive the slot.
    auto                     make = [&](Owner& owner, const std::string& op, const std::string& text) {
        return Callback(Ref<Object>(&owner), op, [&ran, text] { ran.push_back(text); });
    };

    Callback slot;
    slot.Replace(make(a, "Reward1", "first"));
    slot.Replace(make(a, "Reward1", "second")); // equal: the stored one stays
    slot.Invoke();
    EXPECT_EQ(ran, (std::vector<std::string>{"first"}));

    // The slot holds owner a with "Reward1" here, so a row is equal when both parts match; the
    // differing text "x" has no say.
    const struct {
        const char* why;
        Callback    other;
        bool        equal;
    } rows[] = {
        {"same owner and id", make(a, "Reward1", "x"), true},
        {"other id", make(a, "Reward2", "x"), false},
        {"other owner", make(b, "Reward1", "x"), false},
        {"empty", Callback(), false},
    };
    for (const auto& r : rows) EXPECT_EQ(slot == r.other, r.equal) << r.why;

    slot.Replace(make(b, "Reward1", "replaced"));
    ran.clear();
    EXPECT_TRUE(slot.Invoke());
    EXPECT_EQ(ran, (std::vector<std::string>{"replaced"}));

    // The slot belongs to b since the last Replace, so b is the owner that has to go; destroying a
    // would leave the callback alive.
    Destroy(b.gameObject());
    engine.Tick(0.125);
    ran.clear();
    EXPECT_FALSE(slot.Alive());
    EXPECT_FALSE(slot.Invoke()) << "an owner that is gone is skipped";
    EXPECT_TRUE(ran.empty());
}

TEST(Callbacks, ListKeepsOneOfEqualOnesAndDropsTheDead) {
    Engine                   engine;
    Owner&                   a = CreateObject("a").AddComponent<Owner>();
    Owner&                   b = CreateObject("b").AddComponent<Owner>();
    std::vector<std::string> ran;
    CallbackList             list;
    list.Add(Callback(Ref<Object>(&a), 1, [&] { ran.push_back("a1"); }));
    list.Add(Callback(Ref<Object>(&a), 1, [&] { ran.push_back("a1 again"); }));
    list.Add(Callback(Ref<Object>(&b), 1, [&] { ran.push_back("b1"); }));
    // Invoke catches what a callback throws and logs it under the callback's id, so the exception
    // does not reach the caller.
    list.Add(Callback(Ref<Object>(&a), 2, [&] { throw std::runtime_error("broken"); }));
    LogCapture log;
    list.Invoke();
    EXPECT_EQ(ran, (std::vector<std::string>{"a1", "b1"}));
    EXPECT_TRUE(log.Contains("callback '2': broken"));
    Destroy(a.gameObject());
    engine.Tick(0.125);
    ran.clear();
    list.Invoke();
    EXPECT_EQ(ran, (std::vector<std::string>{"b1"}));
    // Four adds stored three callbacks, as the second a/1 equals the first. Destroying a takes a/1
    // and a/2, which leaves b/1.
    EXPECT_EQ(list.Count(), 1u);
}

// A callback may replace or clear its own slot while it runs: the call keeps what it runs (and
// what that captured) until it returns, and the slot holds what was stored meanwhile.
TEST(Callbacks, OneThatReplacesOrClearsItsOwnSlotFinishesItsCall) {
    Engine engine;
    Owner& a = CreateObject("a").AddComponent<Owner>();
    for (const bool clear : {false, true}) {
        Callback                 slot;
        // Watches the captured int without keeping it alive. `held` is moved into the callback, so
        // once the stored function is gone this pointer expires.
        std::weak_ptr<int>       captured;
        std::vector<std::string> ran;
        std::shared_ptr<int>     held = std::make_shared<int>(7);
        captured                      = held;
        slot =
            Callback(Ref<Object>(&a), "Reward", [&slot, &ran, &captured, &a, clear, held = std::move(held)] {
                // The assignment drops the running function from its slot. The next statement
                // still reads its captures, which works because the call itself holds on to them.
                slot =
                    clear ? Callback() : Callback(Ref<Object>(&a), "Next", [&ran] { ran.push_back("next"); });
                ran.push_back(captured.expired() ? "captures freed"
                                                 : "captures held " + std::to_string(*held));
            });
        EXPECT_TRUE(slot.Invoke());
        EXPECT_EQ(ran, std::vector<std::string>{"captures held 7"}) << (clear ? "clear" : "replace");
        EXPECT_TRUE(captured.expired()) << "the old function goes once its call has returned";
        ran.clear();
        // After a replace the slot holds "Next", which runs and returns true; after a clear it is
        // empty and Invoke returns false.
        EXPECT_EQ(slot.Invoke(), !clear);
        EXPECT_EQ(ran, clear ? std::vector<std::string>{} : std::vector<std::string>{"next"});
    }
}

// A list runs the callbacks it holds when Invoke begins; one removed by an earlier one meanwhile
// (or by a Clear) does not run, and one added runs from the next Invoke.
TEST(Callbacks, AListSkipsWhatItsCallbacksRemoveAndRunsWhatTheyAddNextTime) {
    Engine                   engine;
    Owner&                   a = CreateObject("a").AddComponent<Owner>();
    std::vector<std::string> ran;
    // Each row gives what callback "1" does to the list, then what runs in the first and second
    // Invoke. Removing needs just an equal callback, so an empty function with the right owner and
    // id serves as the key.
    const struct {
        const char*                        what;
        std::function<void(CallbackList&)> firstDoes;
        std::vector<std::string>           first, second;
    } rows[] = {
        {"removes a later one",
         [&](CallbackList& l) { l.Remove(Callback(Ref<Object>(&a), "2", [] {})); },
         {"1", "3"},
         {"1", "3"}},
        {"removes itself",
         [&](CallbackList& l) { l.Remove(Callback(Ref<Object>(&a), "1", [] {})); },
         {"1", "2", "3"},
         {"2", "3"}},
        {"clears the list", [](CallbackList& l) { l.Clear(); }, {"1"}, {}},
        {"adds one",
         [&](CallbackList& l) { l.Add(Callback(Ref<Object>(&a), "4", [&] { ran.push_back("4"); })); },
         {"1", "2", "3"},
         {"1", "2", "3", "4"}},
    };
    for (const auto& r : rows) {
        CallbackList list;
        bool         once = true;
        list.Add(Callback(Ref<Object>(&a), "1", [&] {
            ran.push_back("1");
            // The flag is lowered before the action runs, so the list is changed in the first
            // Invoke alone and the second shows the lasting result.
            if (std::exchange(once, false)) r.firstDoes(list);
        }));
        for (const char* id : {"2", "3"})
            list.Add(Callback(Ref<Object>(&a), id, [&ran, id] { ran.push_back(id); }));
        ran.clear();
        list.Invoke();
        EXPECT_EQ(ran, r.first) << r.what;
        ran.clear();
        list.Invoke();
        EXPECT_EQ(ran, r.second) << r.what;
    }
}

} // namespace
} // namespace vorrowdun::engine
