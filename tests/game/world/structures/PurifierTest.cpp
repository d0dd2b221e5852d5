// The water purifier over time, on the stepped clock: a dirty unit becomes a clean one every 10 s
// while fewer than 10 clean units are held, paused with the game, started again when clean water
// is taken out; and a purifier that goes away loses its water in a burst.
#include "engine/core/Time.h"
#include "game/inventory/Purifier.h"
#include "game/world/structures/BuildItem.h"
#include "game/world/structures/BuildMngr.h"
#include "support/ActionRun.h"

#include <gtest/gtest.h>

namespace vorrowdun {
namespace {

using testing::ActionRun;

Purifier& PlacePurifier(ActionRun& a) {
    return *a.Structure(49, {3.0f, 0.0f, 5.0f}).gameObject().GetComponent<Purifier>();
}

TEST(PurifierOverTime, DirtyWaterBecomesCleanAUnitEveryTenSeconds) {
    ActionRun a;
    Purifier& purifier = PlacePurifier(a);
    purifier.CheckPurifier(6); // three buckets
    EXPECT_TRUE(purifier.purifying);
    EXPECT_EQ(ActionRun::EffectsShown(17), 1) << "steam while purifying";
    // 10 s a unit, and a frame: single-precision steps of a 640th of a unit leave a sliver of
    // each unit for the frame after the 640th.
    a.Frames(640 - 1);
    EXPECT_EQ(purifier.cleanWater, 0);
    a.Frames(2);
    EXPECT_EQ(purifier.cleanWater, 1);
    EXPECT_EQ(purifier.dirtyWater, 5);
    a.Frames(640 * 5 - 1);
    EXPECT_EQ(purifier.cleanWater, 5);
    a.Frames(6);
    EXPECT_EQ(purifier.cleanWater, 6) << "60 s of game time";
    EXPECT_EQ(purifier.dirtyWater, 0);
    EXPECT_FALSE(purifier.purifying);
    EXPECT_EQ(ActionRun::EffectsShown(17), 0);
    EXPECT_TRUE(a.run.Saw("purified 6 water"));

    engine::Time::SetScale(0.0f); // paused: nothing changes
    purifier.CheckPurifier(2);
    a.Frames(640 * 3);
    EXPECT_EQ(purifier.cleanWater, 6);
    EXPECT_EQ(purifier.dirtyWater, 2);
    engine::Time::SetScale(1.0f);
}

TEST(PurifierOverTime, PurifyingStopsAtTenCleanUnitsAndGoesOnWhenCleanWaterIsTaken) {
    ActionRun a;
    Purifier& purifier = PlacePurifier(a);
    purifier.ForceSetValue(4, 9);
    a.Frames(640 + 1);
    EXPECT_EQ(purifier.cleanWater, 10);
    EXPECT_EQ(purifier.dirtyWater, 3);
    EXPECT_FALSE(purifier.purifying);
    EXPECT_EQ(purifier.purifyCount, 1.0f) << "the dirty bar full";
    purifier.CheckPurifier(1);
    EXPECT_FALSE(purifier.purifying) << "pouring while full adds water and starts nothing";
    EXPECT_EQ(purifier.dirtyWater, 4);

    purifier.UpdateCleanWaterAmount(-1); // a bottle filled
    EXPECT_TRUE(purifier.purifying);
    a.Frames(640 + 1);
    EXPECT_EQ(purifier.cleanWater, 10);
    EXPECT_EQ(purifier.dirtyWater, 3);
}

TEST(PurifierOverTime, APurifierTakenAwayLosesItsWaterInABurst) {
    ActionRun a;
    Purifier& purifier = PlacePurifier(a);
    purifier.ForceSetValue(3, 2);
    BuildMngr::instance->OffBuildObject(0);
    EXPECT_EQ(ActionRun::EffectsShown(18), 1) << "the burst";
    EXPECT_EQ(ActionRun::EffectsShown(17), 0) << "no steam left behind";
    EXPECT_EQ(purifier.dirtyWater, 0);
    EXPECT_EQ(purifier.cleanWater, 0);
    EXPECT_FALSE(purifier.purifying);

    // An empty purifier goes without a burst.
    PlacePurifier(a);
    BuildMngr::instance->OffBuildObject(0);
    EXPECT_EQ(ActionRun::EffectsShown(18), 1);
}

} // namespace
} // namespace vorrowdun
