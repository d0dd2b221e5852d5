#include "app/Headless.h"

#include "engine/core/Engine.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <sstream>

namespace vorrowdun::app {
namespace {

TEST(Headless, RunsTheGameScenesAndLeavesNoEngineBehind) {
    testing::TempFolder temp;
    std::ostringstream  out;
    Options             options;
    options.headless = true;
    options.seed     = 7;
    options.dataDir  = (temp.Path() / "data").string();
    EXPECT_EQ(RunHeadless(options, out, 8), 0);
    EXPECT_FALSE(engine::Engine::HasCurrent());
    EXPECT_FALSE(out.str().empty());
    EXPECT_TRUE(std::filesystem::is_directory(temp.Path() / "data")) << "the data folder is made";
}

TEST(Headless, AFolderThatCannotBeMadeEndsTheRunWithStatusOne) {
    testing::TempFolder temp;
    temp.Put("file", "not a folder");
    std::ostringstream out;
    Options            options;
    options.dataDir = (temp.Path() / "file" / "data").string();
    EXPECT_EQ(RunHeadless(options, out, 8), 1);
    EXPECT_FALSE(engine::Engine::HasCurrent());
}

} // namespace
} // namespace vorrowdun::app
