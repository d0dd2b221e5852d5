// The game's layer matrix: the pairs its trigger volumes rely on make contacts, and the ground
// items and coin piles lying about in their thousands make none with the rest while still
// landing on the ground and on structures.
#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/scenes/GameScenes.h"

#include <gtest/gtest.h>

namespace vorrowdun {
namespace {

TEST(GameLayers, TriggerVolumesMeetWhatTheyHearAndGroundItemsMeetNothingElse) {
    engine::Engine engine;
    RegisterGameScenes();
    const engine::LayerMatrix& m = engine::CurrentPhysics().Layers();
    struct Row {
        const char* a;
        const char* b;
        bool        contact;
        const char* why;
    };
    // clang-format off
    const Row rows[] = {
        {"BuildGrid",   "DroppedItem", true,  "a ground item blocks the grid's cell"},
        {"BuildGrid",   "Coin",        true,  "so does a coin pile"},
        {"BuildGrid",   "Structure",   true,  "and a structure"},
        {"BuildGrid",   "Natural",     true,  "and a tree or a rock"},
        {"BuildGrid",   "Default",     false, "the player beside it does not"},
        {"WarmObject",  "DroppedItem", true,  "a campfire cooks the raw meat lying in its fire"},
        {"Structure",   "Creature",    true,  "a tower hears creatures in its range"},
        {"Ground",      "Default",     true,  "lava warms the player who steps in"},
        {"DroppedItem", "DroppedItem", false, "items lying on one another"},
        {"DroppedItem", "Ground",      false, "items lying on the ground"},
        {"DroppedItem", "Structure",   false, "items in a tower's range"},
        {"DroppedItem", "Default",     false, "items the player walks over"},
        {"Coin",        "Coin",        false, "coin piles on one another"},
        {"Coin",        "Ground",      false, "coin piles on the ground"},
        {"Coin",        "DroppedItem", false, "coin piles among items"},
    };
    // clang-format on
    for (const Row& row : rows) {
        const int a = m.Find(row.a).value();
        const int b = m.Find(row.b).value();
        EXPECT_EQ(m.Contact(a, b), row.contact) << row.a << " with " << row.b << ": " << row.why;
    }
    for (const char* solid : {"Ground", "Structure", "UntargetedStructure", "Natural", "Water", "Ice"}) {
        EXPECT_TRUE(m.Meet(m.Find("DroppedItem").value(), m.Find(solid).value()))
            << "an item lands on " << solid;
        EXPECT_TRUE(m.Meet(m.Find("Coin").value(), m.Find(solid).value()))
            << "a coin pile lands on " << solid;
    }
}

} // namespace
} // namespace vorrowdun
