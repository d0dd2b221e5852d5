// Twenty days on each level with the player kept alive: the weather keeps to its rules all along
// (rain and snow never together, each stopped once for each start, showers only on the lava
// level by day, no pool outside its bounds), and boss fights called at an altar again and again
// each end once.
#include "game/core/player/PlayerCtrl.h"
#include "game/core/run/BalanceMngr.h"
#include "game/core/run/GameMngr.h"
#include "game/core/run/TimeMngr.h"
#include "game/core/run/VDSystem.h"
#include "game/world/creatures/Altar.h"
#include "game/world/creatures/BossSystem.h"
#include "game/world/environment/WaterAndIce.h"
#include "game/world/environment/WeatherMngr.h"
#include "game/world/structures/BuildItem.h"
#include "support/RunFixture.h"
#include "support/Structures.h"

#include <gtest/gtest.h>
#include <string>

namespace vorrowdun {
namespace {

using testing::RunFixture;

constexpr int kDays = 20;

// Each start is followed by its stop before the next start; the last may still be running.
void ExpectPaired(const std::vector<std::string>& events, const std::string& what) {
    bool on = false;
    for (const std::string& line : events) {
        if (line == what + " starts") {
            EXPECT_FALSE(on) << what << " started twice";
            on = true;
        } else if (line == what + " stops") {
            EXPECT_TRUE(on) << what << " stopped without a start";
            on = false;
        }
    }
}

// Each summon is followed by one end of its fight before the next summon.
void ExpectFightsEndOnce(const std::vector<std::string>& events) {
    bool on = false;
    for (const std::string& line : events) {
        if (line.starts_with("boss summoned")) {
            EXPECT_FALSE(on) << "a summon during a fight";
            on = true;
        } else if (line.starts_with("boss fight")) {
            EXPECT_TRUE(on) << "an end without a fight: " << line;
            on = false;
        }
    }
}

class TwentyDays : public ::testing::TestWithParam<int> {};

TEST_P(TwentyDays, TheWeatherKeepsToItsRules) {
    const int   level = GetParam();
    RunFixture  run;
    PlayerCtrl& player         = run.StartAwake(level, 0);
    player.noDamage            = true;
    const BalanceMngr& balance = run.Balance();
    const float        end     = static_cast<float>(kDays * (balance.dayTimeSec + balance.nightSec));
    WeatherMngr&       weather = *VDSystem::Find()->weatherMngr;
    bool               falling = false;
    int                showers = 0, outside = 0, together = 0, wrongShowers = 0;
    const BossSystem&  boss    = *BossSystem::instance;
    float              quietAt = 0.0f; // when the last fight ended
    while (run.Clock().curTime < end) {
        // A minute after each fight, a new altar and a new cast beside the player.
        if (boss.calledBoss || boss.casting) quietAt = run.Clock().curTime;
        if (!boss.calledBoss && !boss.casting && run.Clock().curTime - quietAt > 60.0f) {
            const engine::Vector3 at = player.transform().Position() + engine::Vector3{0.0f, 0.0f, 3.0f};
            testing::PlaceStructure(82, at).gameObject().GetComponent<Altar>()->CastSpell();
        }
        player.hunger = player.hunger_Max;
        player.water  = player.water_Max;
        player.heat   = player.heat_Max;
        run.Frame();
        together += weather.raining && weather.snowing ? 1 : 0;
        if (weather.fallMeteor && !falling) {
            ++showers;
            wrongShowers += balance.levelType != LevelType::Lava || run.Game().isNight ? 1 : 0;
        }
        falling = weather.fallMeteor;
        for (const engine::Ref<WaterAndIce>& pool : weather.waterScripts)
            outside += pool->curAmount < 0.0f || pool->curAmount > pool->maxAmount ? 1 : 0;
    }
    EXPECT_GE(run.Game().dayCount, kDays);
    EXPECT_TRUE(run.Game().isPlay);
    EXPECT_EQ(together, 0) << "rain and snow at once";
    EXPECT_EQ(wrongShowers, 0) << "a shower off the lava level or at night";
    EXPECT_EQ(outside, 0) << "a pool outside its bounds";
    EXPECT_EQ(run.Count("meteor shower"), showers);
    ExpectPaired(run.Events(), "rain");
    ExpectPaired(run.Events(), "snow");
    ExpectFightsEndOnce(run.Events());
    EXPECT_GE(run.Count("boss summoned"), 3);
    const int events = run.Count("rain starts") + run.Count("snow starts") + showers;
    EXPECT_GE(events, 10) << "a pause of 4 to 10 minutes, then an event";
    if (balance.waterFreeze) {
        EXPECT_GT(run.Count("snow starts"), run.Count("rain starts"));
    }
}

std::string LevelName(const ::testing::TestParamInfo<int>& info) {
    static const char* const names[] = {"Forest", "Desert", "Winter", "Lava", "Easy"};
    return names[info.param];
}

INSTANTIATE_TEST_SUITE_P(EachLevel, TwentyDays, ::testing::Values(0, 1, 2, 3, 4), LevelName);

} // namespace
} // namespace vorrowdun
