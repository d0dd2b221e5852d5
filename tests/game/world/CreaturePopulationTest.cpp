// The population of a run: the zombie pool, the night waves from the spawn ring, the strength
// that grows every five days, and the boss fight and warriors a saved run brings back.
#include "engine/core/Time.h"
#include "game/core/player/PlayerCtrl.h"
#include "game/core/run/GameMngr.h"
#include "game/core/save/BuildData.h"
#include "game/core/save/NaturalData.h"
#include "game/world/creatures/BossSystem.h"
#include "game/world/creatures/CreatureBase.h"
#include "game/world/creatures/NPCMngr.h"
#include "game/world/structures/BuildMngr.h"
#include "support/CreatureField.h"

#include <array>
#include <cmath>
#include <gtest/gtest.h>
#include <map>
#include <set>

namespace vorrowdun {
namespace {

using engine::Vector3;
using testing::CreatureField;

// Levels are passed by index, and the same number picks the save slot in PutSlot and ReadSlot.
constexpr int   kForest  = 0;
constexpr int   kLava    = 3;
// Day n of Lava begins at (n - 1) * 320 s and its night 200 s after that. The start times below
// are built from this: 24 * 320 + 195 = 7875 s is five seconds before the night of day 25.
constexpr float kLavaDay = 320.0f; // 200 s of day, 120 of night

// The ring of points around the player a zombie comes from.
// clang-format off
const std::array<Vector3, 8> kRing = {{
    {0, 0, -15}, {16, 0, -11}, {20, 0, 0}, {16, 0, 11}, {0, 0, 15}, {-16, 0, 11}, {-20, 0, 0}, {-16, 0, -11},
}};
// clang-format on

struct Release {
    int     id;
    double  at;
    Vector3 offset; // from the player
};

// Frames of 1/64 s until the wave of the night reports itself (at most `seconds`); each zombie
// that comes out is noted with the time and where it stood against the player.
std::vector<Release> WatchWave(CreatureField& f, double seconds) {
    std::vector<Release>          out;
    // Keyed by address, so a zombie is noted on its first appearance only; one that goes back to
    // the pool and comes out again adds no second entry.
    std::set<const CreatureBase*> seen;
    // The log is looked at before each frame, so the loop ends right after the frame that brought
    // the report. 10 s allow 640 frames; if no report comes by then, the list holds what was seen
    // so far and the callers' checks on size and log fail.
    for (int i = 0; i < static_cast<int>(seconds * 64.0) && !f.run.Saw("night wave on day"); ++i) {
        f.Frames(1);
        // Scanning after every single frame catches a zombie on the frame it appears, before it
        // has walked off its point. A coarser step would spoil both the 0.01 allowed by OnRing and
        // the half-second gaps.
        for (const engine::Ref<CreatureBase>& zombie : f.Population().zombieScriptPool)
            if (zombie && zombie->gameObject().ActiveSelf() && seen.insert(zombie.Get()).second)
                out.push_back({zombie->creature.creatureID, engine::Time::Now(),
                               zombie->transform().Position() - f.Player().transform().Position()});
    }
    return out;
}

// The points are not at one distance from the player: {0, 0, -15} lies at 15 and {16, 0, -11} at
// about 19.4. A check on the radius would not do, so the offset is held against each point, with a
// little room for the float subtraction.
bool OnRing(Vector3 offset) {
    for (const Vector3& point : kRing)
        if (engine::Distance(point, offset) < 0.01f) return true;
    return false;
}

// Starts at 195 s, five seconds before nightfall, so the pool can be counted before any of it has
// been sent out.
TEST(NightWaves, LavasPoolHoldsTheTwentiethNightAndItsFirstNightSendsTwoGreenZombies) {
    CreatureField      f(kLava, 1, 195.0f);
    std::map<int, int> pool;
    for (const engine::Ref<CreatureBase>& zombie : f.Population().zombieScriptPool)
        ++pool[zombie->creature.creatureID];
    // 8 + 6 + 5 + 4 + 4 = 27 zombies stand ready on day 1, the same counts the night of day 25
    // sends out below. The first night uses just two of them.
    EXPECT_EQ(pool, (std::map<int, int>{{17, 8}, {18, 6}, {19, 5}, {20, 4}, {21, 4}}));

    const std::vector<Release> wave = WatchWave(f, 10.0);
    // An ASSERT, since wave[0] and wave[1] are read further down.
    ASSERT_EQ(wave.size(), 2u);
    EXPECT_TRUE(f.run.Saw("night wave on day 1: 2 zombies"));
    for (const Release& r : wave) {
        EXPECT_EQ(r.id, 17);
        EXPECT_TRUE(OnRing(r.offset)) << r.offset.x << ", " << r.offset.z;
    }
    // Half a second is 32 frames; the tolerance is the one frame by which a sighting can be late.
    EXPECT_NEAR(wave[1].at - wave[0].at, 0.5, 1.0 / 64.0);
}

TEST(NightWaves, TheTwentiethNightsWaveServesEveryLaterNight) {
    CreatureField f(kLava, 25, 24.0f * kLavaDay + 195.0f);
    f.Untouchable(); // 27 zombies would end the run before the wave does
    // The 25 s cover five seconds until nightfall and 13 s of releases, with some seconds to spare
    // for the report.
    const std::vector<Release> wave = WatchWave(f, 25.0);
    // Must stop the test on failure: front() and back() below need a wave that is not empty.
    ASSERT_EQ(wave.size(), 27u);
    EXPECT_TRUE(f.run.Saw("night wave on day 25: 27 zombies"));
    std::map<int, int> counts;
    for (std::size_t i = 0; i < wave.size(); ++i) {
        ++counts[wave[i].id];
        if (i > 0) {
            // Equal ids are fine, a falling one is not: all eight of 17 come before the first 18,
            // and so on up to 21. The counts alone would not show a mixed order.
            EXPECT_GE(wave[i].id, wave[i - 1].id) << "kind after kind, in the table's order";
            EXPECT_NEAR(wave[i].at - wave[i - 1].at, 0.5, 1.0 / 64.0);
        }
    }
    EXPECT_EQ(counts, (std::map<int, int>{{17, 8}, {18, 6}, {19, 5}, {20, 4}, {21, 4}}));
    // 27 zombies have 26 gaps of 0.5 s between them, which makes 13 s. This also catches a drift
    // too small for the check on each single gap.
    EXPECT_NEAR(wave.back().at - wave.front().at, 13.0, 1.0 / 32.0);
}

// A night without zombies still reports itself, so WatchWave ends on the log line and not by
// running out of time. An empty list alone could also mean that night had not yet fallen.
TEST(NightWaves, AQuietFirstNightOnForest) {
    CreatureField              f(kForest, 1, 215.0f); // Forest's night falls at 220 s
    const std::vector<Release> wave = WatchWave(f, 10.0);
    EXPECT_TRUE(wave.empty());
    EXPECT_TRUE(f.run.Saw("night wave on day 1: 0 zombies"));
}

// Begins at 5 * 320 - 2 = 1598 s, two seconds before day 6, and steps frame by frame so that the
// strength is read on the very frame morning is logged.
TEST(ZombieStrength, ItGrowsOnTheMorningOfEveryFifthDayAndAZombieTakesItWhenItComesOut) {
    CreatureField f(kLava, 5, 5.0f * kLavaDay - 2.0f);
    EXPECT_FLOAT_EQ(f.Population().zombiePowerPer, 1.6f);
    for (int i = 0; i < 4 * 64 && !f.run.Saw("morning of day 6"); ++i) f.Frames(1);
    ASSERT_TRUE(f.run.Saw("morning of day 6"));
    EXPECT_FLOAT_EQ(f.Population().zombiePowerPer, 1.8f) << "at once";
    // The value changes first and the log line follows with the howl, so a test that waits for the
    // line reads the strength a second late.
    EXPECT_FALSE(f.run.Saw("zombies grow stronger"));
    f.Run(1.05);
    EXPECT_TRUE(f.run.Saw("zombies grow stronger: 1.8")) << "with the wolf's howl a second later";
    // Released only after the growth, because a zombie takes its strength on coming out: 200 * 1.8
    // = 360 hit points and 25 * 1.8 = 45 attack.
    CreatureBase& green = f.Release(17, {10.0f, 0.0f, 10.0f});
    EXPECT_FLOAT_EQ(green.hp, 200.0f * 1.8f);
    EXPECT_FLOAT_EQ(green.atkPower, 25.0f * 1.8f);
}

// The rows fit a base of 1.0 on Forest and 1.6 on Lava plus 0.2 for each five days completed, (day
// - 1) / 5 in whole numbers. Day 10 gives 9 / 5 = 1 and so 1.2, day 11 gives 2 and so 1.4. The
// pairs 5 and 6, 10 and 11 sit on either side of a step.
TEST(ZombieStrength, ALoadedRunStartsAtItsDaysStrengthWithoutAHowl) {
    // clang-format off
    const struct { int level; int day; float power; } rows[] = {
        {kLava,   7,  1.8f},
        {kForest, 5,  1.0f}, {kForest, 6, 1.2f}, {kForest, 10, 1.2f}, {kForest, 11, 1.4f},
    };
    // clang-format on
    for (const auto& r : rows) {
        SCOPED_TRACE("level " + std::to_string(r.level) + ", day " + std::to_string(r.day));
        const float   cycle = r.level == kLava ? kLavaDay : 340.0f;
        // Ten seconds into the given day, so that clock and day count agree: day 11 on Forest
        // starts at 10 * 340 + 10 = 3410 s.
        CreatureField f(r.level, r.day, static_cast<float>(r.day - 1) * cycle + 10.0f);
        EXPECT_FLOAT_EQ(f.Population().zombiePowerPer, r.power);
        // Longer than the one-second delay of the howl, so a howl set off by the load would have
        // been logged by now.
        f.Run(2.0);
        EXPECT_FALSE(f.run.Saw("zombies grow stronger"));
    }
}

// A Lava run saved during a boss fight: a wall and the altar, the boss where it stood.
SaveData FightSaved(int altarIndex, Vector3 bossPos) {
    SaveData slot   = testing::RunFixture::SavedRun(kLava);
    slot.dayCount   = 3;
    // 650 s lies in the third day, matching dayCount; change the two together.
    slot.time       = 2.0f * kLavaDay + 10.0f;
    // The order matters, because altarIndex counts into this list: 0 is the wall, 1 the altar, and
    // anything above is beyond its end.
    slot.buildObjs  = {BuildData(60, {5.0f, 0.0f, 5.0f}, 800.0f), BuildData(82, {8.0f, 0.0f, 8.0f}, 1400.0f)};
    slot.altarIndex = altarIndex;
    slot.calledBoss = true;
    slot.bossPos    = bossPos;
    slot.timeRemaining = 300.0f;
    return slot;
}

// A negative fieldBossIndex becomes a huge size_t in the cast, and at() then throws instead of
// reading outside the pool.
engine::GameObject& FieldBoss() {
    return *NPCMngr::instance->animalObjPool.at(static_cast<std::size_t>(NPCMngr::instance->fieldBossIndex));
}

TEST(BossFightSave, AFightInProgressSurvivesASaveAndALoadWithItsAltar) {
    testing::RunFixture run;
    // The slot has to be written before the restart and the start of the run, which read it back.
    run.PutSlot(kLava, FightSaved(1, {20.0f, 0.0f, 20.0f}));
    run.Restart();
    run.StartRun(kLava, 0, true);
    engine::GameObject& boss = FieldBoss();
    ASSERT_TRUE(boss.ActiveSelf());
    EXPECT_LT(engine::Distance(boss.GetTransform().Position(), {20.0f, 0.0f, 20.0f}), 2.0f)
        << "where it stood, a step or two on";
    ASSERT_TRUE(BossSystem::instance->calledBoss);
    engine::GameObject* altar = BuildMngr::instance->LoadedStructure(1);
    ASSERT_NE(altar, nullptr);
    EXPECT_EQ(BossSystem::instance->curAltarObj.Get(), altar);

    run.Run(1.0);
    ASSERT_TRUE(run.Game().CallSaveGame());
    const SaveData saved = run.ReadSlot(kLava);
    EXPECT_TRUE(saved.calledBoss);
    EXPECT_EQ(saved.altarIndex, 1);
    // Compared with where the boss stands now, not with {20, 0, 20}, since it has moved during the
    // run. No frame passes between the save and this line, so the two must be exactly equal.
    EXPECT_EQ(saved.bossPos, boss.GetTransform().Position());
}

// Each row spoils one value and leaves the other good: a wrong index costs only the altar, a wrong
// position only the place of the boss. The -125 row sits exactly on the limit, which already
// counts as off the map.
TEST(BossFightSave, WhatTheSlotSaysOfTheFightIsCheckedAtLoad) {
    const struct {
        const char* name;
        int         altarIndex;
        Vector3     bossPos;
        bool        altar;
        const char* logged;
    } rows[] = {
        {"the altar's index points at the wall", 0, {20, 0, 20}, false, "is no altar"},
        {"the altar's index beyond the structures", 7, {20, 0, 20}, false, nullptr},
        {"the boss far off the map", 1, {1.0e9f, 0, 0}, true, "off the map"},
        {"the boss past the map's edge", 1, {0, 0, -125.0f}, true, "off the map"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        testing::RunFixture run;
        run.PutSlot(kLava, FightSaved(r.altarIndex, r.bossPos));
        run.Restart();
        run.StartRun(kLava, 0, true);
        EXPECT_TRUE(BossSystem::instance->calledBoss) << "the fight goes on";
        EXPECT_EQ(BossSystem::instance->curAltarObj.Get() != nullptr, r.altar);
        const Vector3 at = FieldBoss().GetTransform().Position();
        EXPECT_TRUE(std::isfinite(at.x) && std::abs(at.x) < 125.0f && std::abs(at.z) < 125.0f);
        // A null entry means the row asks for no particular message.
        if (r.logged) {
            EXPECT_TRUE(run.log.Contains(r.logged));
        }
    }
}

// Row one mixes ids that must be kept with ids that must be dropped: 3 is an animal, 99 and -1
// have no row. Row two holds good warriors only, so an empty result there can come only from the
// missing flag.
TEST(FactionSave, OnlyWarriorsOfTheSlotComeBackAndOnlyWhileTheFlagStands) {
    const struct {
        bool             flag;
        std::vector<int> saved;
        std::vector<int> made;
    } rows[] = {
        {true, {27, 3, 99, -1, 30}, {27, 30}}, // an animal and two rows that are none are left out
        {false, {27, 30}, {}},
    };
    for (const auto& r : rows) {
        testing::RunFixture run;
        SaveData            slot = testing::RunFixture::SavedRun(kLava);
        slot.time                = 10.0f;
        slot.isFactionFlag       = r.flag;
        for (const int id : r.saved) slot.factionIDs.emplace_back(id, Vector3{});
        run.PutSlot(kLava, slot);
        run.Restart();
        run.StartRun(kLava, 0, true);
        std::vector<int> made;
        for (const engine::Ref<CreatureBase>& warrior : NPCMngr::instance->factionScripPool)
            made.push_back(warrior->creature.creatureID);
        // Compares whole lists, so the warriors must also come back in the order they were saved,
        // without doubles.
        EXPECT_EQ(made, r.made);
    }
}

} // namespace
} // namespace vorrowdun
