// The day clock: the schedule of nights and mornings, what each of them calls in turn, the phase
// a loaded run takes from its saved seconds, the gauge drain and long frames.
#include "engine/storage/SettingsStore.h"
#include "game/core/feedback/SoundMngr.h"
#include "game/core/player/PlayerCtrl.h"
#include "game/core/player/SpeechBubble.h"
#include "game/core/run/GameMngr.h"
#include "game/core/run/TimeMngr.h"
#include "game/core/run/VDSystem.h"
#include "game/inventory/UIMngr.h"
#include "game/world/environment/FogMaskMngr.h"
#include "support/RunFixture.h"

#include <gtest/gtest.h>

namespace vorrowdun {
namespace {

// Looks the manager up by tag on each call and dereferences the result unchecked, so use it only
// after StartRun has brought up a scene that holds one.
FogMaskMngr& Fog() {
    return *engine::FindWithTag("FogMaskManager")->GetComponent<FogMaskMngr>();
}

// Forest has 220 s of day and 120 s of night, and a phase turns on the tick after its last second:
// night at 221, morning at 221 + 120 = 341, then 561 and 681. Each turn is checked a quarter
// second before and at its tick, so a switch one second off fails.
TEST(DayClock, NightsAndMorningsOfANewForestRun) {
    testing::RunFixture run;
    run.StartRun(0, 0);
    run.Depopulate();
    const struct {
        float at;
        bool  night;
        int   day;
    } schedule[] = {
        {220.75f, false, 1}, {221.0f, true, 1}, {340.75f, true, 1}, {341.0f, false, 2},
        {560.75f, false, 2}, {561.0f, true, 2}, {680.75f, true, 2}, {681.0f, false, 3},
    };
    // The player would starve before day 3: keep the gauges up.
    for (const auto& s : schedule) {
        // The longest leg is about 220 s, some 15 drains of 3.6 hunger, or 54 points, so a refill
        // to 150 before each leg is ample.
        PlayerCtrl& player = run.Player();
        player.hunger = player.water = player.heat = 150.0f;
        run.RunUntil(s.at);
        EXPECT_EQ(run.Game().isNight, s.night) << "at " << s.at;
        EXPECT_EQ(run.Game().dayCount, s.day) << "at " << s.at;
    }
}

TEST(DayClock, NightfallAndMorningEachSeeTheNewPhase) {
    testing::RunFixture run;
    run.StartRun(0, 0);
    run.Depopulate();
    // Any amount but 0 will do: it gives the morning something to clear, so the 0 checked below
    // cannot be just the starting value.
    UIMngr::instance->bankCurAmount = 4;
    run.RunUntil(221.0f);
    // Nightfall: the flag, then the darkness, the night music and the remark.
    EXPECT_TRUE(run.Game().isNight);
    EXPECT_TRUE(Fog().IsRoutineRunning("FadeToNight")) << "the darkness comes";
    ASSERT_TRUE(SoundMngr::instance->MusicChoice());
    EXPECT_EQ(SoundMngr::instance->MusicChoice()->name, "Music_Night");
    EXPECT_TRUE(run.Player().speechBubble->onSpeech) << "a dusk remark";
    EXPECT_TRUE(run.Saw("night falls on day 1"));

    run.RunUntil(341.0f);
    // Morning: flag and day first, so the darkness lifts, the day music comes back, the bank
    // reopens and the autosave writes day 2 before the dawn remark.
    EXPECT_FALSE(run.Game().isNight);
    EXPECT_EQ(run.Game().dayCount, 2);
    EXPECT_TRUE(Fog().IsRoutineRunning("FadeToMorning")) << "the darkness lifts";
    EXPECT_EQ(SoundMngr::instance->MusicChoice()->name, "Music_DayForest");
    EXPECT_EQ(UIMngr::instance->bankCurAmount, 0);
    // Reading the slot back shows what the autosave wrote: day 2 at 341 s proves that it ran on
    // the morning's own tick, after the day was counted.
    const SaveData saved = run.ReadSlot(0);
    EXPECT_TRUE(saved.saved);
    EXPECT_EQ(saved.dayCount, 2);
    EXPECT_FLOAT_EQ(saved.time, 341.0f);
    EXPECT_TRUE(run.Player().speechBubble->onSpeech) << "a dawn remark";
    const std::vector<std::string>& events  = run.Events();
    const auto                      morning = std::find(events.begin(), events.end(), "morning of day 2");
    ASSERT_NE(morning, events.end());
    // The morning's entry and the two after it must exist before morning + 1 and morning + 2 are
    // read. The checks below want them directly adjacent, so a new event logged between these
    // steps breaks this test.
    ASSERT_GE(events.end() - morning, 3);
    EXPECT_EQ(*(morning + 1), "morning regrowth: 0") << "the world regrows before the autosave";
    EXPECT_EQ(*(morning + 2), "run saved: day 2, slot 0");
}

// The phase is the whole seconds taken within the 340 s cycle. For 3725 s, ten cycles take 3400
// and leave 325; past the 220 of day that is second 105 of the night. A count runs from 1 to the
// phase's length, so 340 gives night 120 and not day 0.
TEST(DayClock, ALoadedRunTakesItsPhaseFromTheSavedSeconds) {
    // Forest: a cycle of 340 s, 220 of day and 120 of night.
    const struct {
        float       time;
        bool        night;
        int         switchCount;
        const char* clock;
    } rows[] = {
        {340.0f, true, 120, "0 : 5 : 40"}, // the last tick of a night: the next is morning
        {341.5f, false, 1, "0 : 5 : 41"},  {560.2f, false, 220, "0 : 9 : 20"},
        {561.0f, true, 1, "0 : 9 : 21"},   {3725.0f, true, 105, "1 : 2 : 5"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE("saved at " + std::to_string(r.time));
        testing::RunFixture run;
        SaveData            slot = testing::RunFixture::SavedRun(0);
        // Only the time differs between rows; the day stays 3 even for 3725 s, which lies in the
        // eleventh cycle, so the phase must come from the seconds and not from the day count.
        slot.time                = r.time;
        slot.dayCount            = 3;
        run.PutSlot(0, slot);
        run.Restart();
        run.StartRun(0, 0, true);
        EXPECT_EQ(run.Game().isNight, r.night);
        EXPECT_EQ(run.Clock().switchCount, r.switchCount);
        EXPECT_EQ(run.Clock().timeText->String(), r.clock);
        EXPECT_EQ(Fog().Darkness(), r.night ? Fog().nightValue : 0.0f) << "a night run starts dark";
    }
}

// A drain falls every 15 s, scaled by the character. In the last Desert row 15 drains have passed
// by 225 s: the 14 up to 210 s fall by day and spare heat, and the one at 225 s falls at night and
// takes 5, which leaves 145.
TEST(DayClock, TheGaugesDrainEveryPeriodByTheLevelAndTheCharacter) {
    const struct {
        int   level, actor;
        float after;
        float hunger, water, heat;
    } rows[] = {
        {0, 0, 15.25f, 150.0f - 3.6f, 150.0f - 3.4f, 150.0f - 2.0f},                      // Forest, Cube
        {0, 3, 15.25f, 200.0f - 3.6f * 1.5f, 200.0f - 3.4f * 1.5f, 150.0f - 2.0f * 0.8f}, // CuteGiant
        {0, 1, 30.25f, 150.0f - 2 * 3.6f * 0.8f, 150.0f - 2 * 3.4f * 0.8f, 150.0f - 2 * 2.0f},
        {1, 0, 15.25f, 150.0f - 3.5f, 150.0f - 4.4f, 150.0f},            // Desert spares heat by day
        {1, 0, 225.25f, 150.0f - 15 * 3.5f, 150.0f - 15 * 4.4f, 145.0f}, // ... not by night (from 211 s)
    };
    for (const auto& r : rows) {
        SCOPED_TRACE("level " + std::to_string(r.level) + ", character " + std::to_string(r.actor) + ", " +
                     std::to_string(r.after) + " s");
        testing::RunFixture run;
        run.StartRun(r.level, r.actor);
        run.Depopulate();
        // Stopping half a second short pins the moment as well as the total: the last drain has to
        // fall between here and r.after.
        run.RunUntil(r.after - 0.5f);
        const float before = run.Player().hunger;
        run.RunUntil(r.after);
        EXPECT_LT(run.Player().hunger, before) << "a drain falls on the period";
        // The gauges lose their amounts one drain at a time, so rounding can differ slightly from
        // the single product in the table; hence the tolerance.
        EXPECT_NEAR(run.Player().hunger, r.hunger, 1e-3f);
        EXPECT_NEAR(run.Player().water, r.water, 1e-3f);
        EXPECT_NEAR(run.Player().heat, r.heat, 1e-3f);
    }
}

TEST(DayClock, ALongFrameCatchesUpOneTickPerFrame) {
    testing::RunFixture run;
    run.StartRun(0, 0);
    run.RunUntil(10.0f);
    ASSERT_EQ(run.Clock().switchCount, 10);
    // The engine counts no frame longer than 0.25 s: 3.5 s of game time in one frame takes a time
    // scale of 14.
    engine::Time::SetScale(14.0f);
    run.Frame(0.25);
    // Back to normal speed before the small frames, or each of them would count 14 times its
    // length and could bring new ticks due.
    engine::Time::SetScale(1.0f);
    EXPECT_EQ(run.Clock().timeText->String(), "0 : 0 : 13") << "the clock text jumps at once";
    EXPECT_EQ(run.Clock().switchCount, 11);
    // Four such frames add only 0.0625 s to a clock at about 13.5 s, so second 14 is not reached.
    // The count can rise only by the ticks still owed, 12 and 13, one in each frame.
    const double tiny = 1.0 / 64.0;
    run.Frame(tiny);
    EXPECT_EQ(run.Clock().switchCount, 12);
    run.Frame(tiny);
    EXPECT_EQ(run.Clock().switchCount, 13);
    run.Frame(tiny);
    run.Frame(tiny);
    EXPECT_EQ(run.Clock().switchCount, 13) << "caught up";
}

TEST(DayClock, AFrozenGameStopsTheClockAndTheDrain) {
    testing::RunFixture run;
    run.StartRun(0, 0);
    run.RunUntil(5.0f);
    const float time = run.Clock().curTime, hunger = run.Player().hunger;
    run.TheEngine().SetTimeScale(0.0f);
    // At normal speed these 30 s would bring 30 ticks and the drains at 15 s and 30 s, so exact
    // equality below shows that neither ran.
    run.Run(30.0);
    EXPECT_EQ(run.Clock().curTime, time);
    EXPECT_EQ(run.Player().hunger, hunger);
}

TEST(DayClock, SurvivalDaysAreReportedOnceAndNeverOnEasy) {
    const struct {
        int         level, morningDay;
        bool        flagBefore;
        bool        reported;
        const char* key;
    } rows[] = {
        {0, 10, false, true, "SurvivalDay10"},  {0, 10, true, false, "SurvivalDay10"},
        {4, 10, false, false, "SurvivalDay10"}, {2, 20, false, true, "SurvivalDay20"},
        {0, 11, false, false, "SurvivalDay10"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE("level " + std::to_string(r.level) + ", morning of day " + std::to_string(r.morningDay));
        testing::RunFixture run;
        SaveData            slot = testing::RunFixture::SavedRun(r.level);
        slot.dayCount            = r.morningDay - 1;
        slot.time                = 340.0f; // Forest: the next tick is morning; elsewhere near enough
        run.PutSlot(r.level, slot);
        run.Restart();
        engine::GetService<engine::SettingsStore>().SetInt(r.key, r.flagBefore ? 1 : 0);
        run.StartRun(r.level, 0, true);
        run.Depopulate();
        // Drops whatever was requested while the run loaded, so that only requests from here to
        // the morning are counted.
        run.games->ClearRequests();
        // Waits for the day count instead of a fixed second, because cycles differ: 340 s in
        // Forest, 330 s in Winter. The guard ends the loop if morning never comes, and the assert
        // below then fails.
        for (int guard = 0; run.Game().dayCount < r.morningDay && guard < 4000; ++guard) run.Frame();
        ASSERT_EQ(run.Game().dayCount, r.morningDay);
        run.Frame(); // the game service's answer sets the guard
        bool reported = false;
        for (const std::string& request : run.games->Requests())
            reported = reported || request.rfind("progress survival_day_", 0) == 0;
        // The flag ends at 1 if it was set before or a report went out. On Easy and on day 11
        // neither holds, so it must still be 0.
        EXPECT_EQ(reported, r.reported);
        EXPECT_EQ(engine::GetService<engine::SettingsStore>().GetInt(r.key, 0),
                  r.flagBefore || r.reported ? 1 : 0);
    }
}

} // namespace
} // namespace vorrowdun
