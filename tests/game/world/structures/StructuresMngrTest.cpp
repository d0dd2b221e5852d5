// The structures manager: the electricity budget and its counter from a new run, the count-1 rule
// of stacks, reuse by item id, the random structure a monster goes for, and the Easy level's traps.
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "game/core/player/PlayerCtrl.h"
#include "game/core/run/VDSystem.h"
#include "game/data/ItemDatabase.h"
#include "game/inventory/Inventory.h"
#include "game/world/structures/BuildItem.h"
#include "game/world/structures/BuildMngr.h"
#include "support/ActionRun.h"

#include <cmath>
#include <gtest/gtest.h>

namespace vorrowdun {
namespace {

using engine::Vector3;
using testing::ActionRun;

Item Fresh(int id) {
    return VDSystem::Find()->database->ItemAt(id)->FreshCopy();
}

// The warning is read from the text's colour alone, compared with the manager's own colour for it.
bool Red(const BuildMngr& build) {
    return build.elecPowerText->GetColor() == build.unableColor;
}

// Runs a table of steps against one manager. Each row starts from the state the row before left,
// so rows cannot be reordered or dropped without working out the texts and counts after them
// again.
TEST(Electricity, TheBudgetAndItsCounterFollowWhatIsPlacedAndRemoved) {
    ActionRun         a;
    BuildMngr&        build   = *BuildMngr::instance;
    PlayerCtrl&       player  = a.Player();
    engine::Animator& counter = *build.elecTextAni;
    ASSERT_EQ(build.elecPowerText->String(), "0 / 20");
    EXPECT_FALSE(Red(build));

    enum class Step { Place, PlayerPlaces, RemoveLast };
    const struct {
        Step        step;
        int         id;
        bool        allowed; // what ConfirmElecPower said before
        const char* text;
        bool        red;
        int         boings; // of the counter, since the start
    } steps[] = {
        {Step::Place, 66, true, "5 / 20", false, 1},         {Step::Place, 67, true, "15 / 20", false, 2},
        {Step::Place, 66, true, "20 / 20", true, 3},         // equal counts as red
        {Step::PlayerPlaces, 66, false, "20 / 20", true, 4}, // refused: notice 25 and a "Boing"
        {Step::PlayerPlaces, 60, true, "20 / 20", true, 4},  // a wall needs none: no "Boing"
        {Step::Place, 120, true, "20 / 40", false, 5},       // a generator raises the maximum
        {Step::RemoveLast, 120, true, "20 / 20", true, 6},
    };
    int placed = 0;
    for (const auto& s : steps) {
        SCOPED_TRACE(std::to_string(static_cast<int>(s.step)) + " " + std::to_string(s.id));
        // Asked before the step is carried out. With 20 of 20 in use another 5 is refused, while a
        // wall, which needs nothing, is still allowed.
        EXPECT_EQ(build.ConfirmElecPower(Fresh(s.id).elecPower), s.allowed);
        switch (s.step) {
        case Step::Place:
            // Each placing moves two units along x, so that the structures do not share a spot.
            build.OnBuildObject(Fresh(s.id), {static_cast<float>(placed++) * 2.0f, 0.0f, 6.0f});
            break;
        case Step::PlayerPlaces: {
            // Nothing is hidden in the pool at this point, so a structure placed by the player
            // must lengthen it by exactly one.
            const std::size_t before = build.buildScriptPool.size();
            a.Hold(s.id);
            player.buildPivotTr->SetPosition({-4.0f, 2.5f, 3.0f});
            a.Frames(16);
            // The spot itself has to be fine, so that the refusal that follows can only come from
            // the electricity.
            ASSERT_TRUE(player.ableBuild);
            EXPECT_EQ(player.ConstructBuilding(), s.allowed);
            EXPECT_EQ(build.buildScriptPool.size(), before + (s.allowed ? 1u : 0u));
            // The count runs over the whole test. The refusal is in the first of the two player
            // rows, so it is 1 there and still 1 after the wall.
            EXPECT_EQ(a.run.Notices(25), 1) << "one refusal in all";
            break;
        }
        case Step::RemoveLast:
            // The last in the pool is the generator placed by the row before.
            build.OffBuildObject(static_cast<int>(build.buildScriptPool.size()) - 1);
            break;
        }
        EXPECT_EQ(build.elecPowerText->String(), s.text);
        EXPECT_EQ(Red(build), s.red);
        EXPECT_EQ(counter.TriggerCount("Boing"), s.boings);
    }
    for (const auto& structure : build.buildScriptPool) {
        // The generator was removed by the last step and is rightly hidden; the rest must still be
        // shown.
        if (structure->item.itemID == 120) continue;
        EXPECT_TRUE(structure->gameObject().ActiveSelf()) << "nothing is switched off over the maximum";
    }

    // An upgrade of a generator is never refused and trades one phase's power for the next's.
    build.OnBuildObject(Fresh(120), {8.0f, 0.0f, 8.0f});
    ASSERT_EQ(build.elecPowerText->String(), "20 / 40");
    // The generator was last in the pool, so it is found at the back whether the hidden one is
    // shown again or a new one is added.
    BuildItem& generator = *build.buildScriptPool.back();
    EXPECT_TRUE(build.ConfirmElecPower(Fresh(121).elecPower - Fresh(120).elecPower));
    build.OffBuildObject(generator.buildIndex);
    // Hiding the old phase takes its 20 off the maximum and the next phase adds 50: 40 - 20 + 50 =
    // 70. The hidden object's transform still tells where the new one goes.
    build.ReturnOnBuildObject(Fresh(121), generator.transform());
    EXPECT_EQ(build.elecPowerText->String(), "20 / 70");

    // 20 - 7.5 gives a number with a fraction, while 70 is still written without one.
    build.AddCurElecPower(-7.5f);
    EXPECT_EQ(build.elecPowerText->String(), "12.5 / 70") << "the shortest form of each number";
}

TEST(Electricity, AStackPlacedOnceLeavesTheRestInTheSlotAndTheStructureACountOfOne) {
    ActionRun   a;
    PlayerCtrl& player = a.Player();
    BuildMngr&  build  = *BuildMngr::instance;
    Item&       walls  = a.Hold(60, 5);
    // Set on the stack in hand, below the maximum of 800, so the placed wall's HP shows whether it
    // came from the stack or from the item's maximum.
    walls.curHp        = 640.0f;
    a.Frames(16);
    ASSERT_TRUE(player.ConstructBuilding());
    EXPECT_EQ(a.Bag().HandItem().itemValue, 4);
    // This reference is used until the end: hiding the wall and showing it again keeps the same
    // object, which is how the reuse is recognised.
    const BuildItem& first = *build.buildScriptPool.back();
    EXPECT_EQ(first.item.itemValue, 1);
    EXPECT_EQ(first.hp, 640.0f) << "the stack's HP";
    EXPECT_EQ(first.item.hp, 800.0f);

    // A hidden structure is shown again only for a structure of its own id.
    build.OffBuildObject(first.buildIndex);
    build.OnBuildObject(Fresh(61), {5.0f, 0.0f, 5.0f});
    EXPECT_EQ(build.buildScriptPool.size(), 2u) << "another kind makes a new one";
    build.OnBuildObject(Fresh(60), {6.0f, 0.0f, 6.0f});
    ASSERT_EQ(build.buildScriptPool.size(), 2u) << "the hidden wall is shown again";
    EXPECT_TRUE(first.gameObject().ActiveSelf());
    EXPECT_EQ(first.transform().Position(), (Vector3{6.0f, 0.0f, 6.0f}));
    // The wall takes the HP of the fresh item; the 640 of its former use does not come back.
    EXPECT_EQ(first.hp, 800.0f);
    EXPECT_TRUE(a.run.Saw("placed item 60 at (6, 6)"));
}

TEST(Electricity, AMonsterPicksOneStructureByOneDrawAndNeverACampfire) {
    ActionRun  a;
    BuildMngr& build = *BuildMngr::instance;
    EXPECT_EQ(build.ChoiceBuild(), nullptr) << "nothing placed";
    build.OnBuildObject(Fresh(46), {2.0f, 0.0f, 6.0f});
    build.OnBuildObject(Fresh(60), {4.0f, 0.0f, 6.0f});
    build.OnBuildObject(Fresh(61), {6.0f, 0.0f, 6.0f});
    build.OffBuildObject(2);
    const struct {
        int         draw;
        const char* picked; // none when null
    } rows[] = {{0, nullptr}, {1, "Wall_Wood"}, {2, nullptr}};
    // The pool holds a campfire at 0, a wall at 1 and a hidden wall at 2. A draw that lands on the
    // campfire or the hidden wall gives nothing, with no second draw for a better one.
    for (const auto& r : rows) {
        engine::Random::ScriptInts({r.draw});
        engine::GameObject* picked = build.ChoiceBuild();
        if (r.picked)
            EXPECT_EQ(picked ? picked->Name() : "none", r.picked) << r.draw;
        else
            EXPECT_EQ(picked, nullptr) << r.draw;
    }
}

TEST(Electricity, ANewEasyRunStartsWithTwoToFourTrapsOnFreeGroundNearTheOrigin) {
    // Runs all five levels, of which only 4 places traps; the others must start with an empty
    // pool.
    for (int level = 0; level <= 4; ++level) {
        ActionRun  a(level);
        BuildMngr& build = *BuildMngr::instance;
        int        traps = 0;
        for (const auto& structure : build.buildScriptPool) {
            // Whatever stands at the start must be a trap, so the count below is a count of traps
            // and nothing else.
            ASSERT_EQ(structure->item.itemID, 81) << level;
            const Vector3 p = structure->transform().Position();
            EXPECT_LE(std::abs(p.x), 3.0f);
            EXPECT_LE(std::abs(p.z), 3.0f);
            // The x position is a whole number, so traps sit on grid steps from -3 to 3.
            EXPECT_EQ(p.x, std::round(p.x));
            EXPECT_EQ(p.y, 0.0f);
            ++traps;
        }
        if (level == 4) {
            EXPECT_GE(traps, 2);
            EXPECT_LE(traps, 4);
        } else {
            EXPECT_EQ(traps, 0) << level;
        }
    }
}

TEST(Electricity, ASearchWithoutFreeGroundGivesUpAndLogs) {
    ActionRun a;
    // Hides every piece of ground with this tag, which leaves the search no spot to accept. It
    // must then end with no value instead of looping on.
    for (engine::GameObject* block : engine::FindAllWithTag("DIRT")) block->SetActive(false);
    EXPECT_FALSE(BuildMngr::instance->SearchEmptyPos(3.0f).has_value()) << "1,000 draws, then none";
}

} // namespace
} // namespace vorrowdun
