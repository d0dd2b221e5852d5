/*
 * Checks the actor, creature and natural-object tables row by row. DataScene builds the databases,
 * and the FixtureManifest given to it says which images and models exist, which is how the
 * fallbacks are reached. Rows are looked up by position, so in each table the id must equal the
 * index. The row and type counts are fixed here and have to change with the tables. Two further
 * tests use natural rows as chance thresholds and follow which NaturalDatabase is the shared
 * instance.
 */
#include "engine/core/World.h"
#include "game/data/ActorDatabase.h"
#include "game/data/CreatureDatabase.h"
#include "game/data/CumulativeChoice.h"
#include "game/data/NaturalDatabase.h"
#include "support/DataFixture.h"

#include <gtest/gtest.h>
#include <map>

namespace vorrowdun {
namespace {

using testing::DataScene;
using testing::FixtureManifest;

TEST(ActorTable, EveryRowKeepsTheTableRules) {
    DataScene   scene;
    const auto& actors = scene.actors->actors;
    // Stops the test on a wrong size, as the loop below indexes four rows without a check.
    ASSERT_EQ(actors.size(), 4u);
    for (int id = 0; id < 4; ++id) {
        const Actor& a = actors[static_cast<std::size_t>(id)];
        SCOPED_TRACE(a.actorName);
        EXPECT_EQ(a.actorID, id);
        EXPECT_EQ(a.attackS, 1.0f);
        EXPECT_EQ(a.attackR, 1.0f);
        EXPECT_EQ(a.poo, 20.0f) << "poo counts up from 20";
        for (auto [start, max] : {std::pair{a.hp, a.hp_Max},
                                  {a.heat, a.heat_Max},
                                  {a.hunger, a.hunger_Max},
                                  {a.water, a.water_Max}})
            EXPECT_EQ(start, max) << "the other gauges start full";
        ASSERT_TRUE(a.actorIcon.has_value());
        EXPECT_EQ(a.actorModel, "Actor_Lobby/Lobby_" + a.actorName);
    }
    EXPECT_EQ(actors[0].startItemID, -1);
    EXPECT_EQ(scene.actors->ActorAt(3).actorName, "CuteGiant");
    EXPECT_THROW((void)scene.actors->ActorAt(4), std::out_of_range);
    EXPECT_THROW((void)scene.actors->ActorAt(-1), std::out_of_range);
}

// The table is complete as soon as the component is created, before any start code.
TEST(ActorTable, BuiltAtCreation) {
    engine::Engine engine;
    auto&          db = engine::CreateObject("GameManager").AddComponent<ActorDatabase>();
    EXPECT_EQ(db.actors.size(), 4u);
}

TEST(ActorTable, IconsAndLobbyModelsFollowTheirNames) {
    FixtureManifest manifest;
    // The icon's index is its place in this list: Cube is second, so 1. Cubic comes before it and
    // must not match in its stead. CuteGiant, actor 3, is not listed and gets no icon.
    manifest.images["ActorImage"] = {"Cubic", "Cube", "SuperGrandpa"};
    manifest.missingModels.insert("Actor_Lobby/Lobby_Cubic");
    DataScene   scene(0, testing::FixtureStringTable(), manifest);
    const auto& actors = scene.actors->actors;
    EXPECT_EQ(actors[0].actorIcon, (ImageRef{"ActorImage", "Cube", 1}));
    EXPECT_FALSE(actors[3].actorIcon.has_value());
    // With Lobby_Cubic missing, actor 1 names another model, not an empty string.
    EXPECT_EQ(actors[1].actorModel, "DroppedItem");
}

TEST(CreatureTable, EveryRowKeepsTheTableRules) {
    using C = Creature::CreatureType;
    DataScene   scene;
    const auto& creatures = scene.creatures->creatures;
    ASSERT_EQ(creatures.size(), 45u);
    std::map<C, int> types;
    for (int id = 0; id < 45; ++id) {
        const Creature& c = creatures[static_cast<std::size_t>(id)];
        SCOPED_TRACE(c.creatureName);
        EXPECT_EQ(c.creatureID, id);
        EXPECT_EQ(c.atkSpeed, 1.0f);
        EXPECT_GE(c.MTLIndex, 0);
        EXPECT_LE(c.MTLIndex, 2);
        EXPECT_GT(c.atkDist, 0.7f) << "it stops at atkDist - 0.7";
        EXPECT_EQ(c.creatureModel, "CreatureOBJ/" + c.creatureName);
        ++types[c.creatureType];
        const bool fieldBoss = c.creatureType == C::FieldBoss;
        // Holds both ways: a field boss must begin with item 114 and no other creature may. The
        // empty test comes first, as front() on an empty list is undefined; the count after it
        // rules out a 114 further back.
        EXPECT_EQ(!c.dropItems.empty() && c.dropItems.front() == 114, fieldBoss)
            << "bosses drop the key first";
        EXPECT_EQ(std::count(c.dropItems.begin(), c.dropItems.end(), 114), fieldBoss ? 1 : 0);
        for (int item : c.dropItems) EXPECT_TRUE(item >= 0 && item < 135) << item;
    }
    // The counts add up to the 45 rows, and comparing whole maps also catches a type that is not
    // listed.
    const std::map<C, int> expected = {{C::Animal, 26},   {C::Monster, 2}, {C::Zombie, 7},
                                       {C::FieldBoss, 5}, {C::Faction, 4}, {C::Event, 1}};
    EXPECT_EQ(types, expected);
    EXPECT_TRUE(creatures[22].dropItems.empty()) << "the gold pig drops coins only";
    EXPECT_EQ(creatures[22].score, 80);
    EXPECT_THROW((void)scene.creatures->CreatureAt(45), std::out_of_range);
}

TEST(CreatureTable, MissingModelsUseTheDroppedItem) {
    FixtureManifest manifest;
    manifest.missingModels.insert("CreatureOBJ/Wolf_Boss");
    DataScene scene(0, testing::FixtureStringTable(), manifest);
    // Only the row whose model is missing changes; its neighbour keeps its own.
    EXPECT_EQ(scene.creatures->creatures[24].creatureModel, "DroppedItem");
    EXPECT_EQ(scene.creatures->creatures[23].creatureModel, "CreatureOBJ/Pig_Boss");
}

TEST(NaturalTable, EveryRowKeepsTheTableRules) {
    DataScene   scene;
    const auto& naturals = scene.naturals->naturalObjects;
    ASSERT_EQ(naturals.size(), 53u);
    // Rows whose `percent` is read: cactus water, then the thresholds of meteors, boxes and flags.
    const std::map<int, int>   read = {{10, 5},  {11, 2},  {19, 90}, {20, 60}, {21, 30}, {34, 80},
                                       {35, 60}, {36, 40}, {37, 25}, {38, 10}, {40, 70}, {41, 30}};
    std::map<NaturalType, int> types;
    for (int id = 0; id < 53; ++id) {
        const Natural& n = naturals[static_cast<std::size_t>(id)];
        SCOPED_TRACE(n.naturalName);
        EXPECT_EQ(n.naturalID, id);
        EXPECT_GT(n.maxHp, 0.0f);
        // Rows 33 and 39 are read as thresholds too, but theirs is the usual 100, so they need no
        // entry in the map.
        EXPECT_EQ(n.percent, read.contains(id) ? read.at(id) : 100);
        EXPECT_EQ(n.naturalModel, "NaturalOBJ/" + n.naturalName);
        for (int item : n.dropItems) EXPECT_TRUE(item >= 0 && item < 135) << item;
        ++types[n.naturalType];
    }
    using N                         = NaturalType;
    const std::map<N, int> expected = {{N::Vegetation, 12}, {N::Rock, 11}, {N::Meteor, 3},    {N::Grass, 7},
                                       {N::Flag, 3},        {N::Farm, 10}, {N::Billboard, 1}, {N::Etc, 6}};
    EXPECT_EQ(types, expected);
    EXPECT_TRUE(naturals[10].dropItems.empty());
    EXPECT_TRUE(naturals[11].dropItems.empty());
    EXPECT_THROW((void)scene.naturals->NaturalAt(53), std::out_of_range);
}

// The natural-object manager's picks: a drawn from 1 to the group's first threshold, rows tested
// from the last to the first.
TEST(NaturalTable, ThresholdsPickMeteorsBoxesAndFlags) {
    DataScene   scene;
    const auto& naturals = scene.naturals->naturalObjects;
    struct Group {
        const char*        name;
        int                first;
        int                count;
        std::map<int, int> chances; // natural id -> draws out of the total
    };
    // A row's share is its threshold less that of the row after it: the flags have 100, 70 and 30,
    // so 39 gets 100 - 70 = 30 draws, 40 gets 70 - 30 = 40 and 41 gets 30. Thresholds must
    // therefore fall within a group; a row no higher than the next would never be picked.
    const Group groups[] = {
        {"meteor rocks", 19, 3, {{19, 30}, {20, 30}, {21, 30}}},
        {"special boxes", 33, 6, {{33, 20}, {34, 20}, {35, 20}, {36, 15}, {37, 15}, {38, 10}}},
        {"faction flags", 39, 3, {{39, 30}, {40, 40}, {41, 30}}},
    };
    // Choose works with rows counted from 0 within the group; adding g.first turns its answer back
    // into a natural id.
    const auto pick = [&](const Group& g, int a) {
        const auto row = CumulativeChoice::Choose(static_cast<std::size_t>(g.count), a, [&](std::size_t i) {
            return naturals[static_cast<std::size_t>(g.first) + i].percent;
        });
        return g.first + static_cast<int>(row);
    };
    for (const Group& g : groups) {
        SCOPED_TRACE(g.name);
        std::map<int, int> drawn;
        // Each possible draw is made once, 90 for the meteors and 100 for the others, so the
        // shares are exact and need no random source.
        for (int a = 1; a <= naturals[static_cast<std::size_t>(g.first)].percent; ++a) ++drawn[pick(g, a)];
        EXPECT_EQ(drawn, g.chances);
    }
    // Group, draw and expected id at the edges: a threshold includes its own value, so for the
    // meteors 30 still gives 21 and 31 gives 20.
    const std::tuple<int, int, int> cases[] = {{0, 30, 21}, {0, 31, 20}, {0, 61, 19}, {0, 90, 19},
                                               {1, 10, 38}, {1, 11, 37}, {1, 81, 33}, {2, 30, 41}};
    for (const auto& [g, a, id] : cases) EXPECT_EQ(pick(groups[g], a), id) << groups[g].name << " a = " << a;
}

TEST(NaturalTable, TheFirstLiveTableIsTheSharedOne) {
    DataScene scene;
    EXPECT_EQ(NaturalDatabase::instance.Get(), scene.naturals);
    // Created while the first is live, so it does not take the shared place.
    auto& second = engine::CreateObject("Second").AddComponent<NaturalDatabase>();
    EXPECT_EQ(NaturalDatabase::instance.Get(), scene.naturals);
    engine::Destroy(scene.naturals->gameObject());
    scene.engine.Tick(0.25);
    // The place is empty although the second table still lives: it is not handed on. The third,
    // created while it is empty, takes it.
    EXPECT_FALSE(NaturalDatabase::instance);
    auto& third = engine::CreateObject("Third").AddComponent<NaturalDatabase>();
    EXPECT_EQ(NaturalDatabase::instance.Get(), &third);
    (void)second;
}

} // namespace
} // namespace vorrowdun
