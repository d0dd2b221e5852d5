#include "app/Headless.h"

#include "engine/core/Engine.h"

#include <gtest/gtest.h>
#include <sstream>

namespace vorrowdun::app {
namespace {

TEST(Headless, RunsTheGameScenesAndLeavesNoEngineBehind) {
    std::ostringstream out;
    Options            options;
    options.headless = true;
    options.seed     = 7;
    EXPECT_EQ(RunHeadless(options, out, 8), 0);
    EXPECT_FALSE(engine::Engine::HasCurrent());
    EXPECT_FALSE(out.str().empty());
}

} // namespace
} // namespace vorrowdun::app
