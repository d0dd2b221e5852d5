// The platform queue: answers come at the queue's point of a later frame, by unscaled time.
#include "PlatformFixture.h"

namespace vorrowdun::engine {
namespace {

using PlatformQueueTest = PlatformFixture;

// An answer comes in the first frame after the asking one whose unscaled time has reached the
// asking time plus the delay. At 0.25 s a frame and a delay of 0.3 s it is due at 0.55 s: frame 2
// stands at 0.5 s, so frame 3 brings it. A zero or negative delay means the next frame. When
// frames take no time, a positive delay never passes.
TEST(PlatformQueue, AnAnswerComesAtTheFirstLaterFrameItsUnscaledDelayHasPassedAtAnyTimeScale) {
    struct Row {
        double        dt;
        float         timeScale;
        double        delay;
        std::uint64_t frame; // 0: never within 40 frames
    };
    // Asked in frame 1, at unscaled time dt (a frame of 2 s counts as 0.25 s).
    const Row rows[] = {
        {1.0 / 64, 1.0f, 0.5, 33}, {1.0 / 64, 0.0f, 0.5, 33}, {1.0 / 64, 4.0f, 0.5, 33},
        {0.125, 1.0f, 0.5, 5},     {0.25, 0.0f, 0.5, 3},      {0.25, 1.0f, 0.3, 3},
        {0.25, 1.0f, 0.0, 2},      {0.25, 1.0f, -1.0, 2},     {2.0, 1.0f, 0.5, 3},
        {0.0, 1.0f, 0.0, 2},       {0.0, 1.0f, 0.5, 0},
    };
    for (const Row& row : rows) {
        Engine        e;
        std::uint64_t arrived = 0;
        bool          atQueue = false;
        // The flag is up only from the queue's step to the UI step, so an answer run elsewhere in
        // the frame would find it down.
        e.AddStepHandler(FrameStep::PlatformQueue, [&] { atQueue = true; });
        e.AddStepHandler(FrameStep::UiDispatch, [&] { atQueue = false; });
        e.SetTimeScale(row.timeScale);
        auto& ask = CreateObject("asker").AddComponent<AskOnFrame>();
        ask.what  = [&] {
            GetService<PlatformQueue>().Post(row.delay, "answer", [&] {
                EXPECT_TRUE(atQueue) << "answers come at the queue's point";
                arrived = e.Frame();
            });
            EXPECT_EQ(arrived, 0u) << "never inside the request";
        };
        // Forty frames leave room for the longest wait in the table, which ends in frame 33.
        for (int i = 0; i < 40; ++i) e.Tick(row.dt);
        EXPECT_EQ(arrived, row.frame)
            << "dt " << row.dt << ", scale " << row.timeScale << ", delay " << row.delay;
    }
}

TEST_F(PlatformQueueTest, AnswersDueTogetherComeByDueTimeThenPostOrderAndOnePostedMeanwhileWaits) {
    std::vector<std::string> got;
    auto&                    queue = GetService<PlatformQueue>();
    queue.Post(0.25, "late", [&] { got.push_back("late"); });
    queue.Post(0.0, "first", [&] {
        got.push_back("first");
        queue.Post(0.0, "from inside", [&] { got.push_back("from inside"); });
    });
    // Placed between two others that are due, so that "second" shows whether the queue goes on
    // after an exception.
    queue.Post(0.0, "throws", [] { throw std::runtime_error("no host"); });
    queue.Post(0.0, "second", [&] { got.push_back("second"); });
    LogCapture log;
    // The frame of 0.5 s counts as 0.25 s, just enough for "late" to fall due with the others. It
    // was posted first but has the latest due time, so it comes last.
    Run(1, 0.5);
    EXPECT_EQ(got, (std::vector<std::string>{"first", "second", "late"}));
    EXPECT_TRUE(log.Contains("platform queue: throws")) << "a failing answer ends alone, logged";
    Run(1);
    EXPECT_EQ(got.back(), "from inside");
    // The answer that threw is gone too and is not tried again.
    EXPECT_EQ(queue.Waiting(), 0u);
}

} // namespace
} // namespace vorrowdun::engine
