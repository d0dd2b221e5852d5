// The run's item offer: when it comes and drifts, and the item a host ad's grant drops.
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiDriver.h"
#include "game/data/Item.h"
#include "game/inventory/DropItemMngr.h"
#include "game/meta/rewards/SlotAdManager.h"
#include "support/Ground.h"
#include "support/RunFixture.h"

#include <gtest/gtest.h>
#include <string>

namespace vorrowdun {
namespace {

using testing::RunFixture;

// Dereferences the result without a check, so the scene with the offer must be loaded before this
// is called.
SlotAdManager& Offer() {
    return *engine::FindComponent<SlotAdManager>();
}
engine::Vector2 At() {
    return engine::RectTransform::Of(Offer().gameObject()).AnchoredPosition();
}
void Tap() {
    engine::UiDriver(engine::PointerButton::Touch, 0, 0.125).Click("Canvas/ItemOfferArea/ItemOffer");
}

TEST(ItemOffer, TheFirstOfferComesAfter60SecondsAndEachLaterOne120SecondsOnAndDriftsFor30) {
    RunFixture run;
    run.StartAwake();
    run.Depopulate();
    const engine::Vector2 start = At();
    EXPECT_EQ(Offer().itemID, 0);
    EXPECT_EQ(Offer().icon->Sprite(), "Plant") << "item 0's icon until the first offer";
    run.Run(50.0);
    EXPECT_EQ(At(), start) << "the offer waits at its start";
    // The 50 seconds just run and about 4 of waking up give 54, and the margin allows for a
    // wake-up of slightly different length.
    EXPECT_NEAR(Offer().Showtime, 54.0f, 2.0f) << "counted from the scene's start, the wake-up included";
    while (Offer().ShowtimeLevel) run.Frame();
    EXPECT_TRUE(Offer().isGo);
    const Item& offered = DropItemMngr::instance->GetItem(Offer().itemID);
    // An item may have no icon, and the offer then has an empty sprite name.
    EXPECT_EQ(Offer().icon->Sprite(), offered.itemIcon ? offered.itemIcon->name : "");
    EXPECT_EQ(Offer().amount->String(), "1");
    run.Run(29.0);
    EXPECT_TRUE(Offer().isGo);
    // 29 seconds at 120 a second are 3480 units, and the margin of 60 is half a second of drift.
    EXPECT_NEAR(At().x, start.x + 120.0f * 29.0f, 60.0f) << "120 a second, to the right";
    run.Run(2.0);
    EXPECT_FALSE(Offer().isGo) << "it rests where it drifted";
    const engine::Vector2 resting = At();
    run.host->ClearRequests();
    Tap();
    EXPECT_EQ(run.host->Requests(), std::vector<std::string>{"RewardGetReward"})
        << "on the screen, and tappable";
    engine::Time::SetScale(0.0f);
    run.Run(200.0);
    engine::Time::SetScale(1.0f);
    // 29, 2 and 88 seconds make 119 since the first offer, so the next one is still due. The 200
    // seconds at scale 0 would have brought it long ago had they counted.
    run.Run(88.0);
    EXPECT_EQ(At(), resting) << "paused time does not count";
    run.Run(1.0); // 120 s after the first
    EXPECT_TRUE(Offer().isGo);
    // The new offer begins again at the start position and not where the last one rested. The
    // margin of 130 covers about one second of drift.
    EXPECT_NEAR(At().x, start.x, 130.0f);
}

TEST(ItemOffer, TheGrantDropsOneOfTheItemOnOfferWhenItArrives) {
    RunFixture run;
    run.StartAwake();
    run.host->ClearRequests();
    Tap();
    Tap();
    EXPECT_EQ(run.host->Requests(), (std::vector<std::string>{"RewardGetReward", "RewardGetReward"}));
    // A new offer comes before the grant: its item is the one dropped.
    engine::Random::ScriptInts({45});
    Offer().SetItem();
    run.host->AnswerReward("RewardGetReward");
    run.Frame();
    EXPECT_EQ(testing::GroundCount(45), 1);
    // Both requests were sent to the host, but they share one key and so one stored callback, and
    // a single grant drops a single item.
    EXPECT_EQ(testing::ShownGroundIds().size(), 1u) << "two taps wait as one";
    EXPECT_TRUE(run.Saw("item offer: item 45 dropped"));
    // The first grant used up the stored callback, so this one must leave the ground as it was.
    run.host->AnswerReward("RewardGetReward");
    run.Frame();
    EXPECT_EQ(testing::ShownGroundIds().size(), 1u);
    EXPECT_TRUE(run.log.Contains("RewardGetReward")) << "a second report finds nothing waiting";
}

} // namespace
} // namespace vorrowdun
