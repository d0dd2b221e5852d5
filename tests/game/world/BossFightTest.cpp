// The boss fight at the altar: the cast and what cancels it, the summon with its countdown, the
// fight's three ends (each once), and a fight saved mid-countdown and continued.
#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "game/core/player/JoyStick.h"
#include "game/core/player/PlayerCtrl.h"
#include "game/core/run/GameMngr.h"
#include "game/core/save/StoredSettings.h"
#include "game/inventory/DropItemMngr.h"
#include "game/inventory/DroppedItem.h"
#include "game/inventory/UIMngr.h"
#include "game/world/creatures/Altar.h"
#include "game/world/creatures/BossSystem.h"
#include "game/world/creatures/BossTimer.h"
#include "game/world/creatures/CreatureBase.h"
#include "game/world/creatures/NPCMngr.h"
#include "game/world/structures/BuildItem.h"
#include "game/world/structures/BuildMngr.h"
#include "support/CreatureField.h"
#include "support/Structures.h"

#include <functional>
#include <gtest/gtest.h>
#include <map>

namespace vorrowdun {
namespace {

using engine::Vector3;
using testing::CreatureField;
using PS = PlayerCtrl::PlayerState;

constexpr int     kForest = 0; // boss 23 (Pig_Boss), 10 minutes
constexpr int     kAltar  = 82;
constexpr Vector3 kAltarAt{0.0f, 0.0f, 3.0f};

// Counts active drops in the pool by item, one for each drop object, and skips empty or inactive
// places. An item that does not lie there gets no key, so comparing the whole map also catches
// drops nobody expected.
std::map<int, int> ItemsLying() {
    std::map<int, int> lying;
    for (const engine::Ref<DroppedItem>& drop : DropItemMngr::instance->dropItemScriptPool)
        if (drop && drop->gameObject().ActiveSelf()) ++lying[drop->item.itemID];
    return lying;
}

// Returns the boss's pooled object whether it is active or not, so tests can ask about it before
// the summon. A negative index turns into a huge one in the cast, and at() then throws.
engine::GameObject& Boss() {
    NPCMngr& population = *NPCMngr::instance;
    return *population.animalObjPool.at(static_cast<std::size_t>(population.fieldBossIndex));
}

// Looked up on each call, so after a restart it gives the countdown of the new run.
BossTimer& Timer() {
    return *UIMngr::instance->bossTimer;
}

std::string TimerText() {
    return std::string(Timer().timeText->String());
}

// Forest with an altar in front of the player, the player taking no blows.
struct Fight {
    // Members are set up in this order: the field must exist before an altar can be placed in it,
    // and the altar item before its Altar component is fetched.
    CreatureField f{kForest};
    BuildItem&    altarItem = testing::PlaceStructure(kAltar, kAltarAt);
    Altar&        altar     = *altarItem.gameObject().GetComponent<Altar>();
    BossSystem&   boss      = *BossSystem::instance;

