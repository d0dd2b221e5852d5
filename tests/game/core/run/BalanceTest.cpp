// The balance table: spot checks of each level where a wrong figure would show, the zombie
// waves by day, and a fresh copy of every array for each run.
#include "engine/core/Core.h"
#include "game/core/run/BalanceMngr.h"

#include <gtest/gtest.h>
#include <numeric>

namespace vorrowdun {
namespace {

BalanceMngr& Table(engine::Engine&) {
    return engine::CreateObject("GameManager").AddComponent<BalanceMngr>();
}

int Sum(const std::vector<BalanceMngr::IdAndAmount>& rows) {
    return std::accumulate(rows.begin(), rows.end(), 0, [](int s, const auto& r) { return s + r[1]; });
}

int WaveTotal(const BalanceMngr::ZombieNight& night) {
    int total = 0;
    for (const auto& slot : night) total += slot[1];
    return total;
}

TEST(BalanceTable, EachLevelHasItsOwnLengthsRevivalsAndKinds) {
    // clang-format off
    const struct {
        int level, day, night, beard, revivals, mapSize, boss, trees, treeWeight, rocks, rockWeight, animals, waveOfNight20;
        float hunger, water, heat;
    } rows[] = {
    //   lvl day  night beard rev map  boss trees weight rocks weight animals wave20 hunger water heat
        {0,  220, 120,  6,    3,  76,  23,  11,   261,   11,   208,   11,     18,    3.6f,  3.4f, 2.0f},
        {1,  210, 120,  7,    3,  125, 24,  13,   304,   11,   210,   14,     19,    3.5f,  4.4f, 5.0f},
        {2,  210, 120,  7,    2,  125, 25,  11,   232,   11,   217,   10,     20,    4.0f,  3.0f, 4.8f},
        {3,  200, 120,  8,    1,  125, 26,  11,   235,   11,   230,   13,     27,    4.0f,  4.0f, 2.0f},
        {4,  250, 90,   6,    3,  76,  44,  11,   261,   11,   208,   9,      15,    3.2f,  3.0f, 2.0f},
    };
    // clang-format on
    for (const auto& r : rows) {
        SCOPED_TRACE("level " + std::to_string(r.level));
        engine::Engine e;
        BalanceMngr&   b = Table(e);
        b.BalanceSetting(r.level);
        EXPECT_EQ(static_cast<int>(b.levelType), r.level);
        EXPECT_EQ(b.dayTimeSec, r.day);
        EXPECT_EQ(b.nightSec, r.night);
        EXPECT_EQ(b.growBeardDay, r.beard);
        EXPECT_EQ(b.CFRevival, r.revivals);
        EXPECT_EQ(b.mapSize, r.mapSize);
        EXPECT_EQ(b.fieldBossID, r.boss);
        EXPECT_EQ(b.treeTypeAndPer.size(), static_cast<std::size_t>(r.trees));
        EXPECT_EQ(Sum(b.treeTypeAndPer), r.treeWeight);
        EXPECT_EQ(b.rockTypeAndPer.size(), static_cast<std::size_t>(r.rocks));
        EXPECT_EQ(Sum(b.rockTypeAndPer), r.rockWeight);
        EXPECT_EQ(b.animalAmount.size(), static_cast<std::size_t>(r.animals));
        EXPECT_EQ(WaveTotal(b.ZombieWaveOfDay(20)), r.waveOfNight20)
            << "the zombie pool is made from night 20";
        EXPECT_EQ(b.deductAmount[0], 15.0f);
        EXPECT_EQ(b.deductAmount[1], r.hunger);
        EXPECT_EQ(b.deductAmount[2], r.water);
        EXPECT_EQ(b.deductAmount[3], r.heat);
    }
}

TEST(BalanceTable, TheWaveOfANightFollowsItsDayAndStaysAtNightTwentyAfter) {
    using Wave = std::array<std::array<int, 2>, 5>;
    const struct {
        int  level, day;
        Wave wave;
    } rows[] = {
        {2, 1, {{{17, 2}, {18, 0}, {19, 0}, {20, 0}, {21, 0}}}},  // Winter's first night already has two
        {0, 1, {{{17, 0}, {18, 0}, {19, 0}, {20, 0}, {21, 0}}}},  // Forest's first night has none
        {4, 1, {{{42, 0}, {43, 0}, {17, 0}, {18, 0}, {20, 0}}}},  // nor Easy's
        {3, 25, {{{17, 8}, {18, 6}, {19, 5}, {20, 4}, {21, 4}}}}, // day 25 takes night 20's line
        {4, 20, {{{42, 8}, {43, 7}, {17, 0}, {18, 0}, {20, 0}}}},
        {1, 10, {{{17, 5}, {18, 5}, {19, 1}, {20, 1}, {21, 0}}}},
    };
    for (const auto& r : rows) {
        engine::Engine e;
        BalanceMngr&   b = Table(e);
        b.BalanceSetting(r.level);
        const BalanceMngr::ZombieNight& wave = b.ZombieWaveOfDay(r.day);
        for (std::size_t slot = 0; slot < wave.size(); ++slot)
            EXPECT_EQ(wave[slot], r.wave[slot])
                << "level " << r.level << " day " << r.day << " slot " << slot;
    }
}

TEST(BalanceTable, EveryFillStartsFromTheListedWeights) {
    engine::Engine e;
    BalanceMngr&   b = Table(e);
    b.BalanceSetting(1);
    // The natural-object manager turns the weights into running totals from the end, in place.
    for (int i = static_cast<int>(b.treeTypeAndPer.size()) - 2; i >= 0; --i)
        b.treeTypeAndPer[static_cast<std::size_t>(i)][1] +=
            b.treeTypeAndPer[static_cast<std::size_t>(i) + 1][1];
    ASSERT_EQ(b.treeTypeAndPer[0][1], 304);
    b.BalanceSetting(1);
    EXPECT_EQ(b.treeTypeAndPer[0][1], 60);
    EXPECT_EQ(b.treeTypeAndPer[4], (BalanceMngr::IdAndAmount{4, 0})) << "a weight of 0 stays in the table";
    EXPECT_THROW(b.BalanceSetting(5), std::out_of_range);
}

} // namespace
} // namespace vorrowdun
