// Bots that play whole runs through the player's input: they repeat, they live through a night
// on the easy level, the builder puts its base up and mends it, and the fighter fights or flees.
#include "app/Bot.h"

#include "engine/core/Engine.h"
#include "game/core/player/PlayerCtrl.h"
#include "game/world/creatures/CreatureBase.h"
#include "game/world/structures/BuildItem.h"
#include "support/ActionRun.h"
#include "support/DrivenRun.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>

namespace vorrowdun::app {
namespace {

using testing::Drive;
using testing::Result;

// The bots play their days on a map without creatures: they neither fight nor flee yet.
constexpr testing::World kNoCreatures = testing::World::WithoutCreatures;

// The engine time of the first line that holds `text`, or a negative number.
double TimeOf(const Result& r, const std::string& text) {
    for (const std::string& line : r.lines)
        if (line.find(text) != std::string::npos && line.size() > 10 && line[0] == '[')
            return std::stod(line.substr(1, 9));
    return -1.0;
}

int Count(const Result& r, const std::string& text) {
    int n = 0;
    for (const std::string& line : r.lines) n += line.find(text) != std::string::npos;
    return n;
}

TEST(Bot, TwoRunsOnFreshFoldersPrintTheSameBytes) {
    const std::vector<std::string> args = {"--bot", "builder", "--level", "4",         "--seed",
                                           "11",    "--dt",    "0.25",    "--seconds", "500"};
    testing::TempFolder            first, second;
    const Result                   a = Drive(first, args, {}, {}, kNoCreatures);
    const Result                   b = Drive(second, args, {}, {}, kNoCreatures);
    EXPECT_EQ(a.status, 0) << a.err;
    EXPECT_GT(Count(a, "bot: "), 5);
    EXPECT_EQ(a.out, b.out);
}

// The gatherer fells, picks up and makes its tools through the interface, goes home when night
// falls and greets the morning of day 2 alive.
TEST(Bot, TheGathererLivesThroughItsFirstNightOnEasy) {
    for (const char* seed : {"1", "2", "3", "4", "5"}) {
        SCOPED_TRACE(std::string("seed ") + seed);
        testing::TempFolder temp;
        const Result        r = Drive(
                   temp, {"--bot", "gatherer", "--level", "4", "--seed", seed, "--dt", "0.25", "--seconds", "400"},
                   {}, {}, kNoCreatures);
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_GT(Count(r, "felled natural"), 5);
        EXPECT_TRUE(r.Has("crafted item 47 at hand"));
        EXPECT_TRUE(r.Has("placed item 47"));
        EXPECT_TRUE(r.Has("crafted item 30 at workbench"));
        EXPECT_TRUE(r.Has("crafted item 36 at workbench"));
        const double night = TimeOf(r, "night falls on day 1");
        ASSERT_GT(night, 0.0);
        EXPECT_GE(TimeOf(r, "bot: night falls on day 1: going home"), night);
        EXPECT_GT(TimeOf(r, "run saved: day 2"), night);
        EXPECT_FALSE(r.Has("game over"));
        const engine::Json last = r.Summaries().back();
        EXPECT_EQ(last["dayCount"], 2);
        EXPECT_EQ(last["isPlay"], true);
    }
}

TEST(Bot, TheBuilderRingsItsHomeWithWallsAndPutsUpItsStations) {
    testing::TempFolder temp;
    const Result        r =
        Drive(temp, {"--bot", "builder", "--level", "4", "--seed", "4", "--dt", "0.25", "--seconds", "1000"},
              {}, {}, kNoCreatures);
    EXPECT_EQ(r.status, 0) << r.err;
    const engine::Json byId = r.Summaries().back()["structures"]["byId"];
    EXPECT_EQ(byId.value("47", 0), 1) << byId; // the workbench
    EXPECT_EQ(byId.value("51", 0), 1) << byId; // the factory
    EXPECT_EQ(byId.value("50", 0), 1) << byId; // the toilet
    EXPECT_EQ(byId.value("46", 0), 1) << byId; // the campfire
    EXPECT_GE(byId.value("60", 0), 3) << byId; // walls
    // Each wall stands on the ring three cells around the home.
    int walls = 0;
    for (const std::string& line : r.lines) {
        const std::size_t at = line.find("placed item 60 at (");
        int               x = 0, z = 0;
        if (at == std::string::npos ||
            std::sscanf(line.c_str() + at, "placed item 60 at (%d, %d)", &x, &z) != 2)
            continue;
        ++walls;
        EXPECT_EQ(std::max(std::abs(x), std::abs(z)), 3) << line;
    }
    EXPECT_GE(walls, 3);
}

// On a map emptied of all but one creature, the fighter goes for it and strikes it down; with its
// HP low it runs from the next one.
TEST(Bot, TheFighterStrikesDownACreatureNearItAndFleesAtLowHp) {
    testing::ActionRun       act; // the player awake at the origin, nothing else on the map
    std::vector<std::string> said;
    Bot                      bot(Bot::Kind::Fighter, [&](const std::string& line) { said.push_back(line); });
    // The creatures that come for the player, held to it (their own scan would look elsewhere).
    std::vector<CreatureBase*> chasers;
    const auto                 play = [&](double seconds) {
        for (double t = 0.0; t < seconds; t += testing::ActionRun::kFine) {
            for (CreatureBase* c : chasers) {
                c->creatureState = CreatureBase::CreatureState::Trace;
                c->target        = act.Player().transform();
            }
            bot.BeforeFrame(engine::Engine::Current().UnscaledNow());
            act.Frames(1);
        }
    };
    const auto saidSome = [&](const std::string& part) {
        return std::any_of(said.begin(), said.end(),
                           [&](const std::string& line) { return line.find(part) != std::string::npos; });
    };
    // One that only wanders by is left alone.
    const auto chasing = [&](CreatureBase& c) -> CreatureBase& {
        chasers.push_back(&c);
        return c;
    };
    CreatureBase& wanderer = act.Creature({-2.0f, 0.0f, 1.0f}, 30.0f);
    CreatureBase& first    = chasing(act.Creature({0.0f, 0.0f, 4.0f}, 30.0f));
    play(20.0);
    EXPECT_LE(first.hp, 0.0f);
    EXPECT_EQ(wanderer.hp, 30.0f);
    EXPECT_TRUE(saidSome("bot: attacks a creature at (0.0, 4.0)"));
    EXPECT_FALSE(saidSome("bot: flees"));

    CreatureBase&         second = chasing(act.Creature({2.0f, 0.0f, 0.0f}, 1000.0f));
    PlayerCtrl&           player = act.Player();
    const engine::Vector3 there  = second.transform().Position();
    player.hp                    = player.hp_Max * 0.2f;
    const float before           = engine::Distance(player.transform().Position(), there);
    play(2.0);
    EXPECT_TRUE(saidSome("bot: flees"));
    EXPECT_GT(engine::Distance(player.transform().Position(), there), before + 2.0f);
    EXPECT_EQ(second.hp, 1000.0f);
}

// At dawn the builder takes its wrench to a wall the night has worn down.
TEST(Bot, TheBuilderRepairsAWornWallAtDawnWithItsWrench) {
    testing::ActionRun       act;
    std::vector<std::string> said;
    Bot                      bot(Bot::Kind::Builder, [&](const std::string& line) { said.push_back(line); });
    act.Hold(44); // the wrench
    BuildItem& wall = act.Structure(60, {0.0f, 0.0f, 3.0f});
    wall.hp         = wall.item.hp * 0.5f;
    for (double t = 0.0; t < 20.0 && wall.hp < wall.item.hp; t += testing::ActionRun::kFine) {
        bot.BeforeFrame(engine::Engine::Current().UnscaledNow());
        act.Frames(1);
    }
    EXPECT_EQ(wall.hp, wall.item.hp);
    EXPECT_NE(std::find(said.begin(), said.end(), "bot: repairs item 60"), said.end());
}

} // namespace
} // namespace vorrowdun::app
