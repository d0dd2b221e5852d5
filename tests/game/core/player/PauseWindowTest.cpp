// The pause window: the button and the back key open and close it, game time stands still while
// it is open, and the music, sound-effect and vibration switches act at once and are stored
// when it closes.
#include "engine/audio/Speaker.h"
#include "engine/core/Core.h"
#include "engine/input/Input.h"
#include "engine/storage/SettingsStore.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiDriver.h"
#include "game/core/feedback/SoundMngr.h"
#include "game/core/player/Btn_Pause.h"
#include "game/core/run/GameMngr.h"
#include "game/inventory/UIMngr.h"
#include "support/FeedbackFixture.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace vorrowdun {
namespace {

using testing::FeedbackScene;

engine::SettingsStore& Settings() {
    return engine::GetService<engine::SettingsStore>();
}

// One press of a key, seen in the next frame.
void PressKey(FeedbackScene& scene, engine::KeyCode key) {
    // The key is let go again with a frame of its own, so the next call counts as a new press.
    // Without that, two presses of the same key in a row could look like one long one.
    engine::GetService<engine::InputFeed>().SetKey(key, true);
    scene.Run(1);
    engine::GetService<engine::InputFeed>().SetKey(key, false);
    scene.Run(1);
}

bool WindowOpen(FeedbackScene& scene) {
    return scene.pause->pauseWindowObj->ActiveSelf();
}

TEST(PauseWindow, TheStoredSwitchesApplyAtTheRunsStart) {
    const struct {
        // An empty value leaves the key out of the store, as on a first start. The first row shows
        // that a switch with no stored value is on.
        std::optional<int> music, effects, vibrate;
        bool               onMusic, onFX, onVibrate;
    } rows[] = {
        {std::nullopt, std::nullopt, std::nullopt, true, true, true},
        {0, 1, 2, false, true, false}, // any value but 1 is off
        {2, 0, 1, false, false, true},
    };
    for (const auto& r : rows) {
        // The values are written by a callback handed to the scene and not after its creation,
        // because the switches are read when the run starts.
        FeedbackScene    scene(0, nullptr, [&r] {
            if (r.music) Settings().SetInt("OnMusic", *r.music);
            if (r.effects) Settings().SetInt("OnSound", *r.effects);
            if (r.vibrate) Settings().SetInt("OnVibrate", *r.vibrate);
        });
        const SoundMngr& sound = *scene.sound;
        EXPECT_EQ(sound.onMusic, r.onMusic);
        EXPECT_EQ(sound.onFXSound, r.onFX);
        EXPECT_EQ(sound.onVibrate, r.onVibrate);
        // The images mark a switch as off, so they are shown exactly when the setting is false.
        EXPECT_EQ(scene.pause->offMusicImage->Enabled(), !r.onMusic);
        EXPECT_EQ(scene.pause->offFXSoundImage->Enabled(), !r.onFX);
        EXPECT_EQ(scene.pause->offVibrateImage->Enabled(), !r.onVibrate);
        EXPECT_EQ(sound.speakers.BGM->IsPlaying(), r.onMusic);
    }
}

TEST(PauseWindow, TheButtonAndTheBackKeyOpenAndCloseItAndTimeStandsStillMeanwhile) {
    FeedbackScene    scene;
    engine::UiDriver finger;
    finger.Click("Canvas/PauseButton");
    EXPECT_TRUE(WindowOpen(scene));
    EXPECT_TRUE(scene.windows->blackScreen->ActiveSelf());
    EXPECT_EQ(engine::Time::Scale(), 0.0f);
    EXPECT_EQ(scene.host->Requests(), (std::vector<std::string>{"OpenOnPauseWindow"}));
    const double now = engine::Time::Now();
    // Twenty frames are run and the time is compared exactly: with the scale at 0 none of them may
    // add anything.
    scene.Run(20);
    EXPECT_EQ(engine::Time::Now(), now);
    EXPECT_FALSE(Settings().HasKey("OnMusic")) << "nothing is stored while it is open";

    PressKey(scene, engine::KeyCode::Escape);
    EXPECT_FALSE(WindowOpen(scene));
    EXPECT_FALSE(scene.windows->blackScreen->ActiveSelf());
    EXPECT_EQ(engine::Time::Scale(), 1.0f);
    // The list keeps the earlier request, so it shows the order of opening and closing as well as
    // their number.
    EXPECT_EQ(scene.host->Requests(), (std::vector<std::string>{"OpenOnPauseWindow", "CloseOnPauseWindow"}));
    // The fallback -1 tells a stored 1 from a key that is missing. The switches were not touched,
    // so closing alone writes all three.
    EXPECT_EQ(Settings().GetInt("OnMusic", -1), 1);
    EXPECT_EQ(Settings().GetInt("OnSound", -1), 1);
    EXPECT_EQ(Settings().GetInt("OnVibrate", -1), 1);

    PressKey(scene, engine::KeyCode::Backspace);
    EXPECT_TRUE(WindowOpen(scene));
    PressKey(scene, engine::KeyCode::Backspace);
    EXPECT_FALSE(WindowOpen(scene));
}

TEST(PauseWindow, AfterTheRunHasEndedNothingOpens) {
    FeedbackScene scene;
    scene.run->isPlay = false;
    PressKey(scene, engine::KeyCode::Escape);
    // Called directly as well as through the key, so the check for an ended run must hold on both
    // ways in.
    scene.pause->OnPauseWindow();
    EXPECT_FALSE(WindowOpen(scene));
    EXPECT_EQ(engine::Time::Scale(), 1.0f);
    EXPECT_TRUE(scene.host->Requests().empty());
}

TEST(PauseWindow, TheSwitchesClickVibrateAndActAtOnce) {
    FeedbackScene    scene;
    engine::UiDriver finger;
    SoundMngr&       sound  = *scene.sound;
    // Counts from the mixer's total, which goes on growing; the tests below compare it with a
    // value taken just before the click.
    const auto       clicks = [] { return FeedbackScene::Mixer().Count("ButtonDown"); };
    finger.Click("Canvas/PauseButton");

    int before = clicks();
    finger.Click("Canvas/PauseWindow/FXSoundButton");
    EXPECT_FALSE(sound.onFXSound);
    EXPECT_TRUE(scene.pause->offFXSoundImage->Enabled());
    // The switch acts before the click sound is asked for, so the press that turns effects off is
    // silent and the one that turns them on is heard.
    EXPECT_EQ(clicks(), before) << "no click on the way off";
    finger.Click("Canvas/PauseWindow/FXSoundButton");
    EXPECT_TRUE(sound.onFXSound);
    EXPECT_EQ(clicks(), before + 1) << "one click on the way on";

    finger.Click("Canvas/PauseWindow/VibrateButton");
    EXPECT_FALSE(sound.onVibrate);
    EXPECT_TRUE(scene.app->Requests().empty()) << "turning vibration off does not vibrate";
    finger.Click("Canvas/PauseWindow/VibrateButton");
    EXPECT_TRUE(sound.onVibrate);
    // Just one request after two presses, sent by the one that turned vibration on.
    EXPECT_EQ(scene.app->Requests(), (std::vector<std::string>{"vibrate"}));

    before = clicks();
    finger.Click("Canvas/PauseWindow/MusicButton");
    EXPECT_FALSE(sound.onMusic);
    EXPECT_FALSE(sound.speakers.BGM->IsPlaying());
    EXPECT_TRUE(scene.pause->offMusicImage->Enabled());
    // Effects are on again at this point, so the music button clicks even on its way off, unlike
    // the effects button.
    EXPECT_EQ(clicks(), before + 1);
}

TEST(PauseWindow, TheStoredSwitchesSurviveARestart) {
    // Declared outside the block, so the folder outlives the first scene and the second can read
    // what was stored. The block ends the first scene before the second is made.
    testing::TempFolder folder;
    {
        FeedbackScene    scene(0, &folder);
        engine::UiDriver finger;
        finger.Click("Canvas/PauseButton");
        finger.Click("Canvas/PauseWindow/MusicButton");
        finger.Click("Canvas/PauseWindow/FXSoundButton");
        finger.Click("Canvas/PauseWindow/VibrateButton");
        // Closing the window is what stores the switches; without this press the second scene
        // would start with all three on.
        finger.Click("Canvas/PauseButton");
        scene.Run(1);
    }
    // No callback this time: the values can come only from the folder.
    FeedbackScene scene(0, &folder);
    EXPECT_FALSE(scene.sound->onMusic);
    EXPECT_FALSE(scene.sound->onFXSound);
    EXPECT_FALSE(scene.sound->onVibrate);
    EXPECT_FALSE(scene.sound->speakers.BGM->IsPlaying());
    EXPECT_TRUE(scene.pause->offMusicImage->Enabled());
}

} // namespace
} // namespace vorrowdun
