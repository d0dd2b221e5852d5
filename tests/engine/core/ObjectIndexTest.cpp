// Lookups by tag and the list of canvases come from the engine's indexes; over seeded random
// scenes (several loaded together, the kept set, reparenting across them, hiding, retagging,
// destroying, loading alone) they give the same objects in the same order as the walk of the
// scenes they replace.
#include "engine/core/Core.h"
#include "engine/ui/Canvas.h"
#include "support/SeededDraws.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace vorrowdun::engine {
namespace {

// Applies random changes to a world and compares the index lookups with a plain walk of the
// objects, order included. RandomScenes keeps the seeded draws and handles to what it has made;
// both its scene builders and Change create objects through Make, so a scene load feeds the same
// list. The builders capture that RandomScenes, so it must be alive for loads. These tags are both
// the pool for the draws and the lookups compared, with the empty one standing for untagged
// objects.
const char* const kTags[] = {"", "Player", "Creature", "DIRT"};

// What the indexes replace: the depth-first walk of every active object.
std::vector<GameObject*> WalkTagged(std::string_view tag) {
    std::vector<GameObject*> out;
    Engine::Current().ForEachObject([&](GameObject& o) {
        // Untagged objects are left out on purpose: looking up the empty tag must give an empty
        // list.
        if (!tag.empty() && o.Tag() == tag) out.push_back(&o);
    });
    return out;
}

class RandomScenes {
public:
    explicit RandomScenes(std::uint64_t seed) : draw_{seed} {
        for (int scene = 0; scene < 3; ++scene)
            RegisterScene(scene, "Scene" + std::to_string(scene), [this] {
                for (int i = 0; i < 12; ++i) Make();
            });
    }

    // One random change to the world.
    void Change() {
        std::erase_if(objects_, [](const Ref<GameObject>& r) { return !r; });
        GameObject* o = Pick();
        // Without a live object the draw is skipped and case 0 makes one, so the cases that
        // dereference `o` are reached with a valid pointer.
        switch (o ? draw_.Int(14) : 0) {
        case 0:
        case 1:
        case 2:
            Make();
            break;
        case 3:
            o->SetTag(kTags[draw_.Int(4)]);
            break;
        case 4:
            o->SetActive(!o->ActiveSelf());
            break;
        case 5:
        case 6: {
            GameObject* parent = draw_.Chance(25) ? nullptr : Pick();
            // A parent found below `o` would close a loop in the hierarchy, so such a move goes to
            // the root instead.
            if (parent && parent->GetTransform().IsChildOf(o->GetTransform())) parent = nullptr;
            o->GetTransform().SetParent(parent ? &parent->GetTransform() : nullptr, draw_.Chance(50));
            break;
        }
        case 7:
            // The object stays alive and can be picked again until a Tick, so later changes also
            // hit objects that are waiting to be destroyed.
            Destroy(*o);
            break;
        case 8:
            if (Canvas* canvas = o->GetComponent<Canvas>()) {
                canvas->SetEnabled(!canvas->Enabled());
            } else {
                o->AddComponent<Canvas>(draw_.Chance(50) ? Canvas::Mode::Screen : Canvas::Mode::World);
            }
            break;
        case 9:
            if (Canvas* canvas = o->GetComponent<Canvas>()) Destroy(*canvas);
            break;
        case 10:
            if (draw_.Chance(20)) KeepAcrossLoads(*o);
            break;
        case 11:
            // Destroys take effect in the frame.
            Engine::Current().Tick(0.02);
            break;
        default:
            // The second argument asks for an additive load. The negated draw can make it false,
            // and then the scene loads alone and drops the objects that are not kept.
            if (draw_.Chance(5)) LoadSceneNow(draw_.Int(3), !draw_.Chance(20));
            break;
        }
    }

private:
    GameObject* Pick() {
        if (objects_.empty()) return nullptr;
        return objects_[static_cast<std::size_t>(draw_.Int(static_cast<int>(objects_.size())))].Get();
    }

    void Make() {
        // Repeated here because scene builders call Make from inside a load, which may just have
        // destroyed objects whose handles are still in the list.
        std::erase_if(objects_, [](const Ref<GameObject>& r) { return !r; });
        GameObject* parent = draw_.Chance(60) ? Pick() : nullptr;
        GameObject& o =
            CreateObject("o" + std::to_string(made_++), parent ? &parent->GetTransform() : nullptr);
        o.SetTag(kTags[draw_.Int(4)]);
        if (draw_.Chance(15)) o.AddComponent<Canvas>();
        if (draw_.Chance(10)) o.SetActive(false);
        objects_.emplace_back(o);
    }

    testing::SeededDraws         draw_;
    std::vector<Ref<GameObject>> objects_;
    int                          made_ = 0;
};

TEST(ObjectIndex, TagLookupsAndTheCanvasListMatchTheSceneWalkOverRandomScenes) {
    for (std::uint64_t seed : {1u, 7u, 2024u, 99991u}) {
        Engine       engine;
        RandomScenes world(seed);
        LoadSceneNow(0);
        LoadSceneNow(1, true);
        for (int change = 0; change < 1500; ++change) {
            world.Change();
            // Comparing after changes 0, 5, 10 and so on gives 300 comparisons per seed and lets
            // several changes pile up between two lookups.
            if (change % 5 != 0) continue;
            for (const char* tag : kTags) {
                const std::vector<GameObject*> walked = WalkTagged(tag);
                ASSERT_EQ(FindAllWithTag(tag), walked)
                    << "seed " << seed << ", change " << change << ", tag " << tag;
                ASSERT_EQ(FindWithTag(tag), walked.empty() ? nullptr : walked.front())
                    << "seed " << seed << ", change " << change << ", tag " << tag;
            }
            ASSERT_EQ(engine.Listed<Canvas>(), FindComponents<Canvas>())
                << "seed " << seed << ", change " << change;
        }
    }
}

TEST(ObjectIndex, ATagLookupFollowsRetaggingAndForgetsDestroyedObjects) {
    Engine      engine;
    GameObject& a = CreateObject("a");
    GameObject& b = CreateObject("b");
    a.SetTag("Player");
    b.SetTag("Player");
    EXPECT_EQ(FindWithTag("Player"), &a);
    // Retagging has to take `a` out of the old tag's entries as well as add it to the new one's;
    // otherwise "Player" would still find it before `b`.
    a.SetTag("Creature");
    EXPECT_EQ(FindWithTag("Player"), &b);
    EXPECT_EQ(FindWithTag("Creature"), &a);
    Destroy(b);
    EXPECT_EQ(FindWithTag("Player"), &b) << "destroying waits for the end of the frame";
    engine.Tick(0.02);
    EXPECT_EQ(FindWithTag("Player"), nullptr);
    EXPECT_EQ(FindWithTag(""), nullptr) << "no tag is not a tag";
}

} // namespace
} // namespace vorrowdun::engine