    Fight() { f.Untouchable(); }
    // The cast run to its end.
    void Summon() {
        altar.CastSpell();
        // The cast takes 5 s; the extra 0.1 s carries it past the end.
        f.Run(5.1);
    }
};

TEST(BossFight, AFiveSecondCastSummonsTheBossFarAwayAndStartsTheLevelsCountdown) {
    Fight fight;
    fight.altar.CastSpell();
    EXPECT_TRUE(fight.boss.casting);
    EXPECT_TRUE(fight.altar.candleObj->ActiveSelf());
    EXPECT_EQ(fight.f.Player().PS, PS::Dance);
    fight.f.Run(4.9);
    EXPECT_FALSE(fight.boss.calledBoss) << "not before 5 s of casting";
    EXPECT_FALSE(Boss().ActiveSelf());
    // Goes on frame by frame and stops at the very frame of the summon, so the countdown can be
    // read before it has visibly moved. Twenty frames are the limit, should the boss not come.
    for (int frame = 0; frame < 20 && !fight.boss.calledBoss; ++frame) fight.f.Frames(1);
    ASSERT_TRUE(fight.boss.calledBoss);
    EXPECT_EQ(TimerText(), "10 : 00");
    EXPECT_FALSE(fight.boss.casting);
    EXPECT_EQ(fight.f.Player().PS, PS::Idle);
    EXPECT_EQ(fight.f.run.Count("boss summoned: creature 23"), 1);
    EXPECT_EQ(fight.f.run.Notices(20), 1);
    ASSERT_TRUE(Boss().ActiveSelf());
    EXPECT_GT(engine::Distance(Boss().GetTransform().Position(), fight.f.Player().transform().Position()),
              10.0f);
    EXPECT_TRUE(fight.boss.darkScreen->ActiveSelf());
    EXPECT_TRUE(fight.altar.candleObj->ActiveSelf());
    // One frame takes the time just below 600 s, and the text drops the fraction: 599 s is 9
    // minutes and 59 seconds.
    fight.f.Frames(1);
    EXPECT_EQ(TimerText(), "9 : 59");
    const engine::Json summary = BossSystem::Summary();
    EXPECT_EQ(summary["calledBoss"], true);
    EXPECT_NEAR(summary["timeRemaining"].get<double>(), 600.0, 0.1);

    // Minutes and seconds stand without leading zeros.
    Timer().curTime = 545.9f;
    // 545.9 less 0.5 leaves 545.4, shown as 545 s: 9 minutes and 5 seconds.
    fight.f.Run(0.5);
    EXPECT_EQ(TimerText(), "9 : 5");

    // The last minute turns the countdown red, once.
    Timer().curTime = 60.2f;
    // 60.2 less 0.5 leaves 59.7, just inside the last minute.
    fight.f.Run(0.5);
    EXPECT_TRUE(Timer().isRed);
    EXPECT_EQ(Timer().timeText->GetColor(), engine::Color(1.0f, 0.0f, 0.0f));

    // A press during the fight brings only a notice and starts no new cast.
    fight.altar.CastSpell();
    EXPECT_EQ(fight.f.run.Notices(19), 1) << "a boss is already summoned";

    EXPECT_FALSE(fight.boss.casting);
}

TEST(BossFight, TheFirstAltarPlacedReportsItsAchievementOnce) {
    Fight fight;
    fight.f.Run(1.0);
    EXPECT_EQ(fight.f.run.Count("achievement 0 reported"), 1);
    EXPECT_EQ(Prefs::FirstAltar.Get(), 1);
    fight.altarItem.gameObject().SetActive(false); // taken away and placed again
    testing::PlaceStructure(kAltar, {-3.0f, 0.0f, 0.0f});
    testing::PlaceStructure(kAltar, {3.0f, 0.0f, 0.0f});
    fight.f.Run(1.0);
    // The count covers the earlier report too, so 1 means that neither of the two later altars
    // added another.
    EXPECT_EQ(fight.f.run.Count("achievement 0 reported"), 1);
}

TEST(BossFight, AMoveTheActionButtonOrASecondPressCancelsTheCast) {
    // Each row gets the fight as an argument, because the loop builds a fresh one for every row.
    const struct {
        const char*                 name;
        std::function<void(Fight&)> cancel;
    } rows[] = {
        {"the joystick dragged", [](Fight& x) { x.f.Player().joyStick->draggingJoy = true; }},
        {"the action button held", [](Fight& x) { x.f.Player().actBtnTouch = true; }},
        {"the altar pressed again", [](Fight& x) { x.altar.CastSpell(); }},
        {"another altar pressed",
         [](Fight&) {
             // The press on a second altar must stop the first one's cast without starting its
             // own, since casting is expected to be false afterwards.
             testing::PlaceStructure(kAltar, {3.0f, 0.0f, 0.0f})
                 .gameObject()
                 .GetComponent<Altar>()
                 ->CastSpell();
         }},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        Fight fight;
        fight.altar.CastSpell();
        // Two of the five seconds, so the cancel falls in the middle of the cast.
        fight.f.Run(2.0);
        r.cancel(fight);
        fight.f.Run(0.1);
        // The input is let go before the long wait below, so a held stick or button cannot be what
        // keeps the boss away.
        fight.f.Player().joyStick->draggingJoy = false;
        fight.f.Player().actBtnTouch           = false;
        EXPECT_FALSE(fight.boss.casting);
        EXPECT_FALSE(fight.altar.candleObj->ActiveSelf());
        EXPECT_EQ(fight.f.Player().PS, PS::Idle);
        EXPECT_FALSE(fight.boss.loadingParentObj->ActiveSelf());
        // With the 2.1 s before, this goes well past the 5 s at which an uncancelled cast would
        // have summoned the boss.
        fight.f.Run(5.0);
        EXPECT_FALSE(fight.boss.calledBoss);
        EXPECT_FALSE(Boss().ActiveSelf());
    }
}

TEST(BossFight, EachOfTheThreeEndsEndsTheFightOnce) {
    const struct {
        const char*                 name;
        std::function<void(Fight&)> end;
        const char*                 event;
        int                         notice; // -1: none
        std::map<int, int>          drops;  // what lies on the ground after
        bool                        altarStands;
    } rows[] = {
        {"the boss killed",
         [](Fight&) { Boss().GetComponent<CreatureBase>()->Hurt(1.0e6f); },
         "boss fight won",
         17,
         {{114, 1}, {83, 3}, {105, 1}, {5, 1}}, // the boss's with the level key, the altar's wood
         false},
        {"the time run out",
         [](Fight&) { Timer().curTime = 0.5f; },
         "boss fight timed out",
         18,
         {{13, 1}, {14, 1}, {15, 1}}, // the altar bursts into its stones
         false},
        {"the altar taken away",
         [](Fight& x) { x.altarItem.gameObject().SetActive(false); },
         "boss fight ended: altar removed",
         -1,
         {},
         false},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        Fight fight;
        fight.Summon();
        ASSERT_TRUE(fight.boss.calledBoss);
        r.end(fight);
        fight.f.Run(1.0);
        EXPECT_FALSE(fight.boss.calledBoss);
        // All three event texts begin with these words, so a count of 1 also rules out a second
        // end of another kind.
        EXPECT_EQ(fight.f.run.Count("boss fight"), 1) << "one end, once";
        EXPECT_EQ(fight.f.run.Count(r.event), 1);
        // A row with -1 matches neither number, so both notices are then expected zero times.
        for (const int notice : {17, 18}) EXPECT_EQ(fight.f.run.Notices(notice), notice == r.notice ? 1 : 0);
        EXPECT_EQ(ItemsLying(), r.drops);
        EXPECT_EQ(fight.altarItem.gameObject().ActiveSelf(), r.altarStands);
        EXPECT_EQ(fight.boss.curAltarObj.Get(), nullptr);
        EXPECT_FALSE(fight.boss.darkScreen->ActiveSelf());
        EXPECT_FALSE(Timer().gameObject().ActiveSelf()) << "the countdown closed";
        EXPECT_EQ(BossSystem::Summary(), engine::Json::parse(R"({"calledBoss":false,"timeRemaining":null})"));
        // The boss's object is checked only after these further seconds, and the repeated count
        // shows that no later end was logged.
        fight.f.Run(6.0);
        EXPECT_FALSE(Boss().ActiveSelf());
        EXPECT_EQ(fight.f.run.Count("boss fight"), 1);
    }
}

TEST(BossFight, AnAltarDestroyedDuringTheFightLeavesItGoingOnWithoutOne) {
    Fight fight;
    fight.Summon();
    // Destroyed by damage, unlike the row above where the altar is switched off: that ends the
    // fight, this does not.
    fight.altarItem.Hurt(1.0e6f);
    fight.f.Run(0.5);
    EXPECT_TRUE(fight.boss.calledBoss);
    EXPECT_EQ(fight.boss.curAltarObj.Get(), nullptr);
    // The countdown still runs without an altar, and its end closes the fight.
    Timer().curTime = 0.5f;
    fight.f.Run(1.0);
    EXPECT_EQ(fight.f.run.Count("boss fight timed out"), 1);
    EXPECT_EQ(fight.f.run.Notices(18), 0) << "no altar: no notice";
    EXPECT_EQ(ItemsLying(), (std::map<int, int>{{5, 1}})) << "only the fallen altar's wood, no stones";
    EXPECT_FALSE(Boss().ActiveSelf());
}

TEST(BossFight, AFightSavedMidCountdownContinuesFromItsTimeWithItsAltar) {
    Fight fight;
    fight.Summon();
    fight.f.Run(30.0);
    // Read right before saving: 600 s less the 30 s and the moment since the summon, so a little
    // under 570.
    const float left = Timer().curTime;
    ASSERT_TRUE(fight.f.run.Game().CallSaveGame());
    EXPECT_NEAR(fight.f.run.ReadSlot(kForest).timeRemaining, left, 0.01f);

    // fight.altar and fight.boss were bound before the restart, so from here on everything is
    // fetched again through the instances.
    fight.f.run.Restart();
    fight.f.run.StartRun(kForest, 0, true);
    BossSystem& again = *BossSystem::instance;
    EXPECT_TRUE(again.calledBoss);
    ASSERT_NE(again.curAltarObj.Get(), nullptr);
    EXPECT_EQ(again.curAltarObj->GetComponent<BuildItem>()->item.itemID, kAltar);
    EXPECT_TRUE(again.curAltarObj->GetComponent<Altar>()->candleObj->ActiveSelf());
    EXPECT_TRUE(again.darkScreen->ActiveSelf());
    EXPECT_TRUE(Boss().ActiveSelf());
    ASSERT_TRUE(Timer().gameObject().ActiveSelf());
    // Half a second is allowed for what the countdown loses once the run has started.
    EXPECT_NEAR(Timer().curTime, left, 0.5f);
    // The first summon was logged before the restart and is no longer counted.
    EXPECT_EQ(fight.f.run.Count("boss summoned"), 0) << "no second summon";
}

TEST(BossFight, ASavedCountdownOutsideTheLevelsLimitIsHeldToIt) {
    // The Forest limit is 600 s: 5000 comes down to it, -20 goes up to 0, and 120 lies within and
    // stays.
    const struct {
        float saved;
        float held;
    } rows[] = {{5000.0f, 600.0f}, {-20.0f, 0.0f}, {120.0f, 120.0f}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.saved);
        testing::RunFixture run;
        SaveData            slot = testing::RunFixture::SavedRun(kForest);
        slot.calledBoss          = true;
        slot.bossPos             = {30.0f, 0.0f, 30.0f};
        slot.timeRemaining       = r.saved;
        // The slot must be filled before the restart and the start below, which continues from it.
        run.PutSlot(kForest, slot);
        run.Restart();
        run.StartRun(kForest, 0, true);
        EXPECT_LE(Timer().curTime, r.held);
        // One second of slack for the countdown running on after loading: for 5000 saved, anything
        // from 599 to 600 passes.
        EXPECT_GE(Timer().curTime, r.held - 1.0f);
    }
}

} // namespace
} // namespace vorrowdun
