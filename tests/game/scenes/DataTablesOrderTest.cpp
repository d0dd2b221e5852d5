// The script order builds the data tables before the code that reads them, whatever the order
// of the objects in the scene.
#include "engine/core/Core.h"
#include "game/core/run/GameMngr.h"
#include "game/data/ActorDatabase.h"
#include "game/data/BlueprintDatabase.h"
#include "game/data/CreatureDatabase.h"
#include "game/data/ItemDatabase.h"
#include "game/data/LaboratoryDatabase.h"
#include "game/data/Language.h"
#include "game/data/NaturalDatabase.h"
#include "game/data/PurifierDatabase.h"
#include "game/data/RandomBoxDatabase.h"
#include "game/inventory/Inventory.h"
#include "game/scenes/ScriptOrder.h"
#include "support/DataFixture.h"

#include <gtest/gtest.h>
#include <typeindex>
#include <vector>

namespace vorrowdun {
namespace {

// Runs one scene with the script order applied, logs each creation and start hook in the order it
// ran, then compares places in that log.
TEST(DataTablesOrder, TablesAreBuiltBeforeTheirReaders) {
    engine::Engine engine;
    // The order is applied before the scene loads, so it already governs the first creation hook.
    ScriptOrder::Apply();
    std::vector<std::pair<std::type_index, engine::Hook>> ran;
    // The list holds both hooks of a component, so a type alone does not pick out one entry. Other
    // hooks are left out.
    engine.SetHookObserver([&](const engine::Component& c, engine::Hook hook) {
        if (hook == engine::Hook::Create || hook == engine::Hook::Start) ran.emplace_back(typeid(c), hook);
    });
    // Every reader is placed before the table it reads, so only the script order puts them right.
    engine::RegisterScene(3, "Game", [] {
        engine::CreateObject("Language").AddComponent<Language>().GL = testing::FixtureStringTable();
        engine::GameObject& inventory                                = engine::CreateObject("Inventory");
        inventory.SetTag("Inventory");
        inventory.AddComponent<Inventory>();
        engine::CreateObject("Boxes").AddComponent<RandomBoxDatabase>();
        engine::CreateObject("Purifier").AddComponent<PurifierDatabase>();
        engine::CreateObject("Laboratory").AddComponent<LaboratoryDatabase>();
        engine::CreateObject("Blueprints").AddComponent<BlueprintDatabase>();
        // Placed ahead of ActorDatabase, so the creation rule below would fail if hooks simply
        // followed placement.
        engine::CreateObject("GameMngr").AddComponent<GameMngr>();
        engine::CreateObject("Actors").AddComponent<ActorDatabase>();
        engine::GameObject& items = engine::CreateObject("ItemDatabase");
        items.SetTag("ItemDatabase");
        items.AddComponent<ItemDatabase>();
        engine::CreateObject("Naturals").AddComponent<NaturalDatabase>();
        engine::CreateObject("Creatures").AddComponent<CreatureDatabase>();
    });
    engine::LoadSceneNow(3);
    engine.Tick(0.25);

    // Gives the index of the first entry with this type and hook, or -1 if there is none. Each
    // type is placed once in this scene, so the first match is the only one.
    const auto position = [&](std::type_index type, engine::Hook hook) {
        for (std::size_t i = 0; i < ran.size(); ++i)
            if (ran[i].first == type && ran[i].second == hook) return static_cast<int>(i);
        return -1;
    };
    // Both types are compared within the same hook: a creation is never weighed against a start.
    struct Rule {
        std::type_index first, second;
        engine::Hook    hook;
    };
    using H            = engine::Hook;
    const Rule rules[] = {
        {typeid(ActorDatabase), typeid(GameMngr), H::Create},
        {typeid(ItemDatabase), typeid(BlueprintDatabase), H::Start},
        {typeid(ItemDatabase), typeid(LaboratoryDatabase), H::Start},
        {typeid(ItemDatabase), typeid(PurifierDatabase), H::Start},
        {typeid(ItemDatabase), typeid(RandomBoxDatabase), H::Start},
        {typeid(ItemDatabase), typeid(Inventory), H::Start},
    };
    for (const Rule& r : rules) {
        SCOPED_TRACE(engine::TypeNameOf(r.first) + " before " + engine::TypeNameOf(r.second));
        const int first = position(r.first, r.hook), second = position(r.second, r.hook);
        // A table that never ran would give -1, which is less than any real index, so the
        // comparison below would pass without this check.
        ASSERT_GE(first, 0);
        ASSERT_GE(second, 0);
        EXPECT_LT(first, second);
    }
    // The order alone does not show that the data arrived, so one reader's result is looked at
    // too.
    EXPECT_FALSE(engine::FindComponent<BlueprintDatabase>()->blueprints.empty());
}

} // namespace
} // namespace vorrowdun
