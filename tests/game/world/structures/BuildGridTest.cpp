// The build grid's check: a cell with anything in it refuses placing, and it is free again once
// the blocker leaves or vanishes, also after the grid was hidden and shown meanwhile.
#include "game/core/player/PlayerCtrl.h"
#include "game/world/naturals/NaturalObject.h"
#include "game/world/structures/BuildCheckRange.h"
#include "game/world/structures/BuildMngr.h"
#include "support/ActionRun.h"

#include <gtest/gtest.h>

namespace vorrowdun {
namespace {

using engine::Vector3;
using testing::ActionRun;

constexpr Vector3 kCell{0.0f, 0.0f, 2.0f}; // the cell in front of the player
constexpr Vector3 kAway{0.0f, 0.0f, 9.0f};

TEST(BuildGrid, AnOccupiedCellRefusesUntilItsBlockerLeavesOrVanishes) {
    enum class Gone { Leaves, Hidden, HiddenAfterTheGridWasHiddenAndShown };
    for (const Gone gone : {Gone::Leaves, Gone::Hidden, Gone::HiddenAfterTheGridWasHiddenAndShown}) {
        SCOPED_TRACE(static_cast<int>(gone));
        ActionRun   a;
        PlayerCtrl& player = a.Player();
        a.Hold(60, 3);
        a.Frames(8);
        ASSERT_TRUE(player.ableBuild);
        NaturalObject& stone = a.Natural(12, kCell);
        a.Frames(4);
        EXPECT_FALSE(player.ableBuild);
        EXPECT_FALSE(player.ConstructBuilding()) << "nothing is placed on a taken cell";
        EXPECT_TRUE(BuildMngr::instance->buildScriptPool.empty());

        if (gone == Gone::HiddenAfterTheGridWasHiddenAndShown) {
            a.Hold(26); // a sword: the grid goes
            a.Frames(8);
            ASSERT_FALSE(player.buildGridObj->ActiveSelf());
            a.Hold(60, 3); // back, over the stone that never left
            a.Frames(8);
            ASSERT_TRUE(player.buildGridObj->ActiveSelf());
            EXPECT_FALSE(player.ableBuild);
        }
        if (gone == Gone::Leaves)
            stone.transform().SetPosition(kAway);
        else
            stone.gameObject().SetActive(false); // felled, picked up: no exit comes
        a.Frames(40);                            // 0.625 s: past the 0.5 s poll
        EXPECT_TRUE(player.ableBuild);
        EXPECT_FALSE(player.buildGridObj->GetComponent<BuildCheckRange>()->areaChecking);
        EXPECT_TRUE(player.ConstructBuilding());
        EXPECT_EQ(BuildMngr::instance->buildScriptPool.size(), 1u);
    }
}

} // namespace
} // namespace vorrowdun
