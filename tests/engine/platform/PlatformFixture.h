// An engine on a temporary data folder for the platform tests.
#pragma once

#include "engine/core/Core.h"
#include "engine/platform/Platform.h"
#include "engine/platform/PlatformQueue.h"
#include "support/TempFolder.h"

#include <cstdint>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace vorrowdun::engine {

// Where the hosts of these tests report a watched reward (the game has its own names).
inline const HostRewardRoute kTestRoute{"Reward", "HostReceiver", "OnReward"};

class PlatformFixture : public ::testing::Test {
protected:
    static constexpr double kFrame = 0.125;

    PlatformFixture() { data.UseAsDataFolder(); }

    void Run(int frames, double dt = kFrame) {
        for (int i = 0; i < frames; ++i) engine.Tick(dt);
    }
    static Platform& Services() { return GetService<Platform>(); }

    Engine              engine;
    testing::TempFolder data;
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
