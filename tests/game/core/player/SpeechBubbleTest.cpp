// The player's speech bubble: one remark at a time for 2 s of game time, nothing queued.
#include "game/core/player/SpeechBubble.h"

#include "engine/core/Core.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "support/FeedbackFixture.h"

#include <gtest/gtest.h>
#include <string>

namespace vorrowdun {
namespace {

using testing::FeedbackScene;

TEST(SpeechBubble, EachRemarkShowsItsTextInTheRunsLanguageAndItsWidth) {
    // Indexed by remark number. A remark added to kRemarkCount without a width here would expect
    // 0.
    constexpr float kWidths[SpeechBubble::kRemarkCount] = {120.0f, 175.0f, 150.0f, 150.0f, 150.0f, 120.0f,
                                                           200.0f, 190.0f, 210.0f, 210.0f, 190.0f, 210.0f};
    FeedbackScene   scene(2); // Japanese
    SpeechBubble&   speech = *scene.speech;
    // Read before the first remark, because a remark may change the width but has to leave the
    // height alone.
    const float     height = speech.imageTr->SizeDelta().y;
    for (int i = 0; i < SpeechBubble::kRemarkCount; ++i) {
        SCOPED_TRACE(i);
        speech.OnSpeechBubble(i);
        EXPECT_TRUE(speech.speechBubble->ActiveSelf());
        // The text key is 20 plus the remark number, so the twelve remarks run from U20 to U31.
        EXPECT_EQ(speech.speechText->String(), "ja.U" + std::to_string(20 + i));
        EXPECT_EQ(speech.imageTr->SizeDelta(), (engine::Vector2{kWidths[i], height}));
        // A step is 1/8 s. The bubble has to be gone before the next pass, or the next remark
        // would be dropped.
        scene.Run(16); // 2 s
        EXPECT_FALSE(speech.onSpeech);
    }
}

TEST(SpeechBubble, ARemarkAskedForWhileOneShowsIsDropped) {
    FeedbackScene scene;
    SpeechBubble& speech = *scene.speech;
    speech.OnSpeechBubble(6); // t = 0
    scene.Run(8);             // t = 1
    speech.OnSpeechBubble(5);
    EXPECT_EQ(speech.speechText->String(), "U26");
    EXPECT_EQ(speech.imageTr->SizeDelta().x, 200.0f);
    scene.Run(7); // t = 1.875
    EXPECT_TRUE(speech.onSpeech);
    scene.Run(1); // t = 2
    EXPECT_FALSE(speech.onSpeech);
    EXPECT_FALSE(speech.speechBubble->ActiveSelf());
    // A queued remark 5 would show from t = 2 to t = 4, so t = 3 falls in the middle of it.
    scene.Run(8); // t = 3: remark 5 never followed
    EXPECT_FALSE(speech.speechBubble->ActiveSelf());
    speech.OnSpeechBubble(5);
    EXPECT_EQ(speech.speechText->String(), "U25");
    EXPECT_EQ(speech.imageTr->SizeDelta().x, 120.0f);
}

TEST(SpeechBubble, ARemarkStaysWhileTheGameIsPaused) {
    FeedbackScene scene;
    scene.speech->OnSpeechBubble(0);
    engine::Time::SetScale(0.0f);
    // At scale 0 these steps add no game time, so the remark still has its full 2 s to go when the
    // scale returns to 1.
    scene.Run(100);
    EXPECT_TRUE(scene.speech->speechBubble->ActiveSelf());
    engine::Time::SetScale(1.0f);
    scene.Run(16);
    EXPECT_FALSE(scene.speech->speechBubble->ActiveSelf());
}

TEST(SpeechBubble, AnIndexOutsideTheRemarksIsLoggedAndShowsNothing) {
    FeedbackScene      scene;
    engine::LogCapture log;
    // Valid remarks are 0 to 11, so 12 is the first index past the end.
    scene.speech->OnSpeechBubble(12);
    EXPECT_EQ(log.Count("speech bubble: no remark 12"), 1);
    EXPECT_FALSE(scene.speech->onSpeech);
}

} // namespace
} // namespace vorrowdun
