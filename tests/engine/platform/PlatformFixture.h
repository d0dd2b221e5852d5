// An engine on a temporary data folder for the platform tests, with a way to tell when an answer
// arrives: the frame, and whether it came at the platform queue's point of that frame.
#pragma once

#include "engine/core/Core.h"
#include "engine/platform/Platform.h"
#include "engine/platform/PlatformQueue.h"
#include "support/TempFolder.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

namespace vorrowdun::engine {

struct Moment {
    std::uint64_t frame                           = 0;
    bool          atQueue                         = false;
    bool          operator==(const Moment&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const Moment& m) {
    return out << "frame " << m.frame << (m.atQueue ? " at the queue" : " elsewhere");
}

class PlatformFixture : public ::testing::Test {
protected:
    static constexpr double kFrame = 0.125;

    PlatformFixture() {
        // Added before the queue exists, so these two bracket its handler.
        engine.AddStepHandler(FrameStep::PlatformQueue, [this] { atQueue_ = true; });
        engine.AddStepHandler(FrameStep::UiDispatch, [this] { atQueue_ = false; });
        data.UseAsDataFolder();
    }

    [[nodiscard]] Moment Now() const { return {engine.Frame(), atQueue_}; }
    void                 Run(int frames, double dt = kFrame) {
                        for (int i = 0; i < frames; ++i) engine.Tick(dt);
    }
    static Platform& Services() { return GetService<Platform>(); }

    Engine              engine;
    testing::TempFolder data;
    std::vector<Moment> answers;

private:
    bool atQueue_ = false;
};

// A component that runs `what` in its per-frame hook of frame `onFrame`.
struct AskOnFrame : Component {
    std::uint64_t         onFrame = 1;
    std::function<void()> what;
    void                  OnFrame() override {
        if (Time::Frame() == onFrame && what) what();
    }
};

} // namespace vorrowdun::engine
