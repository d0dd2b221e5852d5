// The gauge bars: fill and text of each gauge, the danger icons and their warning, and the
// refill of one gauge for a watched rewarded ad.
#include "engine/core/Core.h"
#include "engine/platform/HostRewardTable.h"
#include "engine/storage/SettingsStore.h"
#include "engine/ui/Graphic.h"
#include "game/core/feedback/SoundMngr.h"
#include "game/core/player/PlayerCtrl.h"
#include "game/core/player/StatebarGauge.h"
#include "support/FeedbackFixture.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace vorrowdun {
namespace {

using testing::FeedbackScene;
using G = StatebarGauge::GaugeId;

// The id is used as an index, so the order of GaugeBarList must match the enum. at() throws for an
// id beyond the list.
GaugeBar& Bar(FeedbackScene& scene, G id) {
    return *scene.gauges->GaugeBarList.at(static_cast<std::size_t>(id));
}

// The host reports the watched ad, as its receiver does.
engine::HostRewardTable::Outcome Reward() {
    // The name must be the one ShowGaugeText sends in its request, as the refill test checks.
    return engine::GetService<engine::HostRewardTable>().Dispatch("RewardAddPlayer");
}

// Member pointers let the refill test go through all five gauges and show that four of them stay
// as they were. The order here matters only within that test, not for any id.
constexpr float PlayerCtrl::*kGauges[] = {&PlayerCtrl::hp, &PlayerCtrl::heat, &PlayerCtrl::hunger,
                                          &PlayerCtrl::water, &PlayerCtrl::poo};

// Each gauge starts away from its good end: hp, heat, hunger and water are low and poo is high, so
// a refill is visible whichever gauge it hits.
void SetGauges(PlayerCtrl& p) {
    p.hp = 30.0f, p.hp_Max = 100.0f;
    p.heat = 10.0f, p.heat_Max = 100.0f;
    p.hunger = 10.0f, p.hunger_Max = 100.0f;
    p.water = 10.0f, p.water_Max = 100.0f;
    p.poo = 90.0f, p.poo_Max = 100.0f;
}

TEST(GaugeBars, ABarShowsItsFillAndValueOverMaximum) {
    const struct {
        float       value, max;
        // The value has at most one decimal and loses it when it is whole: 12.34 gives 12.3 and
        // 7.0 gives 7. But 99.97 rounds to 100.0 and keeps it. Only the value gets a thousands
        // separator; the maximum 2000 is written without one.
        const char* text;
        // Value divided by maximum, held within 0 and 1: -5 gives 0 and 150 gives 1, while the
        // text still shows the true value.
        float       fill;
    } rows[] = {
        {37.5f, 100.0f, "37.5 / 100", 0.375f},
        {40.0f, 100.0f, "40 / 100", 0.4f},
        {12.34f, 100.0f, "12.3 / 100", 0.1234f},
        {7.26f, 100.0f, "7.3 / 100", 0.0726f},
        {7.0f, 100.0f, "7 / 100", 0.07f},
        {40.0f, 87.5f, "40 / 87.5", 40.0f / 87.5f},
        {1234.5f, 2000.0f, "1,234.5 / 2000", 0.61725f},
        {99.97f, 100.0f, "100.0 / 100", 0.9997f},
        {-5.0f, 100.0f, "-5 / 100", 0.0f},
        {150.0f, 100.0f, "150 / 100", 1.0f},
    };
    FeedbackScene scene;
    scene.gauges->SetTotalGauge();
    GaugeBar& bar = Bar(scene, G::Water);
    for (const auto& r : rows) {
        SCOPED_TRACE(r.text);
        scene.player->water     = r.value;
        scene.player->water_Max = r.max;
        // The argument asks for the bounce. All ten rows pass false, so the trigger count must
        // still be 0 after them.
        scene.gauges->SetWaterBar(false);
        EXPECT_EQ(bar.gaugeText->String(), r.text);
        EXPECT_FLOAT_EQ(bar.gaugeBar->FillAmount(), r.fill);
    }
    EXPECT_EQ(bar.barAni->TriggerCount("Boing"), 0);
    scene.gauges->SetWaterBar(true);
    EXPECT_EQ(bar.barAni->TriggerCount("Boing"), 1);
    EXPECT_EQ(Bar(scene, G::HP).barAni->TriggerCount("Boing"), 0) << "only the bar asked bounces";
}

TEST(GaugeBars, TheDangerIconWarnsOnlyWhenItAppears) {
    // Run with effects on and off, because the icon must appear in both cases while the warning
    // sounds only in the first.
    for (bool effects : {true, false}) {
        SCOPED_TRACE(effects);
        FeedbackScene scene;
        scene.sound->OnFXSound(effects);
        engine::GameObject& icon = *Bar(scene, G::HP).dangerIcon;
        EXPECT_FALSE(icon.ActiveSelf()) << "hidden at creation";
        const struct {
            bool show;
            bool shown;
            // A running total, not a count per step: showing an icon already shown adds nothing,
            // and only hiding it and showing it again brings the second warning.
            int  warnings;
        } steps[]        = {{true, true, 1}, {true, true, 1}, {false, false, 1}, {true, true, 2}};
        // The mixer's count is compared with this starting value, so sounds played earlier do not
        // matter.
        const int before = FeedbackScene::Mixer().Count("Warning");
        for (const auto& s : steps) {
            scene.gauges->SHowDangerIcon(static_cast<int>(G::HP), s.show);
            EXPECT_EQ(icon.ActiveSelf(), s.shown);
            EXPECT_EQ(FeedbackScene::Mixer().Count("Warning") - before, effects ? s.warnings : 0);
        }
        scene.gauges->SHowDangerIcon(static_cast<int>(G::Poo), true);
        EXPECT_TRUE(Bar(scene, G::Poo).dangerIcon->ActiveSelf()) << "each bar has its own icon";
    }
}

TEST(GaugeBars, ARefillSetsOneGaugeToItsGoodEndOnceTheAdIsWatched) {
    const struct {
        // The number ShowGaugeText takes. The next test shows that 5, 7 and -1 send no request.
        int   id;
        float PlayerCtrl::*gauge;
        // The maximum of 100 from SetGauges, except for poo, whose good end is empty.
        float              expected;
    } rows[] = {
        {0, &PlayerCtrl::heat, 100.0f}, {1, &PlayerCtrl::hunger, 100.0f}, {2, &PlayerCtrl::water, 100.0f},
        {3, &PlayerCtrl::poo, 0.0f},    {4, &PlayerCtrl::hp, 100.0f},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.id);
        FeedbackScene scene;
        SetGauges(*scene.player);
        scene.gauges->SetTotalGauge();
        scene.gauges->SHowDangerIcon(static_cast<int>(G::Poo), true);
        // A copy of the gauges before the refill. Later only the refilled entry is replaced, so
        // one comparison covers both the change and the four values that must stay.
        std::vector<float> expected;
        for (float PlayerCtrl::*g : kGauges) expected.push_back(scene.player->*g);
        const float before = scene.player->*r.gauge;

        scene.gauges->ShowGaugeText(r.id);
        EXPECT_EQ(scene.host->Requests(), (std::vector<std::string>{"RewardAddPlayer"}));
        scene.Run(4);
        EXPECT_EQ(scene.player->*r.gauge, before) << "nothing until the host reports the reward";

        EXPECT_EQ(Reward(), engine::HostRewardTable::Outcome::Ran);
        for (std::size_t g = 0; g < std::size(kGauges); ++g)
            if (kGauges[g] == r.gauge) expected[g] = r.expected;
        for (std::size_t g = 0; g < std::size(kGauges); ++g)
            EXPECT_EQ(scene.player->*kGauges[g], expected[g]);
        // All the bars bounce, also those whose gauge did not change.
        for (int bar = 0; bar < StatebarGauge::kGaugeCount; ++bar)
            EXPECT_EQ(Bar(scene, static_cast<G>(bar)).barAni->TriggerCount("Boing"), 1);
        EXPECT_TRUE(Bar(scene, G::Poo).dangerIcon->ActiveSelf()) << "a refill leaves the icons alone";
        // Running the refill uses it up, so a second report of the same name finds nothing to run.
        EXPECT_EQ(Reward(), engine::HostRewardTable::Outcome::NotWaiting) << "it runs once";
    }
}

