// The home: the flag over the home tent, the home button and the compass that points home.
#include "engine/ui/Ui.h"
#include "game/core/player/HomeSystem.h"
#include "game/core/player/PlayerCtrl.h"
#include "game/core/run/VDSystem.h"
#include "game/data/ItemDatabase.h"
#include "game/inventory/UIMngr.h"
#include "game/world/structures/BuildItem.h"
#include "game/world/structures/BuildMngr.h"
#include "support/RunFixture.h"

#include <gtest/gtest.h>

namespace vorrowdun {
namespace {

using engine::Vector3;
using testing::RunFixture;

HomeSystem& Home() {
    return *UIMngr::instance->gameObject().GetComponent<HomeSystem>();
}

engine::GameObject& Tent(Vector3 at) {
    engine::GameObject& tent = engine::CreateObject("Tent");
    tent.GetTransform().SetPosition(at);
    return tent;
}

// The angle between the arrow's forward axis and the way from the player to the flag.
float ArrowError(const PlayerCtrl& player) {
    const Vector3 home  = Home().homeFlag->GetTransform().Position() - player.transform().Position();
    const Vector3 arrow = Home().guideArrow->GetTransform().Forward();
    return (arrow - home.Normalized()).Magnitude();
}

TEST(HomeCompass, TheArrowAtThePlayersFeetPointsHomeForTenSeconds) {
    RunFixture  run;
    PlayerCtrl& player = run.StartAwake();
    HomeSystem& home   = Home();
    EXPECT_FALSE(home.homeButton->ActiveSelf());
    home.TouchHomeButton();
    EXPECT_EQ(run.Notices(7), 1) << "no home yet";

    UIMngr::instance->nearStructureGO = Tent({10.0f, 0.0f, -20.0f});
    home.FixHome();
    EXPECT_EQ(run.Notices(8), 1);
    EXPECT_TRUE(home.homeFlag->ActiveSelf());
    EXPECT_EQ(home.homeFlag->GetTransform().Position(), (Vector3{10.0f, 0.0f, -20.0f}));
    ASSERT_TRUE(home.homeButton->ActiveSelf());

    engine::UiDriver(engine::PointerButton::Touch, 0, RunFixture::kFrame).Click("Canvas/HomeButton");
    EXPECT_TRUE(home.guideArrow->ActiveSelf());
    EXPECT_NEAR(ArrowError(player), 0.0f, 1e-4f);
    player.transform().SetPosition({-6.0f, 0.0f, 4.0f}); // the player walks on
    run.Frame();
    EXPECT_EQ(home.guideArrow->GetTransform().Position(), player.transform().Position());
    EXPECT_NEAR(ArrowError(player), 0.0f, 1e-4f);
    run.Run(3.5);
    home.TouchHomeButton(); // the running compass is not prolonged
    run.Run(5.75);
    EXPECT_TRUE(home.guideArrow->ActiveSelf());
    run.Run(0.5);
    EXPECT_FALSE(home.guideArrow->ActiveSelf()) << "10 s after the press";
    EXPECT_FALSE(home.showArrow);
}

TEST(HomeCompass, AnotherTentMovesTheHomeAndALostHomeTakesFlagButtonAndArrow) {
    RunFixture run;
    run.StartAwake();
    HomeSystem&         home          = Home();
    engine::GameObject& first         = Tent({10.0f, 0.0f, 10.0f});
    UIMngr::instance->nearStructureGO = first;
    home.FixHome();
    home.FixHome(); // the same tent again: the notice, the window, nothing else
    EXPECT_EQ(run.Notices(8), 2);
    EXPECT_EQ(home.homeOBJ.Get(), &first);
    UIMngr::instance->nearStructureGO = Tent({-5.0f, 0.0f, 30.0f});
    home.FixHome();
    EXPECT_EQ(home.homeFlag->GetTransform().Position(), (Vector3{-5.0f, 0.0f, 30.0f}));

    home.TouchHomeButton();
    ASSERT_TRUE(home.showArrow);
    home.CancelHome();
    EXPECT_EQ(run.Notices(9), 1);
    EXPECT_FALSE(home.homeOBJ);
    EXPECT_FALSE(home.homeFlag->ActiveSelf());
    EXPECT_FALSE(home.homeButton->ActiveSelf());
    EXPECT_FALSE(home.guideArrow->ActiveSelf());
    EXPECT_FALSE(run.Player().GoHome());

    // The tent the button was offered for is gone: the press does nothing.
    engine::GameObject& gone          = Tent({0.0f, 0.0f, 0.0f});
    UIMngr::instance->nearStructureGO = gone;
    engine::Destroy(gone);
    run.Frame();
    home.FixHome();
    EXPECT_FALSE(home.homeOBJ);
    EXPECT_EQ(run.Notices(8), 3);
    // Taken apart, a placed tent waits hidden in its pool: gone as well.
    BuildMngr& build = *BuildMngr::instance;
    build.OnBuildObject(VDSystem::Find()->database->ItemAt(45)->FreshCopy(), {4.0f, 0.0f, 4.0f});
    UIMngr::instance->nearStructureGO = build.buildScriptPool.back()->gameObject();
    build.OffBuildObject(build.buildScriptPool.back()->buildIndex);
    home.FixHome();
    EXPECT_FALSE(home.homeOBJ);
    EXPECT_FALSE(home.homeFlag->ActiveSelf());
    EXPECT_EQ(run.Notices(8), 3);
}

} // namespace
} // namespace vorrowdun
