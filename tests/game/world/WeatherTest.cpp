// The weather: the roll of each cycle, rain and snow refilling the pools, snow's cold and the
// ice it leaves on freezing levels, meteor showers on the lava level by day and a meteor's
// strike, and the weather's part of the slot save.
#include "engine/audio/Speaker.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "game/core/feedback/EffectMngr.h"
#include "game/core/feedback/ObjectPool.h"
#include "game/core/feedback/SoundMngr.h"
#include "game/core/player/PlayerCtrl.h"
#include "game/core/run/BalanceMngr.h"
#include "game/core/run/GameMngr.h"
#include "game/core/run/TimeMngr.h"
#include "game/core/run/VDSystem.h"
#include "game/data/ItemDatabase.h"
#include "game/inventory/CharacterSlot.h"
#include "game/inventory/CharacterWindow.h"
#include "game/world/environment/Meteor.h"
#include "game/world/environment/WaterAndIce.h"
#include "game/world/environment/WeatherMngr.h"
#include "game/world/structures/BuildItem.h"
#include "support/ActionRun.h"
#include "support/RunFixture.h"

#include <gtest/gtest.h>
#include <set>
#include <utility>

namespace vorrowdun {
namespace {

using testing::RunFixture;

constexpr int kForest = 0, kWinter = 2, kLava = 3;
// Places in the effect list, used both to show an effect and to find its pool.
constexpr int kMeteorEffect = 40, kExplodeEffect = 41;

// Looked up at each call, so after a restart it gives the new run's weather; a run must have been
// started.
WeatherMngr& Weather() {
    return *VDSystem::Find()->weatherMngr;
}

std::vector<WaterAndIce*> WaterPools() {
    std::vector<WaterAndIce*> pools;
    for (engine::GameObject* obj : engine::FindAllWithTag("WATER"))
        pools.push_back(obj->GetComponent<WaterAndIce>());
    return pools;
}

// The cycle begun again with a fixed pause and event length, so that no draw decides them.
void Cycle(float pause, float event) {
    WeatherMngr& weather = Weather();
    // The cycle under way is stopped first, or its own draws could bring an event between the ones
    // a test sets up.
    weather.StopRoutine("CalculateWeather");
    // Both ends of a range are equal, which leaves the draw a single value to give.
    weather.rainNextTime = {pause, pause};
    weather.rainingTime  = {event, event};
    weather.StartChangeWeather();
}

// The heat the player loses per drain, by the level and the character.
float NormalHeatLoss(const RunFixture& run) {
    // The balance keeps the heat drain at index 3, while the clock's list, which the tests compare
    // with this, has it at index 2.
    return run.Balance().deductAmount[3] * run.Player().actor.deductHeat;
}

// The live pool, not a copy. Its places can be null, so callers test them before use.
const std::vector<engine::Ref<engine::GameObject>>& Meteors() {
    return EffectMngr::instance->effectPoolList.at(kMeteorEffect)->objectPool;
}

TEST(Weather, TheRollOfACycleBringsRainSnowOrByDayOnTheLavaLevelAMeteorShower) {
    // A roll at or above the level's snow share rains; below it snows, except on the lava level
    // by day, where meteors fall instead.
    const struct {
        int         level;
        int         roll;
        bool        night;
        const char* event;
    } rows[] = {
        {kForest, 0, false, "rain starts"},  {kWinter, 80, false, "rain starts"},
        {kWinter, 79, false, "snow starts"}, {kWinter, 0, true, "snow starts"},
        {kLava, 35, false, "rain starts"},   {kLava, 34, false, "meteor shower"},
        {kLava, 34, true, "snow starts"},
    };
    // The rows pin the snow share from both sides: 80 rains and 79 snows in winter, 35 rains and
    // 34 does not on the lava level, and on the forest level even 0 rains.
    for (const auto& r : rows) {
        RunFixture run;
        run.StartRun(r.level, 0);
        // Set by hand after the start, so the clock need not run to nightfall before the roll.
        run.Game().isNight = r.night;
        Cycle(1.0f, 30.0f);
        // The one second pause is run in two parts so that the scripted number is put in just
        // before the roll, where earlier draws cannot use it up.
        run.Run(0.75);
        engine::Random::ScriptInts({r.roll});
        run.Run(0.25);
        // The sum has to be one: the expected event began and neither of the others came with it.
        const int events = run.Count("rain starts") + run.Count("snow starts") + run.Count("meteor shower");
        EXPECT_EQ(events, 1) << r.level << " roll " << r.roll;
        EXPECT_TRUE(run.Saw(r.event)) << r.level << " roll " << r.roll << " night " << r.night;
    }
}

TEST(Weather, RainFillsEveryPoolFiveEveryTenSecondsUpToItsCapacityUntilItStops) {
    RunFixture run;
    run.StartRun(kForest, 0);
    WeatherMngr&              weather = Weather();
    std::vector<WaterAndIce*> pools   = WaterPools();
    ASSERT_EQ(pools.size(), 2u);
    // Leaves room for 2.5, less than the 5 of one refill, so the first refill meets the capacity:
    // 32.5 is held to 30.
    ASSERT_TRUE(pools[0]->DownWaterAmount(2.5f));  // 27.5 of 30
    ASSERT_TRUE(pools[1]->DownWaterAmount(20.0f)); // 20 of 40
    const engine::Ref<engine::Speaker>& rainSound = SoundMngr::instance->speakers.Weather;
    // Rain lasts 25 s, which fits the refills at 10 s and 20 s but ends before a third at 30 s.
    Cycle(1.0f, 25.0f);
    run.Run(1.0);
    EXPECT_EQ(run.Count("rain starts"), 1);
    EXPECT_TRUE(weather.rainEffectObj->ActiveSelf());
    EXPECT_TRUE(rainSound->IsPlaying());
    EXPECT_EQ(WeatherMngr::Summary().dump(), R"({"raining":true,"snowing":false,"fallMeteor":false})");
    // A quarter of a second short of the first refill; the next run takes the time exactly to it.
    run.Run(9.75);
    EXPECT_EQ(pools[1]->curAmount, 20.0f) << "the first refill comes 10 s after the rain began";
    run.Run(0.25);
    EXPECT_EQ(pools[0]->curAmount, 30.0f) << "27.5 and 5 is held to the capacity";
    EXPECT_EQ(pools[1]->curAmount, 25.0f);
    EXPECT_FLOAT_EQ(pools[1]->waterTr->LocalPosition().y, 25.0f / 40.0f - 1.0f) << "the surface rises";
    run.Run(10.0);
    EXPECT_EQ(pools[1]->curAmount, 30.0f);
    // Set while it still rains, because the next cycle draws its pause after this event ends; 1000
    // s lie far beyond the test.
    weather.rainNextTime = {1000.0f, 1000.0f}; // no further event
    run.Run(5.0);
    EXPECT_EQ(run.Count("rain stops"), 1);
    EXPECT_FALSE(weather.raining);
    EXPECT_FALSE(weather.rainEffectObj->ActiveSelf());
    EXPECT_FALSE(rainSound->IsPlaying());
    // Two refills would fall in these 20 s if the rain's filling were still going on.
    run.Run(20.0);
    EXPECT_EQ(pools[1]->curAmount, 30.0f) << "no refill once the rain has stopped";
}

TEST(Weather, SnowChillsThePlayerAndItsEndFreezesEveryPoolOnlyOnAFreezingLevel) {
    for (const int level : {kWinter, kForest}) {
        RunFixture run;
        run.StartRun(level, 0);
        run.Player().noDamage             = true;
        // With a share of 100 the roll brings snow on both levels, even on the forest level, which
        // has none of its own.
        run.Balance().snowPercent         = 100;
        WeatherMngr&              weather = Weather();
        std::vector<WaterAndIce*> pools   = WaterPools();
        ASSERT_EQ(pools.size(), 2u);
        const bool freezing = level == kWinter;
        // Comes before the scoop, since ice cannot be scooped. Heat equal to the maximum melts the
        // pool in one call, and the test then has one water and one ice pool on the freezing
        // level.
        if (freezing) pools[0]->DownWaterHeat(pools[0]->maxHeat); // a campfire melted it
        ASSERT_FALSE(pools[0]->freeze);
        ASSERT_TRUE(pools[0]->DownWaterAmount(10.0f));
        // Written directly because on the freezing level this pool is still ice and would refuse a
        // scoop.
        pools[1]->curAmount = 20.0f;
        const float water0  = pools[0]->curAmount;
        // The count so far; the check at the end compares against it and so sees just what the
        // snow's end froze.
        const int   froze   = run.Count("pool froze");
        EXPECT_FLOAT_EQ(run.Clock().deductAmount[2], NormalHeatLoss(run));

        Cycle(1.0f, 25.0f);
        run.Run(1.0);
        ASSERT_EQ(run.Count("snow starts"), 1) << level;
        EXPECT_TRUE(weather.snowEffectObj->ActiveSelf());
        // The cold is 3.5 times the normal on both levels; it does not depend on whether the level
        // freezes.
        EXPECT_FLOAT_EQ(run.Clock().deductAmount[2], NormalHeatLoss(run) * 3.5f) << level;
        run.Run(10.0);
        EXPECT_FLOAT_EQ(pools[0]->curAmount, water0 + 1.5f) << "snow adds 1.5 every 10 s";
        EXPECT_FLOAT_EQ(pools[1]->curAmount, 21.5f) << "frozen pools fill too";
        // Together with the 10 s above this makes the event's 25 s, so the snow ends here.
        run.Run(15.0);
        ASSERT_EQ(run.Count("snow stops"), 1) << level;
        EXPECT_FALSE(weather.snowing);
        EXPECT_FALSE(weather.snowEffectObj->ActiveSelf());
        EXPECT_FLOAT_EQ(run.Clock().deductAmount[2], NormalHeatLoss(run)) << "the normal cold again";
        for (WaterAndIce* pool : pools) EXPECT_EQ(pool->freeze, freezing) << level;
        // One report, not two: the pool that was still ice does not freeze again.
        EXPECT_EQ(run.Count("pool froze") - froze, freezing ? 1 : 0) << "the melted pool froze again";
    }
}

TEST(Weather, AMeteorShowerDropsTwentyMeteorsBesideThePlayerAndOutlastsTheEvent) {
    RunFixture  run;
    PlayerCtrl& player        = run.StartAwake(kLava, 0);
    player.noDamage           = true; // the shower falls on the player
    // By day on the lava level a roll below the snow share brings meteors, so a share of 100 makes
    // the event a shower.
    run.Balance().snowPercent = 100;
    WeatherMngr& weather      = Weather();
    // The event is over 5 s after it began, at t = 6, while twenty meteors need at least 20 s.
    Cycle(1.0f, 5.0f);
    run.Run(1.0);
    ASSERT_EQ(run.Count("meteor shower"), 1);
    EXPECT_TRUE(weather.fallMeteor);
    // Keeps a new event, and with it a second shower, out of the time that is watched.
    weather.rainNextTime                     = {1000.0f, 1000.0f}; // no further event
    const engine::Vector3             origin = player.transform().Position();
    // A falling meteor keeps its x and z, so it adds one entry however many frames it is seen in.
    // The size then counts meteors, as long as no two fall on exactly the same spot.
    std::set<std::pair<float, float>> landed;
    double                            t = 1.0;
    // Goes frame by frame so that each meteor is caught while it is shown; the limit of 70 s ends
    // the loop if the shower does not.
    for (; t < 70.0 && weather.fallMeteor; t += RunFixture::kFrame) {
        run.Frame();
        for (const auto& meteor : Meteors())
            if (meteor && meteor->ActiveSelf()) {
                const engine::Vector3 at = meteor->transform().Position();
                landed.emplace(at.x, at.z);
                // The offsets run from 0 to the limit on both axes, so meteors come down on one
                // side of the player, not all round.
                EXPECT_GE(at.x - origin.x, 0.0f);
                EXPECT_LE(at.x - origin.x, weather.limitDis);
                EXPECT_GE(at.z - origin.z, 0.0f);
                EXPECT_LE(at.z - origin.z, weather.limitDis);
            }
        // The event ended at t = 6, so this short window lies just after it.
        if (t > 6.5 && t < 6.75) {
            EXPECT_TRUE(weather.fallMeteor) << "the event's end does not stop the shower";
        }
    }
    EXPECT_FALSE(weather.fallMeteor);
    EXPECT_EQ(landed.size(), 20u);
    // Twenty gaps of 1 to 3 s take 20 to 60 s, counted from the start at t = 1; the upper bound
    // has a second to spare.
    EXPECT_GE(t, 1.0 + 20.0) << "meteors come 1 to 3 s apart";
    EXPECT_LE(t, 1.0 + 60.0 + 1.0);
    EXPECT_EQ(run.Count("meteor shower"), 1);
}

TEST(Weather, AMeteorStrikesWhatIsWithinReachWhenItReachesTheGround) {
    // It falls from 7 at 4 a second: it strikes 1.75 s after it was shown and is put away
    // at -3, 2.5 s after.
    const struct {
        engine::Vector3 fromPlayer;
        bool            hurts;
    } rows[] = {{{1.0f, 0.0f, 1.0f}, true}, {{4.0f, 0.0f, 1.0f}, false}};
    // The meteor comes down about 1.4 from the player in the first row and about 4.1 in the
    // second, on either side of its reach.
    for (const auto& r : rows) {
        testing::ActionRun a(kLava);
        PlayerCtrl&        player = a.Player();
        // Damage has to be on here, or the player's health would tell nothing about the strike.
        player.noDamage           = false;
        CharacterSlot& chest      = *VDSystem::Find()->characterWindow->characterSlots.at(0);
        // The first chest piece in the database will do; the slot gets a copy of it, whose
        // durability is compared below.
        for (const std::shared_ptr<Item>& item : VDSystem::Find()->database->items)
            if (item->itemType == Item::ItemType::Chest) {
                chest.item = item->FreshCopy();
                break;
            }
        // Without a chest piece in the slot the check of the armour's wear would have nothing to
        // measure.
        ASSERT_EQ(chest.item.itemType, Item::ItemType::Chest);
        const float           armour = chest.item.curDur;
        const engine::Vector3 at     = player.transform().Position() + r.fromPlayer;
        // Both structures are placed from the meteor's spot, not the player's, so in both rows one
        // stands 2 away and is struck and the other stands 4 away and is not.
        BuildItem&            near   = a.Structure(47, at + engine::Vector3{0.0f, 0.0f, 2.0f});
        BuildItem&            far    = a.Structure(47, at + engine::Vector3{0.0f, 0.0f, 4.0f});
        const float           hp = player.hp, nearHp = near.hp, farHp = far.hp;

        EffectMngr::instance->SetActiveObject(kMeteorEffect, at);
        // Taken before the fall, so that the check below sees the one explosion this strike adds.
        const int explosions = testing::ActionRun::EffectsShown(kExplodeEffect);
        // After 1.5 s the meteor has fallen 6 of its 7 and is still 1 above the ground.
        a.run.Run(1.5);
        EXPECT_EQ(player.hp, hp) << "still falling";
        EXPECT_EQ(near.hp, nearHp);
        // 1.75 s times 4 is 7: the ground is reached and the strike falls due.
        a.run.Run(0.25);
        EXPECT_EQ(player.hp, r.hurts ? hp - 20.0f : hp);
        EXPECT_EQ(chest.item.curDur, r.hurts ? armour - 1.0f : armour) << "the armour wears";
        EXPECT_EQ(near.hp, nearHp - 60.0f) << "a structure takes three times the player's";
        EXPECT_EQ(far.hp, farHp);
        EXPECT_EQ(testing::ActionRun::EffectsShown(kExplodeEffect), explosions + 1);
        // 2.25 s after it was shown the meteor is at -2, below the ground but not yet put away.
        a.run.Run(0.5);
        EXPECT_EQ(testing::ActionRun::EffectsShown(kMeteorEffect), 1);
        a.run.Run(0.25);
        EXPECT_EQ(testing::ActionRun::EffectsShown(kMeteorEffect), 0) << "put away at -3";
        EXPECT_EQ(near.hp, nearHp - 60.0f) << "one strike a fall";
    }
}

TEST(Weather, APoolsAmountAndIceAndAFallingShowerSurviveASaveButRainDoesNot) {
    RunFixture run;
    run.StartRun(kWinter, 0);
    run.Player().noDamage           = true;
    std::vector<WaterAndIce*> pools = WaterPools();
    // The pool is melted first, because the scoop on the next line would be refused by ice.
    pools[0]->DownWaterHeat(pools[0]->maxHeat);
    ASSERT_TRUE(pools[0]->DownWaterAmount(28.0f)); // 12 of 40, water
    pools[1]->curAmount  = 7.0f;                   // frozen
    // Set by hand, without running a shower; the save has to carry this flag over.
    Weather().fallMeteor = true;                   // as if a shower were falling
    Weather().StartRaining(true);
    ASSERT_TRUE(run.Game().CallSaveGame());

    run.Restart();
    run.StartRun(kWinter, 0, true);
    // Weather and pools are looked up again: what was fetched before the restart belonged to the
    // run that ended.
    WeatherMngr& weather = Weather();
    pools                = WaterPools();
    // The two pools differ in both amount and state, so mixing them up on loading would show.
    EXPECT_EQ(pools[0]->curAmount, 12.0f);
    EXPECT_FALSE(pools[0]->freeze);
    EXPECT_EQ(pools[1]->curAmount, 7.0f);
    EXPECT_TRUE(pools[1]->freeze);
    EXPECT_FALSE(weather.raining) << "a loaded run starts dry";
    EXPECT_FLOAT_EQ(run.Clock().deductAmount[2], NormalHeatLoss(run));
    EXPECT_EQ(run.Count("meteor shower"), 1) << "the saved shower starts again, whole";
    EXPECT_EQ(weather.tempMeteorAmount, 20);
    EXPECT_TRUE(weather.fallMeteor);
}

TEST(Weather, ASavedPoolListOfAnotherLengthLeavesEveryPoolAsItStands) {
    RunFixture run;
    SaveData   record = RunFixture::SavedRun(kForest);
    // One entry for a level with two pools. Neither its 3 nor its ice may reach a pool, not even
    // the first, which the entry could have been matched with.
    record.waterList  = {WaterData(3.0f, true)};
    run.PutSlot(kForest, record);
    run.Restart();
    run.StartRun(kForest, 0, true);
    for (WaterAndIce* pool : WaterPools()) {
        // Full and unfrozen is how this level's pools start, so nothing of the list was applied.
        EXPECT_EQ(pool->curAmount, pool->maxAmount);
        EXPECT_FALSE(pool->freeze);
    }
    EXPECT_EQ(run.log.Count("every pool keeps its own state"), 1);
}

} // namespace
} // namespace vorrowdun
