// The count of changes to the colliders of one tag: what moves, reshapes, comes or goes counts;
// the same done to colliders of other tags does not.
#include "tests/engine/physics/PhysicsKit.h"

#include <functional>

namespace vorrowdun::engine {
namespace {

// Each row runs in its own engine, does one thing to the DIRT block and expects the DIRT count to
// rise while the Structure count stands still. Then the wall is moved, and the same must hold the
// other way round.
TEST(TagChanges, CountWhatHappensToTheTagsColliders) {
    const struct {
        const char*                        what;
        std::function<void(GameObject& o)> act;
    } rows[] = {
        {"moved",
         [](GameObject& o) {
             o.GetTransform().SetPosition({3.0f, -0.5f, 0.0f});
         }},
        {"turned",
         [](GameObject& o) {
             o.GetTransform().SetEulerAngles({0.0f, 45.0f, 0.0f});
         }},
        {"resized",
         [](GameObject& o) {
             o.GetComponent<Collider>()->SetSize({2.0f, 1.0f, 2.0f});
         }},
        {"made a trigger", [](GameObject& o) { o.GetComponent<Collider>()->SetTrigger(true); }},
        {"hidden", [](GameObject& o) { o.SetActive(false); }},
        {"switched off", [](GameObject& o) { o.GetComponent<Collider>()->SetEnabled(false); }},
        {"destroyed", [](GameObject& o) { Destroy(o); }},
        {"joined by another",
         [](GameObject&) {
             // This act leaves the block it is given alone. The newcomer carries the same tag, so
             // the count belongs to the tag and not to one collider.
             kit::Block("Block2", {1.0f, -0.5f, 0.0f}, Vector3::One(), "DIRT");
         }},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        Engine      engine;
        GameObject& block = kit::Block("Block", {0.0f, -0.5f, 0.0f}, Vector3::One(), "DIRT");
        GameObject& other = kit::Block("Wall", {0.0f, -0.5f, 5.0f}, Vector3::One(), "Structure");
        engine.Tick(0.02);
        PhysicsWorld&       world = CurrentPhysics();
        // Read after a first tick, so that the arrival of the two blocks is not taken for the
        // effect of the act.
        const std::uint64_t dirt = world.TagChanges("DIRT"), walls = world.TagChanges("Structure");

        r.act(block);
        engine.Tick(0.02);
        // Only a rise is asked for, not a rise by one, so an act may count more than once.
        EXPECT_GT(world.TagChanges("DIRT"), dirt);
        EXPECT_EQ(world.TagChanges("Structure"), walls) << "other tags keep their count";

        // The act has already raised the DIRT count, so the second half needs a fresh value to
        // compare with.
        const std::uint64_t after = world.TagChanges("DIRT");
        other.GetTransform().SetPosition({4.0f, -0.5f, 5.0f});
        engine.Tick(0.02);
        EXPECT_EQ(world.TagChanges("DIRT"), after);
        EXPECT_GT(world.TagChanges("Structure"), walls);
    }
    Engine engine;
    // Asking about an unknown tag gives zero.
    EXPECT_EQ(CurrentPhysics().TagChanges("DIRT"), 0u) << "a tag never seen";
}

} // namespace
} // namespace vorrowdun::engine
