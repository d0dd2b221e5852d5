// The per-level tuning of a run: day and night lengths, gauge drain, revivals, the bank rate,
// the scatter of trees and rocks, animals, the night zombie waves, factions, weather, white ants,
// meteors and the field boss. Filled at creation for the stored level; every array is a fresh
// copy for each run, because the natural-object manager turns its weights into running totals.
#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vector.h"

#include <array>
#include <string>
#include <vector>

namespace vorrowdun {

// The level of a run; also its save slot, its leaderboard and its row of the balance table.
enum class LevelType : int { Forest = 0, Desert = 1, Winter = 2, Lava = 3, Easy = 4 };

class BalanceMngr : public engine::Component {
public:
    static constexpr int kZombieNights = 20; // the line of night 20 serves every later night
    static constexpr int kZombieSlots  = 5;

    using IdAndAmount = std::array<int, 2>; // (natural or creature id, weight or count)
    using ZombieNight = std::array<IdAndAmount, kZombieSlots>;

    LevelType                levelType         = LevelType::Forest;
    int                      dayTimeSec        = 0; // clock ticks of the day phase
    int                      nightSec          = 0; // clock ticks of the night phase
    int                      growBeardDay      = 0;
    int                      CFRevival         = 0; // free (ad) revivals of a new run
    int                      divideCoinforRuby = 0; // coins for one Ruby at the bank
    std::array<float, 4>     deductAmount{};        // drain period (s), then hunger, water, heat per period
    std::string              natureFxRoute;
    int                      mapSize        = 0;
    float                    percentNatural = 0.0f;
    float                    ratioRock      = 0.0f;
    std::vector<IdAndAmount> treeTypeAndPer;
    std::vector<IdAndAmount> rockTypeAndPer;
    int                      meteorCount     = 0;
    int                      specialBoxCount = 0;
    std::vector<int>         factionIDs;
    int                      whiteAntsPer = 0;
    bool                     waterFreeze  = false;
    int                      snowPercent  = 0;
    engine::Vector2          rainNextTime{240.0f, 420.0f}; // seconds, minimum and maximum
    engine::Vector2          rainingTime{30.0f, 90.0f};
    std::vector<IdAndAmount> animalAmount;
    std::vector<ZombieNight> zombieAmount; // [night][slot] = (creature id, count)
    float                    firstZombiePowerPer = 0.0f;
    int                      fieldBossID         = 0;
    float                    bossTimeLimit       = 0.0f; // minutes

    // Fills the table for the stored level (RunChoice::LevelIndex).
    void BalanceSetting();
    // Fills the table for `level` (0..4; std::out_of_range otherwise).
    void BalanceSetting(int level);

    // The zombie wave of the night that begins on day `day` (1 and on).
    [[nodiscard]] const ZombieNight& ZombieWaveOfDay(int day) const;

protected:
    void OnCreate() override;
};

} // namespace vorrowdun
