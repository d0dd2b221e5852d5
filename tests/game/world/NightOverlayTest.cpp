// The night's darkness: its fades at nightfall and morning with the clock, what the overlay's
// camera draws, and the light holes of the player and of light sources.
#include "engine/core/World.h"
#include "engine/render/Renderer.h"
#include "game/core/player/PlayerCtrl.h"
#include "game/core/run/GameMngr.h"
#include "game/world/environment/FogMaskAsset.h"
#include "game/world/environment/FogMaskMngr.h"
#include "support/RunFixture.h"

#include <gtest/gtest.h>
#include <vector>

namespace vorrowdun {
namespace {

using testing::RunFixture;

// Exact in binary, so summed frames do not drift, and well under the 0.1 s between two fade steps,
// so no two steps share a frame.
constexpr double kFine = 1.0 / 64.0;

// Looked up afresh at each call; a run must have been started, since the result is dereferenced
// unchecked.
FogMaskMngr& Fog() {
    return *engine::FindWithTag("FogMaskManager")->GetComponent<FogMaskMngr>();
}

// True needs both the camera and the plane; false says that at least one of them is off, not that
// both are.
bool OverlayUp() {
    return Fog().fogCamera->ActiveAndEnabled() && Fog().fogPlane->ActiveInHierarchy();
}

// Each new darkness the next `seconds` bring, frame by frame.
std::vector<float> Darkness(RunFixture& run, double seconds) {
    std::vector<float> seen;
    float              last = Fog().Darkness();
    // The count is cut to whole frames: 3 s give 192, 3.5 s give 224.
    for (int i = 0; i < static_cast<int>(seconds / kFine); ++i) {
        run.Frame(kFine);
        // The starting value is not recorded and a value that holds for several frames goes in
        // once, so the size of the list is the number of fade steps.
        if (Fog().Darkness() != last) seen.push_back(last = Fog().Darkness());
    }
    return seen;
}

TEST(NightOverlay, TheDarknessFadesInAtNightfallAndOutAtMorningWithTheClock) {
    RunFixture run;
    run.StartRun(0, 0);
    run.Depopulate();
    EXPECT_FALSE(OverlayUp()) << "day";
    run.RunUntil(221.0f);
    ASSERT_TRUE(run.Game().isNight);
    EXPECT_TRUE(OverlayUp());
    // The overlay is already up while the darkness is still zero; the fade starts later.
    EXPECT_EQ(Fog().Darkness(), 0.0f);
    run.Run(0.5, kFine);
    EXPECT_EQ(Fog().Darkness(), 0.0f) << "half a second before it begins";

    // Twenty steps of 0.05, 0.1 s apart; the last gives full night, never more.
    const std::vector<float> dusk = Darkness(run, 3.0);
    ASSERT_EQ(dusk.size(), 20u);
    // The list holds changes by construction, so what this adds is their direction: no step may go
    // back.
    for (std::size_t i = 1; i < dusk.size(); ++i) EXPECT_GT(dusk[i], dusk[i - 1]);
    EXPECT_NEAR(dusk[0], 0.05f, 1e-6f);
    // The nineteenth step: 19 times 0.05 is 0.95, with a tolerance for the rounding of repeated
    // sums.
    EXPECT_NEAR(dusk[18], 0.95f, 1e-5f);
    // Compared exactly: the last step has to land on the night value itself, not on a sum close to
    // it.
    EXPECT_EQ(dusk.back(), Fog().nightValue);
    EXPECT_EQ(FogMaskMngr::Summary(), 1.0);
    EXPECT_TRUE(OverlayUp());

    // Day has come back, yet the darkness is still full; the morning fade starts after this
    // moment.
    run.RunUntil(341.0f);
    ASSERT_FALSE(run.Game().isNight);
    EXPECT_EQ(Fog().Darkness(), Fog().nightValue);
    const std::vector<float> dawn = Darkness(run, 3.5);
    ASSERT_EQ(dawn.size(), 20u);
    for (std::size_t i = 1; i < dawn.size(); ++i) EXPECT_LT(dawn[i], dawn[i - 1]);
    EXPECT_EQ(dawn.back(), 0.0f);
    EXPECT_FALSE(OverlayUp()) << "the overlay goes with the last of the darkness";
}

TEST(NightOverlay, OnlyTheOverlaysCameraDrawsTheDarknessAndTheHoles) {
    RunFixture run;
    run.StartRun(0, 0);
    // Brings the darkness on at once, without running the clock to nightfall.
    Fog().ForceChangeToNight();
    const engine::Camera* main  = engine::Camera::Main();
    const auto*           plane = Fog().fogPlane->GetComponent<engine::Renderer>();
    const auto*           hole  = Fog().playerFogMask->GetComponentInChildren<engine::Renderer>();
    ASSERT_TRUE(main && plane && hole);
    EXPECT_TRUE(Fog().fogCamera->Draws(*plane));
    EXPECT_TRUE(Fog().fogCamera->Draws(*hole));
    EXPECT_TRUE(hole->Cutout());
    EXPECT_FALSE(main->Draws(*plane));
    EXPECT_FALSE(main->Draws(*hole));
    // The overlay looks from where the main camera does, and follows the player as it does.
    run.Player().transform().SetPosition({10.0f, 0.0f, -4.0f});
    // The camera and the hole take up the player's new place during a frame, so one has to pass
    // before the positions are compared.
    run.Frame();
    EXPECT_EQ(Fog().fogCamera->transform().Position(), main->transform().Position());
    EXPECT_EQ(Fog().playerFogMask->GetTransform().Position().x, 10.0f);
    EXPECT_EQ(Fog().playerFogMask->GetTransform().Position().z, -4.0f);
}

TEST(NightOverlay, ElevenLightsMakeElevenHolesAndAHiddenLightFreesItsHole) {
    RunFixture run;
    run.StartRun(0, 0);
    // Ten holes stand ready, so the eleventh light below is the first that needs the pool to grow.
    ASSERT_EQ(Fog().fogMaskPool.size(), 10u);
    std::vector<FogMaskAsset*> lights;
    for (int i = 0; i < 11; ++i) {
        engine::GameObject& light = engine::CreateObject("Light");
        // The place is set before the component is added: no frame runs in this test, so the hole
        // has to take its position as the light appears.
        light.GetTransform().SetPosition({static_cast<float>(i), 0.0f, 5.0f});
        FogMaskAsset& asset = light.AddComponent<FogMaskAsset>();
        lights.push_back(&asset);
    }
    ASSERT_EQ(Fog().fogMaskPool.size(), 11u) << "the pool grew by one";
    for (int i = 0; i < 11; ++i) {
        // A light finds its hole by its index, not by the order of creation. A negative index
        // would turn into a huge one here, and at() would throw.
        engine::GameObject& hole = *Fog().fogMaskPool.at(static_cast<std::size_t>(lights[i]->poolIndex));
        EXPECT_TRUE(hole.ActiveSelf());
        EXPECT_EQ(hole.GetTransform().Position(), engine::Vector3(static_cast<float>(i), 0.0f, 5.0f));
        EXPECT_EQ(hole.GetTransform().LocalScale(), engine::Vector3(3.0f, 1.0f, 3.0f));
    }
    // Kept before the light is hidden, so the checks below do not depend on what hiding does to
    // the light's own index.
    const int freed = lights[4]->poolIndex;
    lights[4]->gameObject().SetActive(false);
    EXPECT_FALSE(Fog().fogMaskPool.at(static_cast<std::size_t>(freed))->ActiveSelf());
    engine::GameObject& another = engine::CreateObject("Another");
    another.GetTransform().SetPosition({-7.0f, 0.0f, 2.0f});
    FogMaskAsset& asset = another.AddComponent<FogMaskAsset>();
    // The new light takes the freed place, which is why the pool stays at 11.
    EXPECT_EQ(asset.poolIndex, freed);
    EXPECT_EQ(Fog().fogMaskPool.size(), 11u);
    EXPECT_EQ(Fog().fogMaskPool.at(static_cast<std::size_t>(freed))->GetTransform().Position(),
              engine::Vector3(-7.0f, 0.0f, 2.0f));
}

TEST(NightOverlay, LavaGlowsInTheNight) {
    RunFixture run;
    run.StartRun(3, 0);
    // Counts the lava checked; without it a level with no lava would pass the loop untested.
    int held = 0;
    for (engine::GameObject* lava : engine::FindAllWithTag("LAVA")) {
        const FogMaskAsset* light = lava->GetComponent<FogMaskAsset>();
        ASSERT_NE(light, nullptr);
        ASSERT_GE(light->poolIndex, 0);
        engine::GameObject& hole = *Fog().fogMaskPool.at(static_cast<std::size_t>(light->poolIndex));
        EXPECT_TRUE(hole.ActiveSelf());
        EXPECT_EQ(hole.GetTransform().Position(), lava->GetTransform().Position());
        ++held;
    }
    EXPECT_EQ(held, 2);
    EXPECT_EQ(Fog().fogMaskPool.size(), 12u)
        << "lights shown before the overlay's first frame get holes of their own";
}

} // namespace
} // namespace vorrowdun