TEST(GaugeBars, ALaterRefillReplacesOneStillWaitingAndOtherIdsAskNothing) {
    FeedbackScene scene;
    SetGauges(*scene.player);
    scene.gauges->SetTotalGauge();
    for (int id : {5, 7, -1}) scene.gauges->ShowGaugeText(id);
    EXPECT_TRUE(scene.host->Requests().empty());

    scene.gauges->ShowGaugeText(0);
    // Both requests wait under the same name, so the second takes the place of the first: poo goes
    // from 90 to 0 and heat stays at 10.
    scene.gauges->ShowGaugeText(3);
    EXPECT_EQ(Reward(), engine::HostRewardTable::Outcome::Ran);
    EXPECT_EQ(scene.player->poo, 0.0f);
    EXPECT_EQ(scene.player->heat, 10.0f);
}

TEST(GaugeBars, ARefillReportedAfterTheGaugesAreGoneDoesNothing) {
    FeedbackScene scene;
    SetGauges(*scene.player);
    scene.gauges->SetTotalGauge();
    scene.gauges->ShowGaugeText(0);
    engine::Destroy(scene.gauges->gameObject());
    // A frame passes between the destruction and the reward, so the report comes when the gauges
    // are gone.
    scene.Run(1);
    // The outcome is left open; what counts is that the player's heat does not change.
    Reward();
    EXPECT_EQ(scene.player->heat, 10.0f);
}

TEST(GaugeBars, TheSceneStartShowsTheGaugeTextsAndStoresTheSetting) {
    FeedbackScene scene;
    for (G id : {G::Heat, G::Hunger, G::Water, G::Poo}) EXPECT_TRUE(Bar(scene, id).gaugeText->Enabled());
    EXPECT_EQ(engine::GetService<engine::SettingsStore>().GetInt("ShowGaugeText"), 1);
}

TEST(GaugeBars, CheckHpKeepsHpWithinItsMaximum) {
    FeedbackScene scene;
    scene.gauges->SetTotalGauge();
    scene.player->hp     = 120.0f;
    scene.player->hp_Max = 100.0f;
    scene.gauges->CheckHp();
    EXPECT_EQ(scene.player->hp, 100.0f);
}

} // namespace
} // namespace vorrowdun
