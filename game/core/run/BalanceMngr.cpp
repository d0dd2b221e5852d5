/*
 * Holds the tuning tables of the five levels and copies one level's values into the component's
 * public fields. Creation reads the stored level index and passes it to BalanceSetting(int), which
 * fills everything in one go. The scalar values come from kLevels, the lists through per-level
 * pointer tables, and the zombie waves are joined from separate id and count tables. Every table
 * uses the same level order as LevelType, so a new or moved level has to change in all of them
 * together. ZombieWaveOfDay then answers from the filled copy.
 */
#include "game/core/run/BalanceMngr.h"

#include "engine/core/Guard.h"
#include "game/core/run/RunChoice.h"

#include <algorithm>

namespace vorrowdun {

namespace {

using IdAndAmount = BalanceMngr::IdAndAmount;
using Counts      = std::array<int, BalanceMngr::kZombieSlots>;

// The rows of kLevels are filled by position, so the field order here must match the column order
// there. Swapping two fields of the same type would still compile and quietly exchange their
// values.
struct LevelRow {
    int              dayTimeSec, nightSec, growBeardDay, CFRevival, divideCoinforRuby;
    float            period, hunger, water, heat;
    const char*      natureFxRoute;
    int              mapSize;
    float            percentNatural, ratioRock;
    int              meteorCount, specialBoxCount;
    std::vector<int> factionIDs;
    int              whiteAntsPer;
    bool             waterFreeze;
    int              snowPercent;
    float            rainMin, rainMax, rainingMin, rainingMax;
    float            firstZombiePowerPer;
    int              fieldBossID;
    float            bossTimeLimit;
};

// clang-format off
const LevelRow kLevels[RunChoice::kLevelCount] = {
//   day  night beard CF  coin/Ruby period hunger water heat  natureFxRoute                   map  percent rock meteor boxes factionIDs        ants freeze snow rainNext        raining       zombiePower boss bossMinutes
    {220, 120,  6,    3,  1200,     15.0f, 3.6f,  3.4f, 2.0f, "EffectNature/NatureFx_Grass",  76,  8.0f,   20.0f, 6,   3,    {27, 27, 29, 29},     30, false, 0,  240.0f, 420.0f, 30.0f, 90.0f, 1.0f,       23,  10.0f}, // Forest
    {210, 120,  7,    3,  1000,     15.0f, 3.5f,  4.4f, 5.0f, "EffectNature/NatureFx_Desert", 125, 5.0f,   35.0f, 8,   4,    {28, 28, 29, 29},     50, false, 0,  380.0f, 600.0f, 30.0f, 50.0f, 1.2f,       24,  8.0f},  // Desert
    {210, 120,  7,    2,  900,      15.0f, 4.0f,  3.0f, 4.8f, "EffectNature/NatureFx_Winter", 125, 5.0f,   30.0f, 10,  4,    {28, 28, 30, 30},     20, true,  80, 300.0f, 420.0f, 30.0f, 90.0f, 1.4f,       25,  6.0f},  // Winter
    {200, 120,  8,    1,  800,      15.0f, 4.0f,  4.0f, 2.0f, "EffectNature/NatureFx_Dark",   125, 5.0f,   40.0f, 12,  4,    {27, 27, 29, 30, 30}, 30, false, 35, 240.0f, 420.0f, 30.0f, 90.0f, 1.6f,       26,  4.0f},  // Lava
    {250, 90,   6,    3,  10000,    15.0f, 3.2f,  3.0f, 2.0f, "EffectNature/NatureFx_Grass",  76,  8.0f,   20.0f, 5,   3,    {27, 27, 29},         30, false, 0,  240.0f, 420.0f, 30.0f, 90.0f, 0.8f,       44,  12.0f}, // Easy
};

// Vegetation kinds (natural id, weight); Easy uses Forest's.
const std::vector<IdAndAmount> kTreesForest = {{0, 70}, {6, 60}, {4, 7}, {5, 2}, {26, 40}, {27, 30}, {28, 20}, {29, 20}, {30, 2}, {31, 6}, {32, 4}};
// Weights are relative and need not add up to 100; this list sums to 304. The 0 for id 4 adds
// nothing to a running total. Ids 26 to 32 appear in every level's list, while the leading ids
// differ by level.
const std::vector<IdAndAmount> kTreesDesert = {{1, 60}, {7, 50}, {10, 50}, {11, 30}, {4, 0}, {5, 15}, {26, 40}, {27, 30}, {28, 7}, {29, 7}, {30, 3}, {31, 7}, {32, 5}};
const std::vector<IdAndAmount> kTreesWinter = {{2, 70}, {8, 60}, {4, 0}, {5, 15}, {26, 40}, {27, 30}, {28, 4}, {29, 4}, {30, 3}, {31, 3}, {32, 3}};
const std::vector<IdAndAmount> kTreesLava   = {{3, 70}, {9, 60}, {4, 7}, {5, 7}, {26, 40}, {27, 30}, {28, 5}, {29, 5}, {30, 3}, {31, 5}, {32, 3}};

// Rock kinds (natural id, weight); Easy uses Forest's.
const std::vector<IdAndAmount> kRocksForest = {{12, 70}, {13, 30}, {14, 30}, {15, 35}, {16, 15}, {17, 7}, {18, 3}, {22, 3}, {23, 5}, {24, 5}, {25, 5}};
// The four rock lists hold the same eleven ids in the same order, and only the weights differ.
const std::vector<IdAndAmount> kRocksDesert = {{12, 50}, {13, 50}, {14, 30}, {15, 35}, {16, 15}, {17, 7}, {18, 3}, {22, 5}, {23, 5}, {24, 5}, {25, 5}};
const std::vector<IdAndAmount> kRocksWinter = {{12, 70}, {13, 20}, {14, 40}, {15, 40}, {16, 15}, {17, 7}, {18, 3}, {22, 4}, {23, 6}, {24, 6}, {25, 6}};
const std::vector<IdAndAmount> kRocksLava   = {{12, 70}, {13, 20}, {14, 40}, {15, 40}, {16, 15}, {17, 7}, {18, 3}, {22, 5}, {23, 10}, {24, 10}, {25, 10}};

// Animals at run start (creature id, count).
const std::vector<IdAndAmount> kAnimalsForest = {{0, 12}, {32, 3}, {31, 3}, {34, 8}, {3, 14}, {37, 2}, {38, 2}, {39, 3}, {7, 8}, {9, 6}, {11, 5}};
// Unlike the tree and rock lists, the second number is a head count: this list places 94 animals
// in all.
const std::vector<IdAndAmount> kAnimalsDesert = {{2, 10}, {31, 3}, {33, 3}, {34, 5}, {36, 4}, {4, 10}, {38, 4}, {39, 2}, {5, 6}, {7, 16}, {8, 10}, {10, 5}, {11, 10}, {13, 6}};
const std::vector<IdAndAmount> kAnimalsWinter = {{1, 8}, {32, 8}, {33, 4}, {35, 8}, {4, 12}, {6, 4}, {7, 16}, {9, 10}, {12, 14}, {14, 10}};
const std::vector<IdAndAmount> kAnimalsLava   = {{2, 10}, {33, 8}, {36, 8}, {4, 14}, {5, 4}, {6, 2}, {7, 14}, {9, 8}, {10, 6}, {11, 5}, {12, 5}, {13, 4}, {14, 4}};
// Easy has its own animal list, though it shares Forest's trees and rocks. Both lists total 66,
// but this one leaves out ids 9 and 11.
const std::vector<IdAndAmount> kAnimalsEasy   = {{0, 12}, {32, 6}, {31, 6}, {34, 10}, {3, 12}, {37, 4}, {38, 6}, {39, 4}, {7, 6}};

// The zombie ids of the five slots, the same in every night of a level.
const Counts kZombieIds[RunChoice::kLevelCount] = {
    {17, 18, 19, 20, 21}, // Forest
    {17, 18, 19, 20, 21}, // Desert
    {17, 18, 19, 20, 21}, // Winter
    {17, 18, 19, 20, 21}, // Lava
    {42, 43, 17, 18, 20}, // Easy
};

// The zombie counts of each night, slots 1 to 5.
const Counts kZombieCounts[BalanceMngr::kZombieNights][RunChoice::kLevelCount] = {
//    Forest           Desert           Winter           Lava             Easy
    {{0, 0, 0, 0, 0}, {1, 0, 0, 0, 0}, {2, 0, 0, 0, 0}, {2, 0, 0, 0, 0}, {0, 0, 0, 0, 0}}, // night 1
    {{1, 0, 0, 0, 0}, {1, 1, 0, 0, 0}, {1, 1, 0, 0, 0}, {2, 1, 0, 0, 0}, {1, 0, 0, 0, 0}},
    {{2, 0, 0, 0, 0}, {1, 2, 0, 0, 0}, {1, 2, 0, 0, 0}, {1, 1, 1, 0, 0}, {2, 0, 0, 0, 0}},
    {{2, 1, 0, 0, 0}, {2, 2, 0, 0, 0}, {2, 2, 0, 0, 0}, {2, 1, 1, 1, 0}, {2, 1, 0, 0, 0}},
    {{3, 2, 0, 0, 0}, {4, 2, 1, 0, 0}, {4, 2, 1, 0, 0}, {3, 3, 1, 1, 1}, {3, 2, 0, 0, 0}}, // night 5
    {{2, 0, 0, 0, 0}, {2, 1, 0, 0, 0}, {3, 2, 0, 0, 0}, {3, 2, 1, 0, 0}, {1, 0, 0, 0, 0}},
    {{2, 1, 0, 0, 0}, {2, 2, 0, 0, 0}, {3, 2, 1, 0, 0}, {4, 4, 1, 1, 0}, {1, 1, 0, 0, 0}},
    {{3, 2, 0, 0, 0}, {3, 3, 1, 0, 0}, {3, 3, 1, 0, 0}, {5, 3, 2, 2, 1}, {2, 1, 0, 0, 0}},
    {{4, 3, 0, 0, 0}, {4, 4, 1, 0, 0}, {4, 4, 1, 0, 0}, {6, 3, 2, 2, 1}, {2, 2, 0, 0, 0}},
    {{6, 3, 1, 0, 0}, {5, 5, 1, 1, 0}, {6, 4, 2, 1, 0}, {6, 4, 2, 2, 2}, {4, 3, 0, 0, 0}}, // night 10
    {{3, 2, 0, 0, 0}, {3, 3, 0, 0, 0}, {4, 3, 0, 0, 0}, {4, 3, 0, 1, 0}, {2, 0, 0, 0, 0}},
    {{4, 2, 0, 0, 0}, {4, 4, 0, 1, 0}, {5, 4, 1, 0, 0}, {6, 4, 1, 1, 0}, {2, 1, 0, 0, 0}},
    {{5, 3, 0, 0, 0}, {4, 4, 2, 1, 0}, {5, 4, 2, 1, 0}, {6, 5, 2, 2, 1}, {3, 2, 0, 0, 0}},
    {{5, 3, 1, 0, 0}, {5, 5, 2, 1, 0}, {6, 5, 2, 1, 0}, {6, 6, 3, 2, 1}, {4, 3, 0, 0, 0}},
    {{6, 5, 2, 0, 0}, {6, 6, 3, 2, 0}, {6, 6, 3, 2, 1}, {8, 6, 3, 2, 3}, {6, 5, 0, 0, 0}}, // night 15
    {{5, 3, 0, 0, 0}, {4, 3, 2, 1, 0}, {5, 4, 1, 1, 0}, {6, 5, 1, 1, 0}, {4, 2, 0, 0, 0}},
    {{5, 4, 1, 0, 0}, {5, 4, 2, 1, 0}, {4, 4, 2, 2, 0}, {6, 6, 3, 2, 1}, {5, 3, 0, 0, 0}},
    {{5, 5, 2, 0, 0}, {6, 5, 2, 1, 0}, {4, 4, 2, 2, 1}, {6, 6, 4, 2, 2}, {5, 4, 0, 0, 0}},
    {{6, 6, 2, 0, 0}, {7, 5, 2, 2, 0}, {4, 5, 3, 2, 1}, {7, 6, 4, 3, 2}, {6, 4, 0, 0, 0}},
    {{7, 7, 3, 1, 0}, {7, 6, 3, 2, 1}, {6, 6, 3, 3, 2}, {8, 6, 5, 4, 4}, {8, 7, 0, 0, 0}}, // night 20
};
// clang-format on

const std::vector<IdAndAmount>* const kTrees[RunChoice::kLevelCount] = {
    &kTreesForest, &kTreesDesert, &kTreesWinter, &kTreesLava, &kTreesForest};
// Indexed by level, with entry 4 (Easy) pointing at Forest's list again. An edit to that list
// therefore changes both levels.
const std::vector<IdAndAmount>* const kRocks[RunChoice::kLevelCount] = {
    &kRocksForest, &kRocksDesert, &kRocksWinter, &kRocksLava, &kRocksForest};
const std::vector<IdAndAmount>* const kAnimals[RunChoice::kLevelCount] = {
    &kAnimalsForest, &kAnimalsDesert, &kAnimalsWinter, &kAnimalsLava, &kAnimalsEasy};

} // namespace

void BalanceMngr::OnCreate() {
    BalanceSetting();
}

// Uses the level index as stored at the time of the call; a later change of the stored level has
// no effect on the fields until this runs again.
void BalanceMngr::BalanceSetting() {
    BalanceSetting(RunChoice::LevelIndex());
}

void BalanceMngr::BalanceSetting(int level) {
    // The bounds check comes before any field is written, so a bad level throws and leaves the old
    // values whole. The plain [level] lookups further down rely on it.
    const LevelRow& row = engine::At(kLevels, level, "level");
    levelType           = static_cast<LevelType>(level);
    dayTimeSec          = row.dayTimeSec;
    nightSec            = row.nightSec;
    growBeardDay        = row.growBeardDay;
    CFRevival           = row.CFRevival;
    divideCoinforRuby   = row.divideCoinforRuby;
    // The order is period, hunger, water, heat. Forest gives {15, 3.6, 3.4, 2.0}: 3.6 hunger per
    // 15 s, or 14.4 a minute.
    deductAmount        = {row.period, row.hunger, row.water, row.heat};
    natureFxRoute       = row.natureFxRoute;
    mapSize             = row.mapSize;
    percentNatural      = row.percentNatural;
    ratioRock           = row.ratioRock;
    // The dereference copies the whole vector, so turning the weights into running totals alters
    // this component's list and not the table. Calling BalanceSetting again brings back the raw
    // weights.
    treeTypeAndPer      = *kTrees[level];
    rockTypeAndPer      = *kRocks[level];
    meteorCount         = row.meteorCount;
    specialBoxCount     = row.specialBoxCount;
    factionIDs          = row.factionIDs;
    whiteAntsPer        = row.whiteAntsPer;
    waterFreeze         = row.waterFreeze;
    snowPercent         = row.snowPercent;
    // x is the minimum and y the maximum, here and in rainingTime.
    rainNextTime        = {row.rainMin, row.rainMax};
    rainingTime         = {row.rainingMin, row.rainingMax};
    animalAmount        = *kAnimals[level];
    // Sizes the list to 20 nights before the indexed writes below, and replaces earlier content,
    // so a repeated call does not append.
    zombieAmount.assign(kZombieNights, ZombieNight{});
    // Joins ids, which depend on level and slot, with counts, which also depend on the night. For
    // Easy, night index 4 becomes {42, 3}, {43, 2}, {17, 0}, {18, 0}, {20, 0}; slots with no
    // zombies stay in the wave with count 0.
    for (int night = 0; night < kZombieNights; ++night)
        for (int slot = 0; slot < kZombieSlots; ++slot)
            zombieAmount[night][slot] = {kZombieIds[level][slot], kZombieCounts[night][level][slot]};
    firstZombiePowerPer = row.firstZombiePowerPer;
    fieldBossID         = row.fieldBossID;
    // Counted in minutes, whereas the rain ranges above are in seconds.
    bossTimeLimit       = row.bossTimeLimit;
}

// Returns a reference into zombieAmount, so it should not be kept across another BalanceSetting
// call, which rewrites that list.
const BalanceMngr::ZombieNight& BalanceMngr::ZombieWaveOfDay(int day) const {
    // Days count from 1 and the list from 0: day 1 reads index 0 and day 20 index 19. Day 25 would
    // give 24 and is held at 19, and a day of 0 or less falls back to index 0.
    const int night = std::clamp(day - 1, 0, kZombieNights - 1);
    return engine::At(zombieAmount, night, "zombie night");
}

} // namespace vorrowdun
