// The on-screen notices: five slots taken strictly in turn, the newest at the bottom and the
// older ones pushed up, each hidden 6 s of game time after it was shown.
#include "engine/core/Core.h"
#include "engine/ui/Graphic.h"
#include "game/core/feedback/MessageMngr.h"
#include "game/core/feedback/SoundMngr.h"
#include "support/FeedbackFixture.h"

#include <array>
#include <gtest/gtest.h>
#include <string>

namespace vorrowdun {
namespace {

using testing::FeedbackScene;

// Shows notices through the message manager and follows the five slot objects it writes to, by
// slot number rather than by age. The manager's index names the slot the next notice takes; it
// moves on by one per notice and wraps after the fifth. A new notice starts at height -52 and
// pushes the shown ones up by 52, which they cover at two units a frame. Rising goes by frames and
// expiry by game time, so the cases use a fine step of 1/64 s for movement and 0.125 s for
// lifetimes.
constexpr double kFrame = 1.0 / 64.0;

// Slots are fixed objects, so after a wrap slot 0 holds a newer notice than slot 1.
MessageTextScript& Slot(FeedbackScene& scene, int i) {
    return *scene.messages->messageScript.at(static_cast<std::size_t>(i));
}

bool Shown(FeedbackScene& scene, int i) {
    return Slot(scene, i).gameObject().ActiveSelf();
}

float Height(FeedbackScene& scene, int i) {
    return Slot(scene, i).transform().LocalPosition().y;
}

std::array<float, 5> Heights(FeedbackScene& scene) {
    return {Height(scene, 0), Height(scene, 1), Height(scene, 2), Height(scene, 3), Height(scene, 4)};
}

TEST(Notices, FiveStackUpwardAndASixthTakesTheOldestSlot) {
    FeedbackScene scene;
    for (int id : {1, 2, 3, 4, 5}) {
        scene.messages->ShowMessage(id);
        scene.Run(1, kFrame);
    }
    // Slot 0 is pushed four times, 4 x 52 = 208 units from -52 to 156, which takes 104 frames; 110
    // leaves a few to spare.
    scene.Run(110, kFrame); // settle: two units a frame, 208 for the oldest
    EXPECT_EQ(Heights(scene), (std::array<float, 5>{156.0f, 104.0f, 52.0f, 0.0f, -52.0f}));

    scene.messages->ShowMessage(6);
    EXPECT_EQ(Slot(scene, 0).message->String(), "U48") << "the first notice gave way at once";
    EXPECT_EQ(Height(scene, 0), -52.0f);
    // 52 units at two a frame need 26 frames, so 30 are enough for the four older notices to
    // arrive.
    scene.Run(30, kFrame); // one step of 52 each
    EXPECT_EQ(Heights(scene), (std::array<float, 5>{-52.0f, 156.0f, 104.0f, 52.0f, 0.0f}));
    // Six notices have gone out and 6 wraps to 1 over five slots.
    EXPECT_EQ(scene.messages->messageIndex, 1);
}

TEST(Notices, ANoticeExpiresAfterSixSecondsOfGameTimeAndNotWhilePaused) {
    FeedbackScene scene;
    scene.messages->ShowMessage(1);
    scene.messages->ShowMessage(2); // pushes the first up from -52 to 0
    engine::Time::SetScale(0.0f);
    scene.Run(200, kFrame);
    EXPECT_TRUE(Shown(scene, 0)) << "paused: its 6 s stand still";
    EXPECT_EQ(Height(scene, 0), 0.0f) << "but its rise finishes";

    engine::Time::SetScale(1.0f);
    // Had the 200 paused frames counted, their 3.125 s would have ended the notice during these
    // 47, so its still being shown also proves the pause.
    scene.Run(47, 0.125); // 5.875 s
    EXPECT_TRUE(Shown(scene, 0));
    scene.Run(1, 0.125);
    EXPECT_FALSE(Shown(scene, 0));
    EXPECT_FALSE(Shown(scene, 1));

    scene.Run(8, 0.125);
    // Slots 0 and 1 are both hidden by now, yet the turn has reached slot 2.
    scene.messages->ShowMessage(3);
    EXPECT_TRUE(Shown(scene, 2)) << "slots are taken in turn, not by looking for a hidden one";
    EXPECT_FALSE(Shown(scene, 0));
    EXPECT_EQ(Height(scene, 2), -52.0f);
}

TEST(Notices, ASlotReusedWhileRisingStartsAgainAtTheBottomWithAFullLife) {
    FeedbackScene scene;
    // No frame runs between the five, so the four pushes on slot 0 must add up while it has not
    // yet moved.
    for (int i = 0; i < 5; ++i) scene.messages->ShowMessage(1); // slot 0 rises towards 156
    // Ten frames lift it only 20 of its 208 units, leaving it in mid-rise when it is taken again.
    scene.Run(10, kFrame);
    ASSERT_TRUE(Slot(scene, 0).moving);
    scene.messages->ShowMessage(7);
    EXPECT_EQ(Height(scene, 0), -52.0f);
    EXPECT_FALSE(Slot(scene, 0).moving);
    // The ten earlier frames lasted about 0.16 s. If the first life had run on, 0.16 + 5.875 would
    // pass 6 s here and the slot would already be hidden.
    scene.Run(47, 0.125);
    EXPECT_TRUE(Shown(scene, 0));
    scene.Run(1, 0.125);
    EXPECT_FALSE(Shown(scene, 0));
}

TEST(Notices, EachNoticeComesWithItsKindsSoundAndIconItsTextAndWidth) {
    const struct {
        int         id;
        const char* sound;
        const char* icon;
        float       width;
        const char* text;
    } rows[] = {
        {4, "Error", "StateIcon_Warning", 70.0f, "ko.U46"},
        {8, "Success", "StateIcon_Check", 20.0f, "ko.U50"},
        {14, "Warning", "StateIcon_Danger", 80.0f, "ko.U53"},
        {10, "Success", "StateIcon_Check", 0.0f, " "},
        {23, "Success", "StateIcon_Check", 980.0f, "ko.U62"},
        {26, "Error", "StateIcon_Warning", 0.0f, "ko.U65"},
    };
    FeedbackScene scene(1); // Korean
    ASSERT_EQ(scene.messages->totalMessageInfo.size(), 27u);
    for (const auto& r : rows) {
        SCOPED_TRACE(r.id);
        // Read before the call, because showing a notice moves the index on. Six rows over five
        // slots also bring the last one back to slot 0.
        const int slot   = scene.messages->messageIndex;
        // Several rows share a sound, so only the rise in its count says that this notice played
        // it.
        const int before = FeedbackScene::Mixer().Count(r.sound);
        scene.messages->ShowMessage(r.id);
        MessageTextScript& s = Slot(scene, slot);
        EXPECT_EQ(s.message->String(), r.text);
        EXPECT_EQ(s.icon->Sprite(), r.icon);
        EXPECT_EQ(s.imageTr->SizeDelta(), (engine::Vector2{r.width, 0.0f}));
        EXPECT_EQ(FeedbackScene::Mixer().Count(r.sound), before + 1);
    }
}

TEST(Notices, WithSoundEffectsOffANoticeShowsSilentlyAndAFreeTextIsAnError) {
    FeedbackScene scene;
    scene.sound->OnFXSound(false);
    const std::size_t plays = FeedbackScene::Mixer().Plays().size();
    scene.messages->ShowMessage("Out of arrows", 40.0f);
    EXPECT_TRUE(Shown(scene, 0));
    EXPECT_EQ(Slot(scene, 0).message->String(), "Out of arrows");
    EXPECT_EQ(Slot(scene, 0).icon->Sprite(), "StateIcon_Warning");
    EXPECT_EQ(FeedbackScene::Mixer().Plays().size(), plays);
}

TEST(Notices, AnIdOutsideTheTableIsLoggedAndShowsNothing) {
    FeedbackScene      scene;
    engine::LogCapture log;
    // With 27 rows the last id is 26, so 27 is the first one refused.
    scene.messages->ShowMessage(27);
    scene.messages->ShowMessage(-1);
    EXPECT_EQ(log.Count("notices: no notice"), 2);
    EXPECT_FALSE(Shown(scene, 0));
    // A refused id must not use up a turn either.
    EXPECT_EQ(scene.messages->messageIndex, 0);
}

} // namespace
} // namespace vorrowdun
